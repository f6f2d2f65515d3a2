/*
 * Answers the queries on the reference data and makes, deletes and saves its objects, all through
 * one store context. Lists of names come from a request for the values of one attribute, whereas
 * whole objects are fetched untyped and cast to their class here. The camera queries form a chain
 * in which the text picked from one result is the argument of the next: format, manufacturer,
 * sensor, then the cameras of that sensor. Lenses and extenders are likewise reached through their
 * manufacturer. Single lookups give null when nothing matches.
 */
#include "app/cameradata/StaticCameraServiceAndUpdate.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/LastUpdate.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/LensObject.h"
#include "app/cameradata/RangeExtender.h"
#include "app/cameradata/StaticCoreDataManager.h"
#include "platform/store/Context.h"

namespace orv {

using store::Predicate;
using store::SortDescriptor;

// Keeps the order of the fetch and drops any object that is not a T, so the result may be shorter
// than the input but holds no null.
template <class T>
static std::vector<std::shared_ptr<T>> castAll(const std::vector<std::shared_ptr<store::Object>>& objects)
{
    std::vector<std::shared_ptr<T>> result;
    for (const auto& object : objects) {
        if (auto cast = std::dynamic_pointer_cast<T>(object))
            result.push_back(std::move(cast));
    }
    return result;
}

// Works on the shared manager's context, so instances made this way see each other's unsaved
// objects. The overload below takes a context of the caller's choice.
std::shared_ptr<StaticCameraServiceAndUpdate> StaticCameraServiceAndUpdate::create()
{
    return create(StaticCoreDataManager::sharedCoreDataManager()->context());
}

std::shared_ptr<StaticCameraServiceAndUpdate> StaticCameraServiceAndUpdate::create(
    std::shared_ptr<store::Context> context)
{
    return std::shared_ptr<StaticCameraServiceAndUpdate>(new StaticCameraServiceAndUpdate(std::move(context)));
}

// Despite the name this tests a flag of the Camera entity, and fetchAllDistinctCameraFormats uses
// it to list just the formats with a camera shown in Pro.
Predicate StaticCameraServiceAndUpdate::lensTypePredicate()
{
    return Predicate::equal("showInPro", true);
}

std::vector<std::string> StaticCameraServiceAndUpdate::fetchAllDistinctCameraFormats()
{
    return fetchDictionaryRequest(EntityType::camera, "formatName", lensTypePredicate(), "order");
}

// Filters by the format alone; the showInPro condition of the format list is not repeated here.
std::vector<std::string> StaticCameraServiceAndUpdate::fetchAllDistinctManufacturersFor(const std::string& formatName)
{
    return fetchDictionaryRequest(
        EntityType::camera, "cameraManufacturer", Predicate::equal("formatName", formatName), "cameraManufacturer");
}

// The format picked earlier is no part of the condition, so the sensors of all the manufacturer's
// formats are returned, in sensor order.
std::vector<std::string> StaticCameraServiceAndUpdate::fetchAllDistinctSensorsFor(const std::string& manufacturer)
{
    return fetchDictionaryRequest(
        EntityType::camera, "sensorName", Predicate::equal("cameraManufacturer", manufacturer), "sensorOrder");
}

// Returns camera objects, not texts, and removes no duplicates: two cameras of one sensor with the
// same aspect ratio both appear.
std::vector<std::shared_ptr<Camera>> StaticCameraServiceAndUpdate::fetchAllDistinctRatiosFor(
    const std::string& sensorName)
{
    return castAll<Camera>(fetchEntitiesRequest(
        EntityType::camera, Predicate::equal("sensorName", sensorName), { SortDescriptor::by("order") }));
}

std::vector<std::shared_ptr<Camera>> StaticCameraServiceAndUpdate::fetchAllCamerasForPredicate(
    const Predicate& predicate)
{
    // Sensor order groups the cameras, and "order" then sorts those that share a sensor order.
    return castAll<Camera>(fetchEntitiesRequest(
        EntityType::camera, predicate, { SortDescriptor::by("sensorOrder"), SortDescriptor::by("order") }));
}

std::vector<std::string> StaticCameraServiceAndUpdate::fetchAllDistinctLensManufacturers()
{
    return fetchDictionaryRequest(EntityType::lens, "manufacturer", {}, "order");
}

// Matches the series text stored on each lens, so it works before a LensCollection exists;
// createNewLensCollectionFor relies on that. Sorted by focal length, shortest first.
std::vector<std::shared_ptr<LensObject>> StaticCameraServiceAndUpdate::fetchAllLensesForLensSeries(
    const std::string& series)
{
    return castAll<LensObject>(fetchEntitiesRequest(
        EntityType::lens, Predicate::equal("lensSeries", series), { SortDescriptor::by("lensMM") }));
}

// A lookup without a match gives null, which the cast passes on, so callers must test the result.
std::shared_ptr<LensCollection> StaticCameraServiceAndUpdate::fetchLensCollectionForSeries(const std::string& series)
{
    return std::dynamic_pointer_cast<LensCollection>(
        returnFirstObjectOfType(EntityType::lensCollection, Predicate::equal("lensSeries", series)));
}

// Matches the uuid attribute through a predicate, whereas fetchCameraWith goes through
// findItemWithID.
std::shared_ptr<Camera> StaticCameraServiceAndUpdate::fetchAllCamerasForUUID(const std::string& id)
{
    return std::dynamic_pointer_cast<Camera>(returnFirstObjectOfType(EntityType::camera, Predicate::equal("uuid", id)));
}

std::shared_ptr<Camera> StaticCameraServiceAndUpdate::fetchCameraWith(const std::string& id)
{
    return std::dynamic_pointer_cast<Camera>(findItemWithID(id, EntityType::camera));
}

std::shared_ptr<LensObject> StaticCameraServiceAndUpdate::fetchLensWith(const std::string& id)
{
    return std::dynamic_pointer_cast<LensObject>(findItemWithID(id, EntityType::lens));
}

std::shared_ptr<LensCollection> StaticCameraServiceAndUpdate::fetchLensCollection(const std::string& id)
{
    return std::dynamic_pointer_cast<LensCollection>(findItemWithID(id, EntityType::lensCollection));
}

std::shared_ptr<RangeExtender> StaticCameraServiceAndUpdate::fetchRangeExtenderWith(const std::string& id)
{
    return std::dynamic_pointer_cast<RangeExtender>(findItemWithID(id, EntityType::extender));
}

// The id serves for the lookup alone. A newly made camera does not receive it, so the caller has
// to set the uuid itself; the lens and extender forms below work the same way.
std::shared_ptr<Camera> StaticCameraServiceAndUpdate::fetchOrCreateCameraWithId(const std::string& id)
{
    auto found = fetchCameraWith(id);
    return found ? found : newCamera();
}

std::shared_ptr<LensObject> StaticCameraServiceAndUpdate::fetchOrCreateLensWithId(const std::string& id)
{
    auto found = fetchLensWith(id);
    return found ? found : newLens();
}

std::shared_ptr<RangeExtender> StaticCameraServiceAndUpdate::fetchOrCreateExtenderWithId(const std::string& id)
{
    auto found = fetchRangeExtenderWith(id);
    return found ? found : newExtender();
}

std::vector<std::string> StaticCameraServiceAndUpdate::fetchAllDistinctExtenderManufacturers()
{
    return fetchDictionaryRequest(EntityType::extender, "manufacturer", {}, "manufacturer");
}

std::vector<std::shared_ptr<RangeExtender>> StaticCameraServiceAndUpdate::fetchAllExtendersFor(
    const std::string& manufacturer)
{
    return castAll<RangeExtender>(fetchEntitiesRequest(
        EntityType::extender, Predicate::equal("manufacturer", manufacturer), { SortDescriptor::by("model") }));
}

std::vector<std::string> StaticCameraServiceAndUpdate::fetchAllDistinctLensSeriesFor(const std::string& manufacturer)
{
    return fetchDictionaryRequest(
        EntityType::lens, "lensSeries", Predicate::equal("manufacturer", manufacturer), "lensSeries");
}

// The object is created in the context but not saved here; that is left to the caller, as with the
// other three makers below.
std::shared_ptr<Camera> StaticCameraServiceAndUpdate::newCamera()
{
    return std::dynamic_pointer_cast<Camera>(returnNewObjectOfType(EntityType::camera));
}

std::shared_ptr<LensObject> StaticCameraServiceAndUpdate::newLens()
{
    return std::dynamic_pointer_cast<LensObject>(returnNewObjectOfType(EntityType::lens));
}

std::shared_ptr<RangeExtender> StaticCameraServiceAndUpdate::newExtender()
{
    return std::dynamic_pointer_cast<RangeExtender>(returnNewObjectOfType(EntityType::extender));
}

std::shared_ptr<LensCollection> StaticCameraServiceAndUpdate::newLensCollection()
{
    return std::dynamic_pointer_cast<LensCollection>(returnNewObjectOfType(EntityType::lensCollection));
}

// Returns false, and creates nothing, for a series without lenses. It does not look for an
// existing collection, so a caller that wants one per series has to ask
// fetchLensCollectionForSeries first.
bool StaticCameraServiceAndUpdate::createNewLensCollectionFor(const std::string& series)
{
    auto lenses = fetchAllLensesForLensSeries(series);
    if (lenses.empty())
        return false;
    // discard: the reference store opens read-only, so the collection is kept in memory for the run
    (void)newLensCollection()->setUpWithLenses(lenses);
    return true;
}

// The deletion takes place in the context first, and the returned result is that of the save which
// follows.
pf::Result<void> StaticCameraServiceAndUpdate::deleteThisObject(const std::shared_ptr<store::Object>& object)
{
    context()->deleteObject(object);
    return saveContext(*context());
}

pf::Result<void> StaticCameraServiceAndUpdate::deleteEverything()
{
    // Stops at the first type that fails and returns its error; the types before it have been
    // dealt with by then. LastUpdate is not in the list, so the date row is left in place.
    for (auto type : { EntityType::camera, EntityType::extender, EntityType::lens, EntityType::lensCollection }) {
        if (auto deleted = deleteAllObjects(type); deleted.isError())
            return deleted;
    }
    return {};
}

std::optional<pf::Date> StaticCameraServiceAndUpdate::lastUpdateDate()
{
    auto row = std::dynamic_pointer_cast<LastUpdate>(returnFirstObjectOfType(EntityType::lastUpdate));
    // None has two causes: there is no row yet, or the row holds no date.
    return row ? row->lastUpdate() : std::nullopt;
}

pf::Result<void> StaticCameraServiceAndUpdate::updateLastUpdate()
{
    auto row = returnFirstObjectOfType(EntityType::lastUpdate);
    // The existing row is reused and one is made just when there is none, which keeps to the
    // single row that lastUpdateDate reads.
    if (!row)
        row = returnNewObjectOfType(EntityType::lastUpdate);
    // Set by attribute name, which must match the one given to LastUpdate in makeReferenceModel.
    row->setValue("lastUpdate", pf::Date::now());
    return save(*row);
}

}
