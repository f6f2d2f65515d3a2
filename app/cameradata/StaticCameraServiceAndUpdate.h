#pragma once
// StaticCameraServiceAndUpdate: the questions the pickers and the set-up in use ask of the reference database.

#include "app/cameradata/CoreDataService.h"
#include "platform/core/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class Camera;
class LastUpdate;
class LensCollection;
class LensObject;
class RangeExtender;

/// The service over the reference store's context. Every name the caller gives is bound as a value, so makers or
/// series with quotes in their names match literally. Main thread only.
class StaticCameraServiceAndUpdate : public CoreDataService {
public:
    /// Over the shared reference store.
    static std::shared_ptr<StaticCameraServiceAndUpdate> create();
    static std::shared_ptr<StaticCameraServiceAndUpdate> create(std::shared_ptr<store::Context>);

    /// "showInPro == YES": the cameras of this edition.
    static store::Predicate lensTypePredicate();

    std::vector<std::string> fetchAllDistinctCameraFormats();
    std::vector<std::string> fetchAllDistinctManufacturersFor(const std::string& formatName);
    std::vector<std::string> fetchAllDistinctSensorsFor(const std::string& manufacturer);
    std::vector<std::shared_ptr<Camera>> fetchAllDistinctRatiosFor(const std::string& sensorName);
    std::vector<std::shared_ptr<Camera>> fetchAllCamerasForPredicate(const store::Predicate&);
    std::vector<std::string> fetchAllDistinctLensManufacturers();
    std::vector<std::shared_ptr<LensObject>> fetchAllLensesForLensSeries(const std::string& series);
    std::shared_ptr<LensCollection> fetchLensCollectionForSeries(const std::string& series);
    std::shared_ptr<Camera> fetchAllCamerasForUUID(const std::string& id);

    std::shared_ptr<Camera> fetchCameraWith(const std::string& id);
    std::shared_ptr<LensObject> fetchLensWith(const std::string& id);
    std::shared_ptr<LensCollection> fetchLensCollection(const std::string& id);
    std::shared_ptr<RangeExtender> fetchRangeExtenderWith(const std::string& id);
    std::shared_ptr<Camera> fetchOrCreateCameraWithId(const std::string& id);
    std::shared_ptr<LensObject> fetchOrCreateLensWithId(const std::string& id);
    std::shared_ptr<RangeExtender> fetchOrCreateExtenderWithId(const std::string& id);

    /// The picker's extender levels: the distinct makers, and one maker's extenders by model.
    std::vector<std::string> fetchAllDistinctExtenderManufacturers();
    std::vector<std::shared_ptr<RangeExtender>> fetchAllExtendersFor(const std::string& manufacturer);
    /// The distinct series names of one lens maker, sorted by name.
    std::vector<std::string> fetchAllDistinctLensSeriesFor(const std::string& manufacturer);

    // The write interface; nothing in the program calls it on the shipped, read-only store.
    std::shared_ptr<Camera> newCamera();
    std::shared_ptr<LensObject> newLens();
    std::shared_ptr<RangeExtender> newExtender();
    std::shared_ptr<LensCollection> newLensCollection();
    bool createNewLensCollectionFor(const std::string& series);
    pf::Result<void> deleteThisObject(const std::shared_ptr<store::Object>&);
    pf::Result<void> deleteEverything();
    std::optional<pf::Date> lastUpdateDate();
    pf::Result<void> updateLastUpdate();
    void updateFromICloud() { }
    void updateAllFromiCloud() { }

private:
    using CoreDataService::CoreDataService;
};

}
