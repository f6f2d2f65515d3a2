#include "app/gallerydata/CloudManager.h"

#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"

#include <fmt/core.h>

namespace orv {

namespace {

constexpr const char* shotRecordType = "CD_PhotoMetadata";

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

// The records of one load, shared by its pages.
struct Load : std::enable_shared_from_this<Load> {
    std::shared_ptr<CloudRecordDatabase> database;
    std::vector<CloudRecord> records;
    std::function<void(pf::Result<std::vector<CloudRecord>>)> result;

    void page(const std::optional<std::string>& cursor)
    {
        bool first = !cursor;
        database->fetch(
            shotRecordType, cursor, [self = shared_from_this(), first](pf::Result<CloudRecordDatabase::Page> page) {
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

std::shared_ptr<CloudRecordDatabase> CloudRecordDatabase::privateDatabase(const std::string&)
{
    return std::make_shared<UnreachableDatabase>();
}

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
    manager->loadUpUserData();
    return manager;
}

CloudManager::CloudManager(std::shared_ptr<CloudRecordDatabase> database)
    : m_privateDB(std::move(database))
{
}

std::vector<CloudPhotoMetadata> CloudManager::allmetaData() const
{
    std::lock_guard lock(m_mutex);
    return m_allmetaData;
}

void CloudManager::refresh(std::function<void()> completion)
{
    {
        std::lock_guard lock(m_mutex);
        m_reloadData = std::move(completion);
    }
    loadUpUserData();
}

void CloudManager::loadUpUserData()
{
    cloudKitLoadRecords([weak = weak_from_this()](pf::Result<std::vector<CloudRecord>> records) {
        auto manager = weak.lock();
        if (!manager || records.isError())
            return;
        std::vector<CloudPhotoMetadata> loaded;
        for (auto& record : records.value())
            loaded.emplace_back(std::move(record));
        auto count = loaded.size();
        {
            std::lock_guard lock(manager->m_mutex);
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

void CloudManager::deleteAllServerItems()
{
    for (const auto& entry : allmetaData())
        m_privateDB->deleteRecord(
            entry.recordID, [id = entry.recordID](pf::Result<void>) { pf::console(fmt::format("deleted {}", id)); });
}

}
