/*
 * Turns the program's requests into typed fetches, creations and deletions on one store context.
 * Fetched objects arrive as the store's base type and are cast to the wanted class before they are
 * handed out. Looks enter through one path, which stores the image, names the look and saves it,
 * whether they are shipped or imported from a cube file. Saved set-ups are read newest first, and
 * both the search for a matching one and the culling of old ones depend on that order. Objects
 * from the plain creation methods are returned without a save here.
 */
#include "app/cameradata/CameraServiceAndUpdate.h"

#include "app/cameradata/BuiltInLooks.h"
#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/CoreDataManager.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LUTParser.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/LutObject.h"
#include "app/cameradata/OrvaneCamera.h"
#include "platform/core/Console.h"
#include "platform/core/Folders.h"
#include "platform/store/Context.h"

namespace orv {

namespace {

// Keeps the order of the input and drops null entries and objects of another class, so callers
// need not check the elements.
template <class T> std::vector<std::shared_ptr<T>> cast(const std::vector<std::shared_ptr<store::Object>>& objects)
{
    std::vector<std::shared_ptr<T>> typed;
    for (const auto& object : objects) {
        if (auto value = std::dynamic_pointer_cast<T>(object))
            typed.push_back(value);
    }
    return typed;
}

}

std::shared_ptr<CameraServiceAndUpdate> CameraServiceAndUpdate::create()
{
    return create(CoreDataManager::sharedCoreDataManager()->managedObjectContext());
}

std::shared_ptr<CameraServiceAndUpdate> CameraServiceAndUpdate::create(std::shared_ptr<store::Context> context)
{
    return std::shared_ptr<CameraServiceAndUpdate>(new CameraServiceAndUpdate(std::move(context)));
}

pf::Result<void> CameraServiceAndUpdate::deleteEverything()
{
    pf::Result<void> outcome;
    // A failure does not stop the loop, so the remaining types are still cleared. With several
    // failures the last one is returned.
    for (auto type : { EntityType::lensBag, EntityType::customCamera, EntityType::lut, EntityType::frameLines,
             EntityType::cameraPackage }) {
        if (auto deleted = deleteAllObjects(type); deleted.isError())
            outcome = deleted;
    }
    return outcome;
}

std::shared_ptr<FramelineMarkings> CameraServiceAndUpdate::newFramelineMarkings()
{
    return std::dynamic_pointer_cast<FramelineMarkings>(returnNewObjectOfType(EntityType::frameLines));
}

std::vector<std::shared_ptr<FramelineMarkings>> CameraServiceAndUpdate::returnAllFramelineMarkings()
{
    return cast<FramelineMarkings>(fetchEntitiesRequest(EntityType::frameLines));
}

std::vector<std::shared_ptr<FramelineMarkings>> CameraServiceAndUpdate::returnCurrentFrameMarkings()
{
    return cast<FramelineMarkings>(
        fetchEntitiesRequest(EntityType::frameLines, store::Predicate::equal("currentMarkings", true)));
}

void CameraServiceAndUpdate::hideAllCurrentFrameLines()
{
    // The loop runs over a list fetched beforehand, so clearing the flag that the fetch selects on
    // does not disturb it.
    for (const auto& marking : returnCurrentFrameMarkings()) {
        marking->setCurrentMarkings(false);
        (void)save(*marking); // discard: a failed save is told to the user by its store
    }
}

std::shared_ptr<CustomCamera> CameraServiceAndUpdate::newCustomCamera()
{
    return std::dynamic_pointer_cast<CustomCamera>(returnNewObjectOfType(EntityType::customCamera));
}

std::shared_ptr<CustomCamera> CameraServiceAndUpdate::fetchCustomCameraWith(const std::string& id)
{
    return std::dynamic_pointer_cast<CustomCamera>(findItemWithID(id, EntityType::customCamera));
}

std::vector<std::shared_ptr<CustomCamera>> CameraServiceAndUpdate::fetchAllCustomCameras()
{
    return cast<CustomCamera>(fetchEntitiesRequest(EntityType::customCamera));
}

std::size_t CameraServiceAndUpdate::countNumberOfCustomCameras()
{
    return countEntitiesRequest(EntityType::customCamera);
}

std::shared_ptr<LensBag> CameraServiceAndUpdate::fetchLensBagForName(const std::string& series)
{
    pf::console("searching for Lens Series " + series);
    return std::dynamic_pointer_cast<LensBag>(
        returnFirstObjectOfType(EntityType::lensBag, store::Predicate::equal("seriesName", series)));
}

// A new bag is returned without its series name being set here. The caller has to set and save it,
// or a later search by that name will not find the bag.
std::shared_ptr<LensBag> CameraServiceAndUpdate::returnNeworExistingBagForSeries(const std::string& series)
{
    if (auto bag = fetchLensBagForName(series)) {
        pf::console("existing");
        return bag;
    }
    pf::console("new lensBag");
    return std::dynamic_pointer_cast<LensBag>(returnNewObjectOfType(EntityType::lensBag));
}

std::shared_ptr<LutObject> CameraServiceAndUpdate::newLUT(const gfx::Image& image, const std::string& name)
{
    auto look = std::dynamic_pointer_cast<LutObject>(returnNewObjectOfType(EntityType::lut));
    // The image is stored before the name is set and the look saved, so a look whose image fails
    // is not saved by this method.
    if (auto stored = look->saveImage(image); stored.isError()) {
        pf::console(" error: " + stored.error().message);
        // Takes the half-made object out of the context, so that a later save does not keep a look
        // without an image.
        context()->deleteObject(look);
        return nullptr;
    }
    look->setName(name);
    (void)save(*look); // discard: a failed save is told to the user by its store
    return look;
}

std::shared_ptr<LutObject> CameraServiceAndUpdate::fetchLutWithID(const std::string& id)
{
    return std::dynamic_pointer_cast<LutObject>(
        returnFirstObjectOfType(EntityType::lut, store::Predicate::equal("id", id)));
}

std::vector<std::shared_ptr<LutObject>> CameraServiceAndUpdate::fetchAllLuts()
{
    return cast<LutObject>(fetchEntitiesRequest(EntityType::lut, {}, { store::SortDescriptor::descendingBy("id") }));
}

void CameraServiceAndUpdate::loadInitialLuts()
{
    // The test is for any look at all, not for each shipped one. A single imported look is enough
    // to prevent the installation, and a shipped look the user deleted does not come back while
    // others remain.
    if (!fetchAllLuts().empty())
        return;
    for (const auto& look : builtInLooks())
        newLUT(builtInLookImage(look.stem), look.name);
}

bool isInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    // The error code form reports a failure without throwing. Any failure answers false, which
    // makes the import leave the file where it is.
    std::error_code error;
    auto normalFile = std::filesystem::weakly_canonical(file, error);
    if (error)
        return false;
    // The weak form accepts a path whose last parts do not exist, so a folder that was never
    // created can still be compared.
    auto normalFolder = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    auto relative = normalFile.lexically_relative(normalFolder);
    // For the folder /a/b, the file /a/b/c.cube gives "c.cube" and is inside. /a/bc/c.cube gives
    // "../bc/c.cube" and is outside, where a plain prefix test would accept it. The folder itself
    // gives "." and does not count.
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

std::shared_ptr<LutObject> CameraServiceAndUpdate::new3dCubeFilter(
    const std::filesystem::path& url, const std::string& name, const std::vector<std::filesystem::path>& ownFolders)
{
    // Must come before the import: once the new look is stored the list is no longer empty, and
    // the shipped looks would not be installed.
    loadInitialLuts();
    auto table = LUTParser::read(url);
    if (table.isError()) {
        pf::console(" error: " + table.error().message);
        return nullptr;
    }
    auto look = newLUT(table.value().bakedLookupImage(), name);
    // Both early returns, for an unreadable table and for a look that was not stored, leave the
    // source file in place for another attempt.
    if (!look)
        return nullptr;
    for (const auto& folder : ownFolders) {
        if (isInsideFolder(url, folder)) {
            std::error_code error;
            // A failed removal is ignored, since the look is already stored. One matching folder
            // settles the question, so the loop ends.
            std::filesystem::remove(url, error);
            break;
        }
    }
    return look;
}

std::shared_ptr<LutObject> CameraServiceAndUpdate::new3dCubeFilter(
    const std::filesystem::path& url, const std::string& name)
{
    return new3dCubeFilter(url, name, { pf::temporaryFolder(), pf::documentsFolder() / "Inbox" });
}

void CameraServiceAndUpdate::newCurves(const std::filesystem::path&, const std::string&)
{
    loadInitialLuts();
}

std::shared_ptr<CameraPackage> CameraServiceAndUpdate::returnNewCameraPackage()
{
    return std::dynamic_pointer_cast<CameraPackage>(returnNewObjectOfType(EntityType::cameraPackage));
}

std::vector<std::shared_ptr<CameraPackage>> CameraServiceAndUpdate::fetchRecentlyUsedCameras()
{
    return cast<CameraPackage>(
        fetchEntitiesRequest(EntityType::cameraPackage, {}, { store::SortDescriptor::descendingBy("timeStamp") }));
}

std::shared_ptr<CameraPackage> CameraServiceAndUpdate::similarPackage(
    const std::string& seriesID, const OrvaneCamera& camera)
{
    for (const auto& package : fetchRecentlyUsedCameras()) {
        // Camera and series must both match, and a package without a series matches none. With
        // several matches the most recently used one is returned.
        if (package->cameraID() == camera.uuid && package->lensSeriesID() == seriesID)
            return package;
    }
    return nullptr;
}

std::shared_ptr<CameraPackage> CameraServiceAndUpdate::similarCameraPackageAndCreateNewOne(
    const std::string& seriesID, const OrvaneCamera& camera)
{
    if (auto package = similarPackage(seriesID, camera))
        return package;
    // The new package does not yet carry this camera or series; updatePreviousCamera fills them
    // in.
    return returnNewCameraPackage();
}

void CameraServiceAndUpdate::deleteRecentCamera(const std::shared_ptr<CameraPackage>& package)
{
    context()->deleteObject(package);
    (void)saveContext(*context()); // discard: a failed save is told to the user by its store
}

void CameraServiceAndUpdate::cullOlderRecentCameras()
{
    std::vector<std::shared_ptr<CameraPackage>> unpinned;
    for (const auto& package : fetchRecentlyUsedCameras()) {
        if (!package->pinnedPackage())
            unpinned.push_back(package);
    }
    // The list is newest first, so the indices from 10 on are the oldest. With 13 unpinned
    // set-ups, those at 10, 11 and 12 are deleted; with ten or fewer the loop does not run. Pinned
    // ones take up none of the ten places. Each deletion saves the context separately.
    for (std::size_t i = 10; i < unpinned.size(); ++i)
        deleteRecentCamera(unpinned[i]);
}

void CameraServiceAndUpdate::deleteAllPackagesAlongWithThisCustomCamera(const std::shared_ptr<CustomCamera>& camera)
{
    // Only a present id can name set-ups; two absent ids are no match.
    if (auto id = camera->uuid()) {
        for (const auto& package : fetchRecentlyUsedCameras()) {
            if (package->cameraID() == id)
                context()->deleteObject(package);
        }
    }
    // The camera and its set-ups are deleted in the context first and then written by one save.
    context()->deleteObject(camera);
    (void)saveContext(*context()); // discard: a failed save is told to the user by its store
}

store::Predicate CameraServiceAndUpdate::lensTypePredicate()
{
    return store::Predicate::equal("showInPro", true);
}

}
