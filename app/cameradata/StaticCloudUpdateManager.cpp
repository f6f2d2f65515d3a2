/*
 * Pulls records from a public database batch by batch and wraps them in mapper objects kept in the
 * manager's lists. Both download chains go from cameras to lenses to extenders, and both load
 * through cloudKitLoadRecords, which sets up one shared Load and lets runBatch call itself until
 * no cursor comes back. fetchNew and loadAll wrap that loader with their own rules for lifetime
 * and thread. A step starts only after the list before it is stored, so an error leaves earlier
 * lists filled and later ones as they were.
 */
#include "app/cameradata/StaticCloudUpdateManager.h"

#include "app/cameradata/PublicRecordSource.h"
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
    // Reached only for a value outside the enumerators, since each of the five returns from the
    // switch.
    return "";
}

std::shared_ptr<StaticCloudUpdateManager> StaticCloudUpdateManager::create()
{
    return create(PublicRecordSource::fromSettings());
}

std::shared_ptr<StaticCloudUpdateManager> StaticCloudUpdateManager::create(std::shared_ptr<PublicDatabase> database)
{
    // make_shared can't reach the private constructor, so the object is made with new and given to
    // a shared_ptr at once. That ownership is what later lets weak_from_this and shared_from_this
    // work.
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
    // Raised before it is reported, so the first record of the second batch shows as "Retrieved
    // 102", however many records the first batch held.
    int counter { 101 };
    std::function<void(StaticCloudUpdateManager::RecordsResult)> result;
    // Weak, so progress reports from a running load don't keep the manager alive.
    std::weak_ptr<StaticCloudUpdateManager> owner;
};

// Performs one query and asks for the next batch only from its callback, after the loop, so
// batches never overlap and the records keep their arrival order. The callback's copy of `load`
// keeps the gathered records alive between batches.
void runBatch(const std::shared_ptr<Load>& load, std::optional<PublicQueryCursor> cursor)
{
    bool first = !cursor.has_value();
    load->database->perform(load->query, cursor, [load, first](PublicQueryBatch batch) {
        for (auto& record : batch.records) {
            if (!first) {
                int reached = ++load->counter;
                // The reached number is captured by value, because the counter may have moved on
                // before the main queue runs this. The manager and its delegate are looked up at
                // that later moment, and the report is dropped if either is gone.
                mainQueue([owner = load->owner, reached] {
                    if (auto manager = owner.lock(); manager && manager->delegate)
                        manager->delegate->updateWithStatus(fmt::format("Retrieved {}", reached));
                });
            }
            load->records.push_back(std::move(record));
        }
        // The error is tested before the cursor, so a batch carrying both ends the load. Records
        // gathered so far are then not handed over; the caller gets the error alone.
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
    // The missing cursor is what marks the first batch, whose records are gathered without
    // progress reports.
    runBatch(load, std::nullopt);
}

// The incremental chain keeps itself alive through its loads, as its owner may let go while it runs. Its lists
// are stored on the thread the database answers on.
template <class Mapper>
void StaticCloudUpdateManager::fetchNew(CloudRecordType type, pf::Date date,
    std::vector<Mapper> StaticCloudUpdateManager::*list, const char* label,
    void (StaticCloudUpdateManager::*next)(pf::Date))
{
    // The list is replaced rather than added to, and the same date is passed down the chain. A
    // load that finds no records still counts as a success: it empties the list and goes on to the
    // next step.
    cloudKitLoadRecords(type, date, [self = shared_from_this(), date, list, label, next](RecordsResult loaded) {
        if (loaded.isError())
            return;
        (*self).*list = mappersOf<Mapper>(loaded.value());
        pf::console(fmt::format("{} to update {}", label, ((*self).*list).size()));
        if (next)
            ((*self).*next)(date);
    });
}

void StaticCloudUpdateManager::fetchNewCameras(pf::Date date)
{
    fetchNew(CloudRecordType::camera, date, &StaticCloudUpdateManager::cameras, "cameras",
        &StaticCloudUpdateManager::fetchNewLenses);
}

void StaticCloudUpdateManager::fetchNewLenses(pf::Date date)
{
    fetchNew(CloudRecordType::lens, date, &StaticCloudUpdateManager::lenses, "lenses",
        &StaticCloudUpdateManager::fetchNewExtenders);
}

void StaticCloudUpdateManager::fetchNewExtenders(pf::Date date)
{
    // The null next step ends the chain here, and the delegate isn't told.
    fetchNew<CloudExtender>(
        CloudRecordType::rangeExtender, date, &StaticCloudUpdateManager::extenders, "extenders", nullptr);
}

// The full chain's continuations run on the main queue and do not keep the updater alive; its owner holds it
// until the chain ends. Without a next step the chain is finished.
template <class Mapper>
void StaticCloudUpdateManager::loadAll(CloudRecordType type, const char* announcement,
    std::vector<Mapper> StaticCloudUpdateManager::*list, const char* label, void (StaticCloudUpdateManager::*next)())
{
    status(announcement);
    cloudKitLoadRecords(type, std::nullopt, [weak = weak_from_this(), list, label, next](RecordsResult loaded) {
        if (loaded.isError())
            return;
        // The records are moved into the task and the mappers built there, so this chain changes
        // the list on the main queue. The weak pointer is locked only when the task runs, and a
        // manager released meanwhile ends the chain without a call to the delegate.
        mainQueue([weak, list, label, next, records = std::move(loaded).value()] {
            auto self = weak.lock();
            if (!self)
                return;
            (*self).*list = mappersOf<Mapper>(records);
            pf::console(fmt::format("{} {}", label, ((*self).*list).size()));
            self->current = 0;
            if (next)
                ((*self).*next)();
            else if (self->delegate)
                self->delegate->downloadsFinished();
        });
    });
}

void StaticCloudUpdateManager::loadAllCameras()
{
    pf::console("downloading cameras");
    loadAll(CloudRecordType::camera, "DOWNOLOADING CAMERAS", &StaticCloudUpdateManager::cameras, "Cameras",
        &StaticCloudUpdateManager::loadAllLenses);
}

void StaticCloudUpdateManager::loadAllLenses()
{
    loadAll(CloudRecordType::lens, "DOWNOLOADING LENSES", &StaticCloudUpdateManager::lenses, "Lenses",
        &StaticCloudUpdateManager::loadAllExtenders);
}

void StaticCloudUpdateManager::loadAllExtenders()
{
    loadAll<CloudExtender>(CloudRecordType::rangeExtender, "DOWNOLOADING EXTENDERS",
        &StaticCloudUpdateManager::extenders, "Extenders", nullptr);
}

}
