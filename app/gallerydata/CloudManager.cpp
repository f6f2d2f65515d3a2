/*
 * Loads the gallery's shot records from a record database and keeps the latest result behind a
 * mutex. The database is either a folder of journals, merged field by field into records, or one
 * that answers everything with an error. CloudManager starts a Load, which asks for page after
 * page until no cursor comes back; the finished list then replaces the old one in a single step.
 * The two databases here answer before fetch returns, so a load may be over by the time the call
 * that started it comes back.
 */
#include "app/gallerydata/CloudManager.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Mutex.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Journal.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <map>

namespace orv {

namespace {

// Carries the same "CD_" prefix that JournalFolderDatabase strips to find the entity, here
// "PhotoMetadata".
constexpr const char* shotRecordType = "CD_PhotoMetadata";

// Used when there is no journal folder. It answers each request at once with an error, so callers
// need no special case for a missing database.
class UnreachableDatabase : public CloudRecordDatabase {
public:
    void fetch(const std::string&, const std::optional<std::string>&, PageHandler handler) override
    {
        handler(pf::Error { pf::ErrorCode::unavailable, "the cloud is not reachable here" });
    }
    void deleteRecord(const std::string&, std::function<void(pf::Result<void>)> handler) override
    {
        handler(pf::Error { pf::ErrorCode::unavailable, "the cloud is not reachable here" });
    }
};

/// The shot records of a store mirrored through a synced folder: every machine's journal in the folder, read as
/// the mirror writes them. A line lists the objects a save changed, each field with the stamp and machine of its
/// change; the newest change of each field stands, and an object is gone when its deletion is newer than all of
/// them. The records come as one page, in the order they first appear. Records are removed by deleting the shots
/// in the gallery, which journals the deletion for every machine; this database deletes nothing itself.
class JournalFolderDatabase : public CloudRecordDatabase {
public:
    explicit JournalFolderDatabase(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
    }

    // The cursor is ignored because the single page holds everything; leaving the page's own
    // cursor empty tells the caller to stop.
    void fetch(const std::string& recordType, const std::optional<std::string>&, PageHandler handler) override
    {
        auto records = read(recordType);
        if (records.isError()) {
            handler(records.error());
            return;
        }
        handler(Page { std::move(records.value()), std::nullopt });
    }
    void deleteRecord(const std::string&, std::function<void(pf::Result<void>)> handler) override
    {
        handler(pf::Error { pf::ErrorCode::unsupported,
            "the synced folder's records are removed by deleting the shots in the gallery" });
    }

private:
    // One write as a journal tells it. A deletion uses the same type with a null value.
    struct Change {
        nlohmann::json value;
        double stamp { 0 };
        std::string machine;
        // The later stamp wins, and equal stamps are settled by the machine's name, so the outcome
        // does not hang on the order in which journals are read: at stamp 5, machine "B" beats
        // "A". If both are equal neither is newer, and the change already held stays.
        bool newerThan(const Change& other) const
        {
            return stamp != other.stamp ? stamp > other.stamp : machine > other.machine;
        }
    };
    // What is known of one object while the journals are merged: the newest change of each field
    // and the newest deletion, kept apart until all files are read.
    struct Held {
        std::map<std::string, Change> fields;
        std::optional<Change> deletion;
    };

    // `at` is the position of the stamp. A deletion is [stamp, machine] and is read with 0; a
    // field is [value, stamp, machine] and is read with 1. An array of any other length or with
    // other types gives none, and the caller skips it.
    static std::optional<Change> changeOf(const nlohmann::json& stampAndMachine, std::size_t at)
    {
        if (!stampAndMachine.is_array() || stampAndMachine.size() != at + 2 || !stampAndMachine[at].is_number()
            || !stampAndMachine[at + 1].is_string())
            return std::nullopt;
        return Change { at ? stampAndMachine[0] : nlohmann::json(), stampAndMachine[at].get<double>(),
            stampAndMachine[at + 1].get<std::string>() };
    }

    /// A field's value as a record holds it; none for what a record cannot carry (a link, a picture's bytes). A
    /// shot's times are dates, as its own files tell them.
    static std::optional<pf::PropertyList> valueOf(
        const std::string& entity, const std::string& field, const nlohmann::json& value)
    {
        // Comes before the general rules because the same {"f": number} would otherwise turn into
        // a plain real below. A time in any other form is left out.
        if (entity == "PhotoMetadata" && PhotoMetadata::isFileDateAttribute(field)) {
            auto real = value.is_object() ? value.find("f") : value.end();
            if (real != value.end() && real->is_number())
                return pf::PropertyList(pf::Date::fromReferenceDate(real->get<double>()));
            return std::nullopt;
        }
        if (value.is_boolean())
            return pf::PropertyList(value.get<bool>());
        if (value.is_number_integer())
            return pf::PropertyList(value.get<std::int64_t>());
        if (value.is_string())
            return pf::PropertyList(value.get<std::string>());
        // Reals and dates are wrapped in an object with one key: {"f": 1.5} becomes the number 1.5
        // and {"d": 0} a date. Demanding exactly one key keeps other objects from being taken for
        // these.
        if (value.is_object() && value.size() == 1) {
            if (auto real = value.find("f"); real != value.end() && real->is_number())
                return pf::PropertyList(real->get<double>());
            if (auto date = value.find("d"); date != value.end() && date->is_number())
                return pf::PropertyList(pf::Date { date->get<double>() });
        }
        return std::nullopt;
    }

    // Works in two passes: first all journals are merged into `held`, then the surviving objects
    // become records. Deletions cannot be judged earlier, as a later file may bring a newer edit.
    pf::Result<std::vector<CloudRecord>> read(const std::string& recordType) const
    {
        constexpr std::string_view prefix = "CD_";
        // A type without the prefix has no entity here; the answer is an empty list and not an
        // error.
        if (!recordType.starts_with(prefix))
            return std::vector<CloudRecord> {};
        auto entity = recordType.substr(prefix.size());
        auto names = pf::listDirectory(m_folder);
        if (names.isError())
            return pf::Error { pf::ErrorCode::unavailable,
                "the synced folder's records cannot be read: " + names.error().message };
        // The map sorts by identity, so this list separately remembers the order in which objects
        // first appeared.
        std::vector<std::string> order;
        std::map<std::string, Held> held;
        for (const auto& name : names.value()) {
            if (name.empty() || name.front() == '.' || !name.ends_with(".journal"))
                continue;
            auto lines = store::Journal::read(m_folder / name, 0);
            // One unreadable journal is noted and passed over, so the other machines' changes
            // still count. An unreadable folder, by contrast, fails the whole read.
            if (lines.isError()) {
                pf::console(fmt::format("{} cannot be read: {}", name, lines.error().message));
                continue;
            }
            for (const auto& text : lines.value().texts) {
                // Parsing does not throw; a broken line gives a discarded value, which is no
                // object and so is skipped by the test below.
                auto line = nlohmann::json::parse(text, nullptr, false);
                if (!line.is_object() || !line.contains("r") || !line["r"].is_array())
                    continue;
                for (const auto& record : line["r"]) {
                    // A record without "e" yields null, which never equals the entity's name, so
                    // it is skipped like a record of another entity.
                    if (!record.is_object() || !record.contains("g") || !record["g"].is_string()
                        || record.value("e", nlohmann::json()) != entity)
                        continue;
                    auto identity = record["g"].get<std::string>();
                    // try_emplace leaves an object that is already known untouched and reports
                    // whether it was new, so an identity enters the order once.
                    auto [entry, added] = held.try_emplace(identity);
                    if (added)
                        order.push_back(identity);
                    // A record with "x" is a deletion and its fields, if it has some, are not
                    // looked at. The newest deletion is kept, as for fields.
                    if (auto gone = record.find("x"); gone != record.end()) {
                        if (auto deletion = changeOf(*gone, 0);
                            deletion && (!entry->second.deletion || deletion->newerThan(*entry->second.deletion)))
                            entry->second.deletion = deletion;
                        continue;
                    }
                    auto fields = record.find("f");
                    if (fields == record.end() || !fields->is_object())
                        continue;
                    for (const auto& [field, change] : fields->items()) {
                        auto incoming = changeOf(change, 1);
                        if (!incoming)
                            continue;
                        // Fields are compared one by one, so when two machines change different
                        // fields of the same object, both changes stand.
                        auto known = entry->second.fields.find(field);
                        if (known == entry->second.fields.end() || incoming->newerThan(known->second))
                            entry->second.fields[field] = std::move(*incoming);
                    }
                }
            }
        }
        std::vector<CloudRecord> records;
        for (const auto& identity : order) {
            const auto& object = held[identity];
            // An edit newer than the deletion brings the object back with all its known fields:
            // deleted at stamp 20 and edited at 25 it stays, but with its last edit at 15 it is
            // dropped.
            if (object.deletion) {
                bool editedSince = false;
                for (const auto& [field, change] : object.fields)
                    editedSince = editedSince || change.newerThan(*object.deletion);
                if (!editedSince)
                    continue;
            }
            if (object.fields.empty())
                continue;
            CloudRecord record { identity, {} };
            // Puts the prefix back, so "takenDate" becomes "CD_takenDate", the key
            // CloudPhotoMetadata looks for. A field whose value cannot be carried is left out, but
            // the record stays.
            for (const auto& [field, change] : object.fields)
                if (auto value = valueOf(entity, field, change.value))
                    record.fields[std::string(prefix) + field] = std::move(*value);
            records.push_back(std::move(record));
        }
        return records;
    }

    std::filesystem::path m_folder;
};

// The records of one load, shared by its pages.
struct Load : std::enable_shared_from_this<Load> {
    std::shared_ptr<CloudRecordDatabase> database;
    std::vector<CloudRecord> records;
    // Receives all pages joined together, or the first error.
    std::function<void(pf::Result<std::vector<CloudRecord>>)> result;

    // Fetches one page and, while a cursor comes back, calls itself for the next. The handler's
    // copy of `self` keeps the load alive until the answer arrives, so the object must be owned by
    // a shared_ptr before this is called.
    void page(const std::optional<std::string>& cursor)
    {
        bool first = !cursor;
        database->fetch(
            shotRecordType, cursor, [self = shared_from_this(), first](pf::Result<CloudRecordDatabase::Page> page) {
                // An error on any page ends the load, and the records gathered from earlier pages
                // are not passed on.
                if (page.isError()) {
                    pf::console(fmt::format("-> cloudKitLoadRecords - {} - error - {}",
                        first ? "initialOperation" : "recurrentOperations", page.error().message));
                    self->result(page.error());
                    return;
                }
                for (auto& record : page.value().records)
                    self->records.push_back(std::move(record));
                if (page.value().cursor)
                    self->page(page.value().cursor);
                else
                    self->result(std::move(self->records));
            });
    }
};

}

std::shared_ptr<CloudRecordDatabase> CloudRecordDatabase::privateDatabase(const std::string& containerIdentifier)
{
    if (auto folder = store::CloudEnvironment::current()->mirrorJournalFolder(containerIdentifier))
        return std::make_shared<JournalFolderDatabase>(std::move(*folder));
    return std::make_shared<UnreachableDatabase>();
}

// The id and the date are taken out first and the record is moved in last, because the move leaves
// `from` without its fields. A missing date, or a value of another type, leaves takenDate at its
// default.
CloudPhotoMetadata::CloudPhotoMetadata(CloudRecord from)
    : recordID(from.recordID)
{
    auto field = from.fields.find("CD_takenDate");
    if (field != from.fields.end())
        if (auto date = field->second.getIf<pf::Date>())
            takenDate = *date;
    record = std::move(from);
}

std::shared_ptr<CloudManager> CloudManager::create(std::shared_ptr<CloudRecordDatabase> database)
{
    if (!database)
        database = CloudRecordDatabase::privateDatabase(shell::galleryContainer);
    auto manager = std::shared_ptr<CloudManager>(new CloudManager(std::move(database)));
    // The load takes a weak pointer to the manager, which exists once a shared_ptr owns it;
    // started from the constructor, the pointer would be empty and the result would be dropped.
    manager->loadUpUserData();
    return manager;
}

CloudManager::CloudManager(std::shared_ptr<CloudRecordDatabase> database)
    : m_privateDB(std::move(database))
{
}

// Returns a copy made under the lock, so a caller can walk the list while a load replaces the
// manager's own.
std::vector<CloudPhotoMetadata> CloudManager::allmetaData() const
{
    pf::MutexLocker lock(m_mutex);
    return m_allmetaData;
}

void CloudManager::refresh(std::function<void()> completion)
{
    {
        // The lock ends with this block, before the load starts: the load's handler takes the same
        // mutex and may run within the call below.
        pf::MutexLocker lock(m_mutex);
        m_reloadData = std::move(completion);
    }
    loadUpUserData();
}

void CloudManager::loadUpUserData()
{
    cloudKitLoadRecords([weak = weak_from_this()](pf::Result<std::vector<CloudRecord>> records) {
        auto manager = weak.lock();
        // After an error the previous list stays in place, and a manager that is gone by now is
        // simply left alone.
        if (!manager || records.isError())
            return;
        std::vector<CloudPhotoMetadata> loaded;
        for (auto& record : records.value())
            loaded.emplace_back(std::move(record));
        // Counted before the move below empties the vector. The list is built outside the lock,
        // which then covers just the exchange.
        auto count = loaded.size();
        {
            pf::MutexLocker lock(manager->m_mutex);
            manager->m_allmetaData = std::move(loaded);
        }
        pf::console(fmt::format("{}", count));
        pf::console("all loaded");
    });
}

void CloudManager::cloudKitLoadRecords(std::function<void(pf::Result<std::vector<CloudRecord>>)> result)
{
    auto load = std::make_shared<Load>();
    load->database = m_privateDB;
    load->result = std::move(result);
    load->page(std::nullopt);
}

// Goes over a copy of the last loaded list, so the mutex is not held while the database works.
// Records that have not been loaded are not touched, and the manager's own list stays as it is
// until another load.
void CloudManager::deleteAllServerItems()
{
    for (const auto& entry : allmetaData())
        m_privateDB->deleteRecord(
            entry.recordID, [id = entry.recordID](pf::Result<void>) { pf::console(fmt::format("deleted {}", id)); });
}

}
