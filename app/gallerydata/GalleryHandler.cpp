/*
 * Keeps the gallery's rows, its current scene, its listing and its record files in step. At
 * start-up firstLoad settles what an earlier run left, fetches the live settings row, then sees
 * that a marker row leads to a scene within a project. Listings pass through refreshData, which
 * follows that marker and fills the shared list the views read. Saving a shot clones a row into
 * the current scene and writes its property list. The project tree goes to a JSON file and back,
 * matched by id, and saving it also starts a batched rewrite of the property lists.
 */
#include "app/gallerydata/GalleryHandler.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/LensCollection.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/FailureNotices.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallerydata/BackupRecords.h"
#include "app/gallerydata/CurrentScene.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/MediaTrash.h"
#include "app/gallerydata/PhotoAlbum.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/location/LocationAndDirection.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/Random.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Context.h"
#include "platform/store/Model.h"

#include <algorithm>
#include <fmt/core.h>
#include <set>

namespace orv {

namespace {

// Turns the untyped rows of a fetch into typed ones. A row of another type is dropped rather than
// returned as null, so callers use the elements without a check. The typed pointer shares the
// count of the object it came from.
template <class T> std::vector<std::shared_ptr<T>> castAll(std::vector<std::shared_ptr<store::Object>> objects)
{
    std::vector<std::shared_ptr<T>> result;
    result.reserve(objects.size());
    // Each object's reference moves over, sparing a count taken and dropped per shot.
    for (auto& object : objects)
        if (auto* typed = dynamic_cast<T*>(object.get()))
            result.emplace_back(std::move(object), typed);
    return result;
}

}

GalleryHandlerServices GalleryHandlerServices::standard()
{
    GalleryHandlerServices services;
    // Looked up at each call, so the refresh of the live row reads the package the model holds at
    // that moment. The services not set here stay empty, and the work that depends on them is left
    // out.
    services.cameraPackage = [] {
        return std::dynamic_pointer_cast<CurrentCameraPackage>(shell::Model::sharedInstance()->currentCameraPackage());
    };
    return services;
}

std::shared_ptr<GalleryHandler> GalleryHandler::create(
    std::shared_ptr<GalleryCoreDataManager> manager, GalleryHandlerServices services)
{
    // The constructor is protected, so std::make_shared cannot reach it. Shared ownership is
    // needed from the start, because the queued work takes weak_from_this().
    return std::shared_ptr<GalleryHandler>(new GalleryHandler(std::move(manager), std::move(services)));
}

std::shared_ptr<shell::GalleryLoading> GalleryHandler::makeForModel()
{
    return create(GalleryCoreDataManager::sharedCoreDataManager());
}

std::shared_ptr<GalleryHandler> GalleryHandler::fromModel()
{
    // Empty as well when the model holds a gallery of another kind.
    return std::dynamic_pointer_cast<GalleryHandler>(shell::Model::sharedInstance()->galleryHandler());
}

// The base is built first and reads the manager before it is moved into its member. The album is
// chosen from m_services, not from the parameter, which has been moved from by then; this relies
// on m_services being declared before m_album.
GalleryHandler::GalleryHandler(std::shared_ptr<GalleryCoreDataManager> manager, GalleryHandlerServices services)
    : CoreDataService(manager->managedObjectContext())
    , m_coreDataManager(std::move(manager))
    , m_services(std::move(services))
    , m_album(m_services.album ? m_services.album : PhotoAlbum::create())
    , m_galleryDataType(GalleryDataType::sort)
{
    if (m_services.pictureQueue)
        m_pictureQueue = m_services.pictureQueue;
    if (shell::isDravon())
        m_photoLibraryFolderName = "Dravon";
    else if (shell::orvanePro())
        m_photoLibraryFolderName = "Orvane Pro";
    else
        m_photoLibraryFolderName = "Orvane Tessel";
}

GalleryHandler::~GalleryHandler() = default;

// The listed shots.

void GalleryHandler::setGalleryData(std::vector<std::shared_ptr<PhotoMetadata>> shots)
{
    ORV_ASSERT_MAIN_THREAD();
    // Stands only until the next refreshData, which fills the list again from the store by the
    // listing's type.
    m_galleryData = std::move(shots);
}

void GalleryHandler::setGalleryDataType(GalleryDataType type)
{
    ORV_ASSERT_MAIN_THREAD();
    // Setting the same listing again keeps the order the user chose. With all projects shown in
    // shot sequence, setting `all` once more keeps that sequence, while going to `archived` starts
    // newest first.
    if (type != m_galleryDataType)
        m_spanningOrder = GalleryDataType::date;
    m_galleryDataType = type;
    refreshData();
}

void GalleryHandler::sortListing(GalleryDataType order)
{
    ORV_ASSERT_MAIN_THREAD();
    // The namespace is spelled out because the member allImages(), which fetches shots, hides the
    // free function of that name.
    if (!orv::allImages(m_galleryDataType)) {
        // For a single scene the order is the listing type itself, so a new order means a new
        // type. The call refreshes the listing too, hence the return.
        setGalleryDataType(order);
        return;
    }
    // Any other value counts as newest first, so a type that names no order, such as `project`,
    // cannot end up as the order.
    if (order == GalleryDataType::sort || order == GalleryDataType::dateOrderDescending)
        m_spanningOrder = order;
    else
        m_spanningOrder = GalleryDataType::date;
    refreshData();
}

namespace {

// A listing that spans scenes, newest first, in the order asked for.
void orderSpanning(std::vector<std::shared_ptr<PhotoMetadata>>& shots, GalleryDataType order)
{
    // The shots arrive newest first, so turning them round is enough and no date is compared.
    if (order == GalleryDataType::dateOrderDescending) {
        std::reverse(shots.begin(), shots.end());
        return;
    }
    if (order != GalleryDataType::sort)
        return;
    // Each scene's shots together, by their shot order; the scenes as their newest shots come.
    std::vector<std::shared_ptr<SceneFolder>> scenes;
    // Collects each scene once, in the order its first shot appears. As the shots come newest
    // first, that is the order of the scenes' newest shots.
    for (const auto& shot : shots)
        if (std::find(scenes.begin(), scenes.end(), shot->folder()) == scenes.end())
            scenes.push_back(shot->folder());
    // The rank is the scene's place in that list. Shots of scenes B, A, B get ranks 0, 1, 0, so
    // both shots of B come first and the one of A last. Shots without a scene share the null entry
    // and form one group.
    auto rank = [&](const std::shared_ptr<PhotoMetadata>& shot) {
        return std::find(scenes.begin(), scenes.end(), shot->folder()) - scenes.begin();
    };
    // The sort is stable, so shots of one scene with equal folder order stay newest first.
    std::stable_sort(shots.begin(), shots.end(), [&](const auto& a, const auto& b) {
        auto ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a->folderOrder() < b->folderOrder();
    });
}

}

// Rebuilds the list from the store by the listing's type. The index in focus is left as it is, so
// it may point past the end of a shorter list; currentDetailData allows for that.
void GalleryHandler::refreshData()
{
    ORV_ASSERT_MAIN_THREAD();
    // Comes before the folder is read: with the marker not loaded yet, a scene's listing would
    // come out empty.
    checkProjectAndScene();
    auto folder = currentFolder();
    switch (m_galleryDataType) {
    case GalleryDataType::archived:
        m_galleryData = allArchivedImages();
        break;
    case GalleryDataType::all:
        m_galleryData = allUnArchivedImages();
        break;
    case GalleryDataType::date:
        m_galleryData = folder ? folder->imagesInDateOrder() : std::vector<std::shared_ptr<PhotoMetadata>> {};
        break;
    case GalleryDataType::dateOrderDescending:
        m_galleryData = folder ? folder->imagesInReverseDateOrder() : std::vector<std::shared_ptr<PhotoMetadata>> {};
        break;
    case GalleryDataType::sort:
        m_galleryData = folder ? folder->imagesInOrder() : std::vector<std::shared_ptr<PhotoMetadata>> {};
        break;
    case GalleryDataType::project:
        // Every shot of the current project, newest first: the shots its choice counts, not the scene's.
        if (auto project = currentProject())
            m_galleryData = project->allMetadataInDateOrder();
        else
            m_galleryData.clear();
        break;
    }
    // A scene's listing has its order from the query above; only those that span scenes are
    // ordered here, from their newest-first state.
    if (orv::allImages(m_galleryDataType))
        orderSpanning(m_galleryData, m_spanningOrder);
}

std::shared_ptr<PhotoMetadata> GalleryHandler::currentDetailData() const
{
    // The index is set without a range check and the list can shrink beneath it. With the index at
    // 5 and three shots left, there is no shot to show and the result is null.
    if (m_currentInFocus < 0 || static_cast<std::size_t>(m_currentInFocus) >= m_galleryData.size())
        return nullptr;
    return m_galleryData[static_cast<std::size_t>(m_currentInFocus)];
}

// The current project and scene.

std::shared_ptr<SceneFolder> GalleryHandler::currentFolder() const
{
    // The scene is read through the marker each time and never cached, so a change of marker
    // reaches the project, the titles and the listing at once.
    return m_currentScene ? m_currentScene->sceneFolder() : nullptr;
}

std::shared_ptr<ProjectFolder> GalleryHandler::currentProject() const
{
    auto folder = currentFolder();
    return folder ? folder->project() : nullptr;
}

std::string GalleryHandler::projectAndScene() const
{
    // Shots that go to the photo library are not named by project and scene. Otherwise a missing
    // project or scene leaves its part of the text empty.
    if (shell::GlobalSettingsiCloud::safePlaceToSaveMedia() == shell::WhereToSaveMedia::save_Photo_Gallery)
        return "SAVING TO PHOTO LIBRARY";
    auto project = currentProject();
    auto folder = currentFolder();
    return "Saving to " + (project ? project->title() : std::string()) + " : "
        + (folder ? folder->fullFolderTitle() : std::string());
}

std::string GalleryHandler::saveLocationDialog() const
{
    auto project = currentProject();
    auto folder = currentFolder();
    if (project && folder && project->title() == defaultSceneName && folder->title() == defaultSceneName)
        return "Images will be saved to a default scene. Press here to create a custom one.";
    return "Images will be saved to " + (project ? project->title() : std::string()) + " : "
        + (folder ? folder->fullFolderTitle() : std::string());
}

// Reloads when a link of the chain from marker to scene to project is missing, as before the first
// load or after the scene's deletion. With the chain whole, nothing is fetched, so refreshData can
// call it each time.
void GalleryHandler::checkProjectAndScene()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!currentProject() || !m_currentScene || !currentFolder())
        loadCurrentScene();
}

void GalleryHandler::loadCurrentScene()
{
    ORV_ASSERT_MAIN_THREAD();
    loadUpOrCreateCurrentScene();
    auto folder = currentFolder();
    // A new marker may have no scene, and a scene may have lost its project. Either way the
    // default project is found or made, and the marker moves to its most recent scene or a new
    // one.
    if (!folder || !folder->project()) {
        auto project = fetchOrCreateProjectFolderWith(defaultProjectName);
        m_currentScene->setSceneFolder(project->newOrMostRecentScene());
    }
}

void GalleryHandler::loadUpOrCreateCurrentScene()
{
    ORV_ASSERT_MAIN_THREAD();
    // Each machine of a crew keeps its own marker: another machine's is never taken or removed here, so its next
    // still goes on landing in the scene its user chose. A marker made before markers were told apart belongs to the
    // machine that made it.
    auto machine = store::CloudEnvironment::current()->machineIdentifier();
    // Without a cloud identity the machine's own identifier names the marker.
    if (machine.empty())
        machine = pf::machineIdentifier();
    std::vector<std::shared_ptr<CurrentScene>> mine, unclaimed;
    // A marker made here under another name is this home's from before it was given a name of its own (a home
    // copied to another machine): the other machine keeps that marker, and this one starts in the same scene.
    std::shared_ptr<SceneFolder> chosenBefore;
    // Sorts the markers into this machine's, those without an owner and the scene of an earlier
    // name. A row that fits none of these came from another machine and is left untouched.
    for (auto& row : returnCurrentScenes()) {
        auto owner = row->machine();
        if (owner == machine)
            mine.push_back(row);
        else if (!owner && !context()->cameFromAnotherMachine(*row))
            unclaimed.push_back(row);
        else if (owner && !chosenBefore && !context()->cameFromAnotherMachine(*row))
            chosenBefore = row->sceneFolder();
    }
    // An ownerless marker is claimed only when this machine has none of its own. It leaves the
    // unclaimed list at once, or the clean-up at the end would delete the marker just claimed.
    if (mine.empty() && !unclaimed.empty()) {
        unclaimed.front()->setMachine(machine);
        mine.push_back(unclaimed.front());
        unclaimed.erase(unclaimed.begin());
    }
    // Getting here means there was no unclaimed marker either, since one would have been claimed
    // above. Nothing is left to clean up, so the early return skips the deletions.
    if (mine.empty()) {
        m_currentScene = std::dynamic_pointer_cast<CurrentScene>(returnNewObjectOfType(EntityType::currentScene));
        if (m_currentScene) {
            m_currentScene->setMachine(machine);
            if (chosenBefore)
                m_currentScene->setSceneFolder(chosenBefore);
        }
        return;
    }
    // One marker must remain for this machine. With three of its own, the first stays and the
    // other two go, along with the ownerless ones.
    m_currentScene = mine.front();
    for (std::size_t i = 1; i < mine.size(); ++i)
        deleteObject(mine[i]);
    for (auto& row : unclaimed)
        deleteObject(row);
}

std::vector<std::shared_ptr<CurrentScene>> GalleryHandler::returnCurrentScenes()
{
    // Gives the markers of all machines; the caller has to tell them apart before it changes or
    // deletes one.
    return castAll<CurrentScene>(fetchEntitiesRequest(EntityType::currentScene));
}

std::shared_ptr<SceneFolder> GalleryHandler::newScene()
{
    return std::dynamic_pointer_cast<SceneFolder>(returnNewObjectOfType(EntityType::sceneFolder));
}

void GalleryHandler::setAsCurrent(const std::shared_ptr<SceneFolder>& scene)
{
    ORV_ASSERT_MAIN_THREAD();
    // The marker moves before the listing is set, because the refresh reads the current scene
    // through it. With no marker loaded, the choice is not recorded, yet the listing still
    // changes.
    if (m_currentScene) {
        m_currentScene->setSceneFolder(scene);
        (void)orv::save(*m_currentScene); // discard: a failed save is told to the user by its store
    }
    setGalleryDataType(GalleryDataType::sort);
}

// The title serves as the key: when several projects bear it, the first one fetched is taken and
// none is made.
std::shared_ptr<ProjectFolder> GalleryHandler::fetchOrCreateProjectFolderWith(const std::string& name)
{
    ORV_ASSERT_MAIN_THREAD();
    auto found = fetchAllProjectsWithName(name);
    if (!found.empty())
        return found.front();
    auto project = std::dynamic_pointer_cast<ProjectFolder>(returnNewObjectOfType(EntityType::projectFolder));
    // The backup of the project tree recognises projects by id, so a new project gets one before
    // it is first saved.
    project->setId(pf::newUUIDString());
    project->setTitle(name);
    project->setCreationDate(pf::Date::now());
    (void)orv::save(*project); // discard: a failed save is told to the user by its store
    return project;
}

std::vector<std::shared_ptr<ProjectFolder>> GalleryHandler::fetchAllProjectsWithName(const std::string& name)
{
    return castAll<ProjectFolder>(
        fetchEntitiesRequest(EntityType::projectFolder, store::Predicate::equal("title", name)));
}

std::vector<std::shared_ptr<ProjectFolder>> GalleryHandler::returnAllProjects()
{
    return castAll<ProjectFolder>(fetchEntitiesRequest(EntityType::projectFolder));
}

void GalleryHandler::deleteObject(const std::shared_ptr<store::Object>& object)
{
    ORV_ASSERT_MAIN_THREAD();
    // A null object is passed over. The deletion is made in the main context, and this method does
    // not save it.
    if (object)
        context()->deleteObject(object);
}

// Start-up.

void GalleryHandler::firstLoad()
{
    // The order matters: interrupted saves and takes are settled before the scene is checked, and
    // the live row must exist before the location service is handed it.
    ORV_ASSERT_MAIN_THREAD();
    checkiCloudFolders();
    completeInterruptedSaves();
    settleInterruptedTakes();
    m_currentMetaData = fetchCurrentSettings();
    // The live row outlives a run, so without this the address of the last run would still stand
    // in it.
    m_currentMetaData->setAddress("");
    if (shell::iCloudOn())
        backGroundThread(3, [] { forceDownloadOfAllFiles(); });
    // discard: deleteTmpFile prints its failure; a scratch movie left is replaced by the next recording
    (void)shell::deleteTmpFile();
    checkProjectAndScene();
    // The service receives the very row that m_currentMetaData holds, not a clone.
    if (m_services.locationManager)
        if (auto location = m_services.locationManager())
            location->setMetaData(m_currentMetaData);
    emptyMediaTrash(mediaTrashKeepsSeconds);
    checkCloudFolder();
    watchCloudFolder();
}

std::string GalleryHandler::lensManufacturerDescription() const
{
    // Empty until firstLoad or updateCurrentMetadata has set the live row.
    return m_currentMetaData ? m_currentMetaData->lensManufacturerDescription() : std::string();
}

// Queries.

std::vector<std::shared_ptr<PhotoMetadata>> GalleryHandler::allImages()
{
    // Archived shots are included. Others build on the newest-first order: lastImageRecorded takes
    // the front, and findDuplicates keeps the first shot it meets of each name.
    return castAll<PhotoMetadata>(fetchEntitiesRequest(EntityType::photoMetaData,
        store::Predicate::equal("currentSettings", false), { store::SortDescriptor::descendingBy("takenDate") }));
}

std::vector<std::shared_ptr<PhotoMetadata>> GalleryHandler::allRecentPictures()
{
    return castAll<PhotoMetadata>(fetchEntitiesRequest(EntityType::photoMetaData,
        store::Predicate::equal("currentSettings", false), { store::SortDescriptor::descendingBy("takenDate") }, 200));
}

std::vector<std::shared_ptr<SceneFolder>> GalleryHandler::allFolders()
{
    return castAll<SceneFolder>(fetchEntitiesRequest(EntityType::sceneFolder));
}

std::vector<std::shared_ptr<PhotoMetadata>> GalleryHandler::allUnArchivedImages()
{
    auto shots = allImages();
    // Filtered after the fetch, which keeps the order, so the listing of all projects stays newest
    // first.
    std::erase_if(shots, [](const auto& shot) { return shot->archived(); });
    return shots;
}

std::vector<std::shared_ptr<PhotoMetadata>> GalleryHandler::allArchivedImages()
{
    auto shots = allImages();
    std::erase_if(shots, [](const auto& shot) { return !shot->archived(); });
    return shots;
}

std::vector<std::shared_ptr<PhotoMetadata>> GalleryHandler::imagesWithNoFolders()
{
    // Archived shots without a scene are left out.
    auto shots = allUnArchivedImages();
    std::erase_if(shots, [](const auto& shot) { return shot->folder() != nullptr; });
    return shots;
}

std::vector<std::shared_ptr<PhotoMetadata>> GalleryHandler::imagesFromCurrentFolder()
{
    auto folder = currentFolder();
    return folder ? folder->imagesInOrder() : std::vector<std::shared_ptr<PhotoMetadata>> {};
}

std::vector<std::shared_ptr<PhotoMetadata>> GalleryHandler::mostRecentPictures()
{
    auto folder = currentFolder();
    // Replaces the shared list as well as returning it, but leaves the listing's type alone, so
    // the next refreshData goes back to the listing of that type.
    m_galleryData = folder ? folder->imagesInDateOrder() : std::vector<std::shared_ptr<PhotoMetadata>> {};
    return m_galleryData;
}

std::shared_ptr<PhotoMetadata> GalleryHandler::fetchMetadaForId(const std::string& id)
{
    // Fetches all shots and compares them one by one; the live settings row is not among them, so
    // its id gives null.
    for (auto& shot : allImages())
        if (shot->id() == id)
            return shot;
    return nullptr;
}

std::shared_ptr<PhotoMetadata> GalleryHandler::lastImageRecorded()
{
    auto shots = allImages();
    return shots.empty() ? nullptr : shots.front();
}

// The live shot settings.

std::shared_ptr<PhotoMetadata> GalleryHandler::fetchCurrentSettings()
{
    // Sees to it that one live row is left: it makes one with default values when there is none,
    // and removes extra rows without touching their media. It does not set m_currentMetaData; its
    // callers do.
    ORV_ASSERT_MAIN_THREAD();
    auto rows = castAll<PhotoMetadata>(
        fetchEntitiesRequest(EntityType::photoMetaData, store::Predicate::equal("currentSettings", true)));
    if (rows.empty())
        return createDefaultSettings();
    for (std::size_t i = 1; i < rows.size(); ++i)
        rows[i]->deleteThisItemButLeaveMedia();
    return rows.front();
}

std::shared_ptr<PhotoMetadata> GalleryHandler::newMetaData()
{
    return std::dynamic_pointer_cast<PhotoMetadata>(returnNewObjectOfType(EntityType::photoMetaData));
}

std::shared_ptr<PhotoMetadata> GalleryHandler::createDefaultSettings()
{
    auto row = newMetaData();
    row->setDefaultValues();
    (void)row->save(); // discard: a failed save is told to the user by its store
    return row;
}

void GalleryHandler::updateCurrentMetadata()
{
    // The refresh runs later on the main queue, and the handler may be gone by then; the weak
    // pointer keeps the queue from prolonging its life.
    mainThread([weak = weak_from_this()] {
        auto handler = weak.lock();
        if (!handler)
            return;
        // The refresh can be asked for before firstLoad has fetched the row.
        if (!handler->m_currentMetaData)
            handler->m_currentMetaData = handler->fetchCurrentSettings();
        auto& row = *handler->m_currentMetaData;
        auto package = handler->m_services.cameraPackage ? handler->m_services.cameraPackage() : nullptr;
        // Without a camera package, the titles and angles already in the row stay.
        if (package) {
            row.setCameraTitle(package->cameraFullTitle());
            if (auto bag = package->lensBag()) {
                if (auto collection = bag->lensCollection())
                    row.setLensTitle(collection->lensSeries());
                row.setLensMM(bag->lensMMString());
            }
            row.setAngleOfView(package->currentHFOV());
            row.setAspectRatio(package->sensorAspectRatio());
        }
        if (handler->m_services.locationManager)
            if (auto location = handler->m_services.locationManager()) {
                row.setLongitude(location->longitude());
                row.setLatitude(location->latitude());
            }
        (void)row.save(); // discard: a failed save is told to the user by its store
    });
}

std::shared_ptr<PhotoMetadata> GalleryHandler::metaDataClone(const PhotoMetadata& source)
{
    auto clone = newMetaData();
    // Goes by the entity's own description, so an attribute added to the model is copied with no
    // change here. Null values are skipped, which leaves whatever the new row started with.
    for (const auto& attribute : source.entity().attributes()) {
        auto value = source.value(attribute.name);
        if (!value.isNull())
            clone->setValue(attribute.name, value);
    }
    // To-one links are shared with the source; to-many links are not copied.
    for (const auto& relationship : source.entity().relationships())
        if (relationship.kind == store::RelationshipKind::toOne)
            if (auto target = source.relatedObject(relationship.name))
                clone->setRelatedObject(relationship.name, target);
    // The source is often the live row. If its flag came along, the clone would count as a second
    // live row: allImages would miss it, and fetchCurrentSettings could remove it as an extra.
    clone->setFolderName("");
    clone->setCurrentSettings(false);
    if (auto origin = source.source())
        clone->setSource(*origin);
    return clone;
}

std::shared_ptr<PhotoMetadata> GalleryHandler::saveMetadata(const PhotoMetadata& source, const std::string& /*name*/)
{
    ORV_ASSERT_MAIN_THREAD();
    auto clone = metaDataClone(source);
    auto folder = currentFolder();
    clone->setFolder(folder);
    clone->updateIDs();
    (void)clone->save(); // discard: a failed save is told to the user by its store
    // Without a current scene the folder name stays empty, as metaDataClone left it.
    if (folder)
        clone->setFolderName(folder->fullFolderTitle());
    clone->makeLastInFolder();
    // Comes last, so the property list is made after the folder name and the place in the scene
    // are set. A failed write is told, and the clone is returned all the same.
    tellIfNotWritten(clone->saveAsPlist());
    return clone;
}

// The project-tree backup.

void GalleryHandler::saveBackUpProjectsAndFolders()
{
    // Writes the tree of projects and scenes as JSON into the media folder in use, beside the
    // property lists, so both are at hand when the store has to be rebuilt.
    ORV_ASSERT_MAIN_THREAD();
    std::vector<ProjectTitle> records;
    for (auto& project : returnAllProjects())
        records.emplace_back(*project);
    auto url = shell::getCurrentFolderPath() / "folderStructure.json";
    // While the media folder holds shots the store lacks, the store was lost or is still filling: the tree of the
    // earlier backup is what their recovery needs, so its projects and scenes stay in the file beside the store's.
    if (pf::fileExists(url) && shotsMissingFromStore()) {
        if (auto earlier = decodeJson(url))
            records = mergedBackup(std::move(records), *earlier);
    }
    auto text = AllProjects(std::move(records)).encoded();
    // The new tree replaces the old in one rename, so a failed write keeps the earlier backup.
    auto written = pf::writeFileAtomically(url, std::string_view(text));
    if (written.isError())
        pf::console(fmt::format("failure to save projects: {}", written.error().message));
    else if (shell::isCloudEnabled() && shell::GlobalSettingsiCloud::saveBackupToLocal().get())
        // discard: a stale local copy of the folders is written over at their next save
        (void)shell::deletefile(shell::localPathForItem("folderStructure.json"));
    // Runs whether or not the backup was written, and does nothing once the one-time rewrite is
    // finished or while it is under way.
    updatePlists();
}

void GalleryHandler::afterFirstPicture()
{
    saveBackUpProjectsAndFolders();
}

bool GalleryHandler::shotsMissingFromStore()
{
    auto names = pf::listDirectory(shell::getCurrentFolderPath());
    // A folder that cannot be listed counts as nothing missing, so no merge takes place.
    if (names.isError())
        return false;
    std::size_t lists = 0;
    for (const auto& name : names.value())
        lists += std::filesystem::path(name).extension() == ".plist";
    // Compares numbers only, not names: 120 property lists against 80 shots means shots are
    // missing, 80 against 80 does not. The live settings row is kept out of the count.
    return countEntitiesRequest(EntityType::photoMetaData, store::Predicate::equal("currentSettings", false)) < lists;
}

// The store's records win, and the earlier backup only adds what they lack, by id. With P1 holding
// S1 in the store, and P1 holding S1 and S2 plus P2 holding S3 in the backup, the result is P1
// with S1 and S2, then P2 with S3. A title changed in the store is therefore kept.
std::vector<ProjectTitle> GalleryHandler::mergedBackup(std::vector<ProjectTitle> records, const AllProjects& earlier)
{
    for (const auto& project : earlier.projectTitles) {
        auto same
            = std::find_if(records.begin(), records.end(), [&](const auto& record) { return record.id == project.id; });
        if (same == records.end()) {
            records.push_back(project);
            continue;
        }
        for (const auto& scene : project.scenes) {
            bool known = std::any_of(
                same->scenes.begin(), same->scenes.end(), [&](const auto& record) { return record.id == scene.id; });
            if (!known)
                same->scenes.push_back(scene);
        }
    }
    return records;
}

// An unreadable file and a malformed one both give none, after a line on the console, so callers
// need only one check.
std::optional<AllProjects> GalleryHandler::decodeJson(const std::filesystem::path& url)
{
    auto text = pf::readTextFile(url);
    if (text.isError()) {
        pf::console("contents cpoild not be loaded");
        return std::nullopt;
    }
    auto decoded = AllProjects::decode(text.value());
    if (decoded.isError()) {
        pf::console(fmt::format("contents cpoild not be loaded: {}", decoded.error().message));
        return std::nullopt;
    }
    return std::move(decoded.value());
}

// The counterpart of the backup: it only adds rows. A project or scene whose id the store already
// has is not updated from the file.
void GalleryHandler::loadupProjectsAndScenes()
{
    ORV_ASSERT_MAIN_THREAD();
    auto url = shell::getCurrentFolderPath() / "folderStructure.json";
    auto existingProjects = returnAllProjects();
    auto existingScenes = allFolders();
    auto backup = decodeJson(url);
    if (!backup)
        return;
    for (const auto& entry : backup->projectTitles) {
        std::shared_ptr<ProjectFolder> project;
        for (auto& candidate : existingProjects)
            if (candidate->theID() == entry.id) {
                project = candidate;
                break;
            }
        if (!project) {
            project = std::dynamic_pointer_cast<ProjectFolder>(returnNewObjectOfType(EntityType::projectFolder));
            project->update(entry);
            pf::console("made new proect");
        }
        for (const auto& sceneEntry : entry.scenes) {
            bool exists = std::any_of(existingScenes.begin(), existingScenes.end(),
                [&](const auto& scene) { return scene->theID() == sceneEntry.id; });
            // A scene the store has stays where it is, even when the backup lists it under another
            // project.
            if (exists)
                continue;
            auto scene = newScene();
            scene->update(sceneEntry);
            scene->setProject(project);
            pf::console("need to make scene");
        }
        (void)orv::save(*project); // discard: a failed save is told to the user by its store
    }
}

namespace {

// The shots a turn of the rewrite of records takes.
constexpr std::size_t plistsRewrittenATurn = 100;

}

// Lists the shots still to be rewritten and starts the first batch; rewriteNextPlists carries on
// from there over later turns of the main queue.
void GalleryHandler::updatePlists()
{
    ORV_ASSERT_MAIN_THREAD();
    if (shell::GlobalSettingsiCloud::updatedPlists().get() || m_rewritingPlists)
        return;
    // Those an earlier run rewrote before it ended are passed by.
    const std::string through = shell::GlobalSettingsiCloud::updatedPlistsThrough().get();
    std::vector<std::pair<std::string, std::shared_ptr<PhotoMetadata>>> named;
    for (auto& shot : allImages())
        if (auto name = shot->plistName(); through.empty() || name > through)
            named.emplace_back(std::move(name), std::move(shot));
    // Progress is kept as a name, so the shots must go in name order: everything up to the marker
    // is done, everything after it is not.
    std::stable_sort(
        named.begin(), named.end(), [](const auto& one, const auto& other) { return one.first < other.first; });
    m_plistsToRewrite.clear();
    for (auto& [name, shot] : named)
        m_plistsToRewrite.push_back(std::move(shot));
    m_nextPlistToRewrite = 0;
    // Stays set across the turns between batches. Another backup in the meantime calls
    // updatePlists again, and without this it would rebuild the list in the middle of the rewrite.
    m_rewritingPlists = true;
    rewriteNextPlists();
}

// Does one batch and queues the next. With 250 shots of different names the batches end after 100,
// 200 and 250, and a fourth call finds nothing left and finishes. If shots 100 and 101 share a
// name, the first batch runs to 101.
void GalleryHandler::rewriteNextPlists()
{
    ORV_ASSERT_MAIN_THREAD();
    const auto& shots = m_plistsToRewrite;
    // Also true at once for an empty gallery. The finished flag takes over from the name marker,
    // which is cleared.
    if (m_nextPlistToRewrite >= shots.size()) {
        shell::GlobalSettingsiCloud::updatedPlists().set(true);
        shell::GlobalSettingsiCloud::updatedPlistsThrough().set(std::string());
        m_plistsToRewrite.clear();
        m_rewritingPlists = false;
        return;
    }
    // A batch never parts shots of one name: the marker says every shot up to its name is done.
    std::size_t end = std::min(shots.size(), m_nextPlistToRewrite + plistsRewrittenATurn);
    const std::string last = shots[end - 1]->plistName();
    while (end < shots.size() && shots[end]->plistName() == last)
        ++end;
    // The checks run in this order so that takeFolderIDs is called only on rows still in the
    // store; a shot for which it gives false is left out too.
    std::vector<std::shared_ptr<PhotoMetadata>> batch;
    for (std::size_t i = m_nextPlistToRewrite; i < end; ++i)
        // A shot deleted since the rewrite began keeps no record.
        if (shots[i]->context() && !shots[i]->isDeleted() && shots[i]->takeFolderIDs())
            batch.push_back(shots[i]);
    std::vector<pf::FileWrite> files;
    for (const auto& shot : batch) {
        auto made = shot->plistFiles();
        if (made.isError()) {
            // As a single rewrite prints it and goes on: this shot's record cannot be made, whenever it is tried.
            pf::console(made.error().message);
            continue;
        }
        for (auto& file : made.value())
            files.push_back(std::move(file));
    }
    // One save covers the whole batch, as its rows share the main context.
    if (!batch.empty())
        (void)batch.front()->save(); // discard: a failed save is told to the user by its store
    auto written = pf::writeFilesAtomically(files);
    if (written.isError()) {
        pf::console(fmt::format("The shots' records could not be rewritten: {}", written.error().message));
        tellIfNotWritten(written);
        // The marker has not moved, so a later start of the rewrite takes this batch again from
        // its beginning.
        m_plistsToRewrite.clear();
        m_rewritingPlists = false;
        return;
    }
    // Moved only once the files are written. Set any earlier, a run ending in between would leave
    // this batch's records old while the marker said they were done.
    shell::GlobalSettingsiCloud::updatedPlistsThrough().set(last);
    m_nextPlistToRewrite = end;
    // Queued rather than called directly, so other work on the main thread gets its turn between
    // batches. If the handler has gone, the marker lets a later run resume.
    mainThread([weak = weak_from_this()] {
        if (auto handler = weak.lock())
            handler->rewriteNextPlists();
    });
}

// Clean-up.

void GalleryHandler::findDuplicates()
{
    // Removes the duplicates, not merely finds them. Of shots with the same taken name the newest
    // keeps its row: for A, B and an older A, the last one's row goes. Media files stay, since the
    // shot that is kept may use them.
    ORV_ASSERT_MAIN_THREAD();
    std::set<std::string> seen;
    std::vector<std::shared_ptr<PhotoMetadata>> duplicates;
    for (auto& shot : allImages())
        if (!seen.insert(shot->takenName()).second)
            duplicates.push_back(shot);
    for (auto& shot : duplicates)
        shot->deleteThisItemButLeaveMedia();
}

// Merges the scenes of a project that share a title into the first of them in folder order. For
// Roof, untitled, Roof, untitled, the third scene's shots move to the first and the third is
// deleted, while both untitled scenes stay. Scenes of different projects are not merged.
void GalleryHandler::consolidateDuplicates()
{
    ORV_ASSERT_MAIN_THREAD();
    for (auto& project : returnAllProjects()) {
        auto scenes = project->foldersInOrder();
        std::vector<std::string> titles;
        for (auto& scene : scenes)
            if (std::find(titles.begin(), titles.end(), scene->title()) == titles.end())
                titles.push_back(scene->title());
        for (const auto& title : titles) {
            // Numbered scenes have no title; distinct numbered scenes are never merged into one another.
            if (title.empty())
                continue;
            std::vector<std::shared_ptr<SceneFolder>> same;
            for (auto& scene : scenes)
                if (scene->title() == title)
                    same.push_back(scene);
            for (std::size_t i = 1; i < same.size(); ++i) {
                // The shots move out before their scene is deleted, so that they no longer belong
                // to it when it goes.
                for (auto& shot : same[i]->photoMetadata())
                    shot->setFolder(same.front());
                pf::console(fmt::format("deleting this folder {}", same[i]->fullFolderTitle()));
                same[i]->deleteThisItem();
            }
        }
        (void)orv::save(*project); // discard: a failed save is told to the user by its store
    }
}

// Deletes the rows of all shots, projects and scenes, archived shots included. The live settings
// row is spared because allImages leaves it out, and the current-scene markers are not fetched
// here; the next checkProjectAndScene gives this machine's marker a scene again.
void GalleryHandler::deleteAllMetaData()
{
    ORV_ASSERT_MAIN_THREAD();
    for (auto& shot : allImages())
        deleteObject(shot);
    for (auto& project : returnAllProjects())
        deleteObject(project);
    for (auto& scene : allFolders())
        deleteObject(scene);
}

// Deals with scenes that belong to no project. The backup is built from the projects, so such a
// scene would be missing from it: an empty one is deleted, and one with shots goes to the default
// project, which is made only when first needed.
void GalleryHandler::tidyUpProjectFolders()
{
    ORV_ASSERT_MAIN_THREAD();
    for (auto& scene : allFolders()) {
        if (scene->project())
            continue;
        if (scene->images().empty())
            deleteObject(scene);
        else
            scene->setProject(fetchOrCreateProjectFolderWith(defaultProjectName));
    }
}

}
