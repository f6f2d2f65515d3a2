#include "app/cameradata/StaticCloudUpdateManager.h"

#include "app/foundation/Dispatch.h"
#include "platform/core/Console.h"

#include <fmt/core.h>

namespace orv {

std::string_view recordString(CloudRecordType type)
{
    switch (type) {
    case CloudRecordType::camera:
        return "CD_Camera";
    case CloudRecordType::lens:
        return "CD_LensObject";
    case CloudRecordType::lensCollection:
        return "CD_LensCollection";
    case CloudRecordType::rangeExtender:
        return "CD_RangeExtender";
    case CloudRecordType::lastUpdate:
        return "LastUpdate";
    }
    return "";
}

std::shared_ptr<StaticCloudUpdateManager> StaticCloudUpdateManager::create()
{
    return create(PublicDatabase::unavailable());
}

std::shared_ptr<StaticCloudUpdateManager> StaticCloudUpdateManager::create(std::shared_ptr<PublicDatabase> database)
{
    auto manager = std::shared_ptr<StaticCloudUpdateManager>(new StaticCloudUpdateManager());
    manager->publicDB = std::move(database);
    return manager;
}

void StaticCloudUpdateManager::status(const std::string& text)
{
    if (delegate)
        delegate->updateWithStatus(text);
}

namespace {

// One load's gathered records and progress counter, shared by its batches.
struct Load {
    std::shared_ptr<PublicDatabase> database;
    PublicQuery query;
    std::vector<std::shared_ptr<PublicRecord>> records;
    int counter { 101 };
    std::function<void(StaticCloudUpdateManager::RecordsResult)> result;
    std::weak_ptr<StaticCloudUpdateManager> owner;
};

void runBatch(const std::shared_ptr<Load>& load, std::optional<PublicQueryCursor> cursor)
{
    bool first = !cursor.has_value();
    load->database->perform(load->query, cursor, [load, first](PublicQueryBatch batch) {
        for (auto& record : batch.records) {
            if (!first) {
                int reached = ++load->counter;
                mainQueue([owner = load->owner, reached] {
                    if (auto manager = owner.lock(); manager && manager->delegate)
                        manager->delegate->updateWithStatus(fmt::format("Retrieved {}", reached));
                });
            }
            load->records.push_back(std::move(record));
        }
        if (batch.error) {
            pf::console(fmt::format("-> cloudKitLoadRecords - {} - error - {}",
                first ? "initialOperation" : "recurrentOperations", batch.error->message));
            load->result(*batch.error);
        } else if (batch.cursor) {
            runBatch(load, batch.cursor);
        } else {
            load->result(std::move(load->records));
        }
    });
}

template <class Mapper> std::vector<Mapper> mappersOf(const std::vector<std::shared_ptr<PublicRecord>>& records)
{
    std::vector<Mapper> mappers;
    mappers.reserve(records.size());
    for (const auto& record : records)
        mappers.emplace_back(record);
    return mappers;
}

}

void StaticCloudUpdateManager::cloudKitLoadRecords(
    CloudRecordType type, std::optional<pf::Date> modifiedAfter, std::function<void(RecordsResult)> result)
{
    auto load = std::make_shared<Load>();
    load->database = publicDB;
    load->query = PublicQuery { std::string(recordString(type)), modifiedAfter };
    load->result = std::move(result);
    load->owner = weak_from_this();
    runBatch(load, std::nullopt);
}

// The incremental chain keeps itself alive through its loads, as its owner may let go while it runs.
void StaticCloudUpdateManager::fetchNewCameras(pf::Date date)
{
    cloudKitLoadRecords(CloudRecordType::camera, date, [self = shared_from_this(), date](RecordsResult loaded) {
        if (loaded.isError())
            return;
        self->cameras = mappersOf<CloudCamera>(loaded.value());
        pf::console(fmt::format("cameras to update {}", self->cameras.size()));
        self->fetchNewLenses(date);
    });
}

void StaticCloudUpdateManager::fetchNewLenses(pf::Date date)
{
    cloudKitLoadRecords(CloudRecordType::lens, date, [self = shared_from_this(), date](RecordsResult loaded) {
        if (loaded.isError())
            return;
        self->lenses = mappersOf<CloudLens>(loaded.value());
        pf::console(fmt::format("lenses to update {}", self->lenses.size()));
        self->fetchNewExtenders(date);
    });
}

void StaticCloudUpdateManager::fetchNewExtenders(pf::Date date)
{
    cloudKitLoadRecords(CloudRecordType::rangeExtender, date, [self = shared_from_this()](RecordsResult loaded) {
        if (loaded.isError())
            return;
        self->extenders = mappersOf<CloudExtender>(loaded.value());
        pf::console(fmt::format("extenders to update {}", self->extenders.size()));
    });
}

// The full chain's continuations do not keep the updater alive; its owner holds it until the chain ends.
void StaticCloudUpdateManager::loadAllCameras()
{
    pf::console("downloading cameras");
    status("DOWNOLOADING CAMERAS");
    cloudKitLoadRecords(CloudRecordType::camera, std::nullopt, [weak = weak_from_this()](RecordsResult loaded) {
        if (loaded.isError())
            return;
        mainQueue([weak, records = std::move(loaded).value()] {
            auto self = weak.lock();
            if (!self)
                return;
            self->cameras = mappersOf<CloudCamera>(records);
            pf::console(fmt::format("Cameras {}", self->cameras.size()));
            self->current = 0;
            self->loadAllLenses();
        });
    });
}

void StaticCloudUpdateManager::loadAllLenses()
{
    status("DOWNOLOADING LENSES");
    cloudKitLoadRecords(CloudRecordType::lens, std::nullopt, [weak = weak_from_this()](RecordsResult loaded) {
        if (loaded.isError())
            return;
        mainQueue([weak, records = std::move(loaded).value()] {
            auto self = weak.lock();
            if (!self)
                return;
            self->lenses = mappersOf<CloudLens>(records);
            pf::console(fmt::format("Lenses {}", self->lenses.size()));
            self->current = 0;
            self->loadAllExtenders();
        });
    });
}

void StaticCloudUpdateManager::loadAllExtenders()
{
    status("DOWNOLOADING EXTENDERS");
    cloudKitLoadRecords(CloudRecordType::rangeExtender, std::nullopt, [weak = weak_from_this()](RecordsResult loaded) {
        if (loaded.isError())
            return;
        mainQueue([weak, records = std::move(loaded).value()] {
            auto self = weak.lock();
            if (!self)
                return;
            self->extenders = mappersOf<CloudExtender>(records);
            pf::console(fmt::format("Extenders {}", self->extenders.size()));
            self->current = 0;
            if (self->delegate)
                self->delegate->downloadsFinished();
        });
    });
}

}
