#include "platform/core/KeyValueStore.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FolderWatch.h"
#include "platform/core/Folders.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/NotificationCenter.h"

#include "platform/core/Console.h"
#include "platform/core/Mutex.h"

#include <algorithm>
#include <unistd.h>

namespace pf {

namespace {

constexpr const char* extension = ".plist";
/// What a sync engine calls the copy it keeps of a file two machines changed at once.
constexpr std::string_view conflictMarker = ".sync-conflict-";
/// The largest machine file taken in; the settings of a crew are a few kilobytes.
constexpr std::uint64_t maxMachineFileBytes = 8u << 20;

struct Shared {
    pf::Mutex mutex;
    std::optional<std::filesystem::path> folder ORV_GUARDED_BY(mutex);
};

Shared& shared()
{
    static Shared instance;
    return instance;
}

/// One key's latest change as a machine's file keeps it.
struct Change {
    std::optional<PropertyList> value; // None: removed.
    double stamp { 0 };
    std::string machine;

    bool newerThan(const Change& other) const
    {
        return stamp != other.stamp ? stamp > other.stamp : machine > other.machine;
    }
};

std::optional<Change> changeFrom(const PropertyList& entry, const std::string& machine)
{
    auto* fields = entry.asDictionary();
    if (!fields)
        return std::nullopt;
    Change change;
    change.machine = machine;
    auto stamp = fields->find("stamp");
    if (stamp == fields->end() || !stamp->second.asReal())
        return std::nullopt;
    change.stamp = *stamp->second.asReal();
    if (auto value = fields->find("value"); value != fields->end())
        change.value = value->second;
    else if (auto removed = fields->find("removed"); removed == fields->end())
        return std::nullopt;
    return change;
}

PropertyList entryFrom(const Change& change)
{
    PropertyList::Dictionary fields;
    fields.insert_or_assign("stamp", change.stamp);
    if (change.value)
        fields.insert_or_assign("value", *change.value);
    else
        fields.insert_or_assign("removed", true);
    return fields;
}

/// The keys of one machine's file; empty for a file that cannot be read or parsed (half delivered by the engine). The
/// folder is written by other machines: a link is not followed, and a FIFO, a device or a huge file is not read.
std::optional<PropertyList::Dictionary> readMachineFile(const std::filesystem::path& file)
{
    auto bytes = readPlainFile(file, { .maxBytes = maxMachineFileBytes });
    if (bytes.isError()) {
        if (bytes.error().code == ErrorCode::malformed)
            console("The synced settings file " + file.string() + " is not read: " + bytes.error().message);
        return std::nullopt;
    }
    auto parsed = PropertyList::parse(bytes.value());
    if (parsed.isError() || !parsed.value().asDictionary())
        return std::nullopt;
    return *parsed.value().asDictionary();
}

bool isMachineFileName(const std::string& name)
{
    return name.size() > std::string_view(extension).size() && name.front() != '.' && name.ends_with(extension);
}

/// Whether the property-list writer takes the value (a date at the edge of what the format holds is refused), so a
/// value another machine wrote cannot stop the local copy from being written.
bool isWritable(const PropertyList& value)
{
    return !PropertyList(PropertyList::Dictionary { { "value", value } })
                .serialize(PropertyList::Format::xml)
                .isError();
}

}

std::shared_ptr<KeyValueStore> KeyValueStore::defaultStore()
{
    static pf::Mutex mutex;
    static std::shared_ptr<KeyValueStore> current;
    std::filesystem::path file = syncedSettingsFile();
    auto folder = syncedFolder();
    pf::MutexLocker lock(mutex);
    if (!current || current->file() != file || current->folder() != folder)
        current = open(std::move(file), std::move(folder), folder ? machineIdentifier() : std::string());
    return current;
}

void KeyValueStore::setSyncedFolder(std::optional<std::filesystem::path> folder)
{
    auto& state = shared();
    pf::MutexLocker lock(state.mutex);
    state.folder = std::move(folder);
}

std::optional<std::filesystem::path> KeyValueStore::syncedFolder()
{
    auto& state = shared();
    pf::MutexLocker lock(state.mutex);
    return state.folder;
}

std::shared_ptr<KeyValueStore> KeyValueStore::open(
    std::filesystem::path localFile, std::optional<std::filesystem::path> folder, std::string machine)
{
    auto store = std::shared_ptr<KeyValueStore>(
        new KeyValueStore(std::move(localFile), std::move(folder), std::move(machine)));
    store->m_self = store;
    if (store->m_folder && store->folderReachable()) {
        // What this machine held before it joined goes into its own file with the oldest stamp, so the crew's
        // values win over it but a key nobody else has is kept.
        std::error_code ignored;
        std::filesystem::create_directory(*store->m_folder, ignored);
        if (!fileExists(store->machineFile())) {
            PropertyList::Dictionary entries;
            auto local = store->readFileLocked();
            if (!local.isError())
                for (auto& [key, value] : local.value())
                    entries.insert_or_assign(key, entryFrom(Change { value, 0, store->m_machine }));
            if (auto bytes = PropertyList(entries).serialize(PropertyList::Format::xml); !bytes.isError())
                // discard: what this machine held is offered again at the next open while its file is missing
                (void)writeFileAtomically(store->machineFile(), bytes.value());
        }
        store->reload();
    }
    return store;
}

KeyValueStore::KeyValueStore(
    std::filesystem::path localFile, std::optional<std::filesystem::path> folder, std::string machine)
    : PropertyListStore(std::move(localFile))
    , m_folder(std::move(folder))
    , m_machine(std::move(machine))
{
}

KeyValueStore::~KeyValueStore() = default;

std::filesystem::path KeyValueStore::machineFile() const
{
    return *m_folder / (m_machine + extension);
}

bool KeyValueStore::folderReachable() const
{
    return m_folder && isDirectory(m_folder->parent_path());
}

bool KeyValueStore::isCloudAvailable() const
{
    return m_folder && isDirectory(*m_folder) && ::access(m_folder->c_str(), W_OK) == 0;
}

Result<PropertyList::Dictionary> KeyValueStore::readStoredLocked()
{
    if (!m_folder)
        return readFileLocked();
    auto names = listDirectory(*m_folder);
    if (names.isError())
        return readFileLocked(); // The folder is away (unmounted): what this machine last merged.
    std::map<std::string, Change> newest;
    std::map<std::string, std::string> from; // Key to the file its newest change came from.
    std::vector<std::string> conflictCopies;
    for (auto& name : names.value()) {
        if (!isMachineFileName(name))
            continue;
        auto entries = readMachineFile(*m_folder / name);
        if (!entries)
            continue;
        std::string machine = name.substr(0, name.size() - std::string_view(extension).size());
        // A sync engine's copy of a machine's file: its changes count as that machine's, and it is merged once.
        if (auto marker = machine.find(conflictMarker); marker != std::string::npos) {
            machine.resize(marker);
            conflictCopies.push_back(name);
        }
        for (auto& [key, entry] : *entries) {
            auto change = changeFrom(entry, machine);
            if (!change)
                continue;
            // A stamp no clock gives, or one a day or more past this machine's clock, would win over every later
            // change: the first is refused, the second waits until this machine's clock comes near it.
            auto check = checkChangeStamp(change->stamp);
            if (check != ChangeStampCheck::usable || (change->value && !isWritable(*change->value))) {
                if (m_told.insert(machine + "/" + key).second)
                    console("The synced setting " + key + " from " + machine + " is "
                        + (check == ChangeStampCheck::notFinite ? "refused: it is stamped at no time"
                                : check == ChangeStampCheck::tooFarAhead
                                ? "held: it is stamped more than a day ahead of this machine's clock"
                                : "refused: its value cannot be stored"));
                continue;
            }
            observeChangeStamp(change->stamp);
            auto held = newest.find(key);
            if (held == newest.end() || change->newerThan(held->second)) {
                newest.insert_or_assign(key, std::move(*change));
                from.insert_or_assign(key, name);
            }
        }
    }
    if (!conflictCopies.empty() && folderReachable()) {
        // What won from a conflict copy is kept in this machine's own file with its stamp, then the copy goes.
        auto own = readMachineFile(machineFile()).value_or(PropertyList::Dictionary {});
        for (auto& [key, name] : from)
            if (std::find(conflictCopies.begin(), conflictCopies.end(), name) != conflictCopies.end())
                own.insert_or_assign(key, entryFrom(newest.at(key)));
        auto bytes = PropertyList(own).serialize(PropertyList::Format::xml);
        if (!bytes.isError() && !writeFileAtomically(machineFile(), bytes.value()).isError())
            for (auto& name : conflictCopies) {
                console("Merged the sync engine's copy " + (*m_folder / name).string() + " and removed it.");
                std::error_code ignored;
                std::filesystem::remove(*m_folder / name, ignored);
            }
    }
    PropertyList::Dictionary values;
    for (auto& [key, change] : newest)
        if (change.value)
            values.insert_or_assign(key, std::move(*change.value));
    // Keep the local copy in step, so the merged values are still there when the folder is not.
    if (auto local = readFileLocked(); local.isError() || local.value() != values)
        // discard: the local copy is only for when the folder is away; it is written again at the next read
        (void)writeFileLocked(values);
    return values;
}

Result<void> KeyValueStore::writeStoredLocked(const PropertyList::Dictionary& values, const Changes& changes)
{
    if (m_folder) {
        if (!folderReachable()) {
            // An unmounted share is not made anew here: the changes wait, kept in the local copy meanwhile.
            (void)writeFileLocked(values); // discard: the change waits in memory, as the error returned below says
            return Error { ErrorCode::unavailable,
                "The synced folder " + m_folder->parent_path().string() + " is not there; the change waits for it." };
        }
        auto entries = readMachineFile(machineFile()).value_or(PropertyList::Dictionary {});
        for (auto& [key, change] : changes)
            entries.insert_or_assign(key, entryFrom(Change { change, nextChangeStamp(), m_machine }));
        auto bytes = PropertyList(entries).serialize(PropertyList::Format::xml);
        if (bytes.isError())
            return bytes.error();
        std::error_code error;
        std::filesystem::create_directory(*m_folder, error);
        if (error)
            return fileError(error, "Could not create the folder", *m_folder);
        if (auto written = writeFileAtomically(machineFile(), bytes.value()); written.isError())
            return written;
    }
    return writeFileLocked(values);
}

void KeyValueStore::watchForChanges()
{
    if (!m_folder || m_watch)
        return;
    std::weak_ptr<KeyValueStore> weak = m_self;
    m_watch = FolderWatch::create(*m_folder,
        [weak, own = m_machine + extension, folder = m_folder->filename().string()](const std::string& name) {
            // The folder's own name: something changed there that the watch could not name.
            if (name != folder && (name == own || !isMachineFileName(name)))
                return;
            if (auto store = weak.lock())
                store->checkForExternalChanges();
        });
}

std::vector<std::string> KeyValueStore::checkForExternalChanges()
{
    auto changed = reload();
    if (!changed.empty()) {
        UserInfo info;
        info.emplace(changedKeysKey, changed);
        info.emplace(changeReasonKey, 0);
        NotificationCenter::defaultCenter().post(didChangeExternallyNotification, {}, std::move(info));
    }
    return changed;
}

}
