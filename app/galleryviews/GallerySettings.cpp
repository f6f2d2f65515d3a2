/*
 * Holds the state behind the gallery: the listed shots, the one shown, the selection and the
 * user's preferences. Many values carry change actions that store a preference or read the listing
 * again, so a plain assignment can set off much work. filterGalleryData() takes the handler's
 * listing, keeps stills or movies and cuts them into batches; one batch becomes galleryData, on
 * which paging, selection, removal and drag moves work. updateOrders() then writes the positions
 * back to the shots. create() connects the actions before construct() loads the stored values.
 */
#include "app/galleryviews/GallerySettings.h"

#include "app/foundation/AppFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/SimpleEditReferenceViewController.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FolderWatch.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Timer.h"
#include "platform/store/Container.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orv {

namespace {

using Shots = GallerySettings::Shots;

/// Removes the first element that is the same shot; false when there is none.
bool removeFirst(Shots& list, const std::shared_ptr<PhotoMetadata>& shot)
{
    // Shared pointers compare by the object they point to, so another object describing the same
    // picture does not match.
    auto found = std::find(list.begin(), list.end(), shot);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

std::optional<std::size_t> indexOf(const Shots& list, const std::shared_ptr<PhotoMetadata>& shot)
{
    auto found = std::find(list.begin(), list.end(), shot);
    if (found == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - list.begin());
}

}

std::optional<GallerySettings::MetadDataOptions> GallerySettings::metadDataOptionsFromRawValue(std::int64_t raw)
{
    if (raw == 0)
        return MetadDataOptions::meta;
    if (raw == 1)
        return MetadDataOptions::Location;
    return std::nullopt;
}

std::shared_ptr<GalleryHandler> GallerySettings::defaultHandler()
{
    return GalleryHandler::fromModel();
}

std::shared_ptr<GallerySettings> GallerySettings::create(std::shared_ptr<GalleryHandler> handler)
{
    ORV_ASSERT_MAIN_THREAD();
    // The object needs a shared owner before anything else runs: the move timer and the delayed
    // work obtain weak references through shared_from_this().
    auto settings = std::shared_ptr<GallerySettings>(new GallerySettings(std::move(handler)));
    settings->connectChangeActions();
    settings->construct();
    std::weak_ptr<GallerySettings> weak = settings;
    auto& center = pf::NotificationCenter::defaultCenter();
    // The observers and the folder watch hold weak references, because a strong one stored inside
    // the object would keep it alive for good.
    settings->m_syncedSettingsChanged
        = center.addObserver(pf::KeyValueStore::didChangeExternallyNotification, [weak](const pf::Notification&) {
              if (auto self = weak.lock())
                  self->readSyncedPreferences();
          });
    settings->m_recordsImported
        = center.addObserver(store::Container::didImportChangesNotification, [weak](const pf::Notification&) {
              if (auto self = weak.lock())
                  self->takeImportedRecords();
          });
    if (shell::isCloudEnabled()) {
        // The folder is created before it is watched; when there is no documents folder or
        // creating it fails, no watch is set up and mediaArrivals is not raised from here.
        if (auto documents = shell::iCloudDocumentsURL(); documents && !pf::createDirectories(*documents).isError())
            settings->m_mediaArrivals = pf::FolderWatch::create(*documents, [weak](const std::string& name) {
                auto self = weak.lock();
                // Hidden names and those isDeliveryName() recognises are passed over. The counter
                // goes up by one for each report that remains, so it signals a change rather than
                // counting files.
                if (self && !name.empty() && name.front() != '.' && !shell::isDeliveryName(name))
                    self->mediaArrivals = *self->mediaArrivals + 1;
            });
    }
    return settings;
}

// fvo and highRez start from their stored values while no change action is connected yet, so these
// first values are not written back or acted on.
GallerySettings::GallerySettings(std::shared_ptr<GalleryHandler> handler)
    : fvo(*this, shell::GlobalSettingsiCloud::fvo().get())
    , highRez(*this, shell::GlobalSettingsiCloud::highRez().get())
    , exportDate(*this, pf::Date::now())
    , m_handler(std::move(handler))
{
}

// Releasing the object releases a pending move timer with it.
GallerySettings::~GallerySettings() = default;

void GallerySettings::connectChangeActions()
{
    using shell::GlobalSettingsiCloud;
    // Actions capture the bare object pointer, which suits them because they belong to values that
    // are members of this same object.
    galleryViewOption.didSet([this] { setGridLayout(*galleryViewOption); });
    // Entering and leaving selection mode both clear the selection, so a new round does not begin
    // with shots picked earlier.
    selectable.didSet([this] { deselectAll(); });
    // The new option is stored first, because updateCurrentFolders() reads the folder view setting
    // back from the store when it chooses which folders to list.
    fvo.didSet([this] {
        GlobalSettingsiCloud::fvo().set(*fvo);
        updateCurrentFolders();
    });
    highRez.didSet([this] { GlobalSettingsiCloud::highRez().set(*highRez); });
    showFolders.didSet([this] {
        if (!allImages(*galleryDataType))
            showAllProjects = false;
    });
    numberColumns.didSet([this] { shell::GlobalSettings::numberColumns().set(*numberColumns); });
    lastGalleryView.didSet([this] { GlobalSettingsiCloud::lastGalleryView().set(*lastGalleryView); });
    whereToSaveMedia.didSet([this] { GlobalSettingsiCloud::whereToSaveMedia().set(*whereToSaveMedia); });
    saveBackupToLocal.didSet([this] { GlobalSettingsiCloud::saveBackupToLocal().set(*saveBackupToLocal); });
    burnMetadata.didSet([this] { GlobalSettingsiCloud::burnMetadata().set(*burnMetadata); });
    burnMetadataPhotos.didSet([this] {
        // Only the three kinds are stored; another number has no kind to store.
        if (*burnMetadataPhotos >= 0 && *burnMetadataPhotos <= 2)
            GlobalSettingsiCloud::burnMetadataPhotos().set(
                static_cast<shell::PhotosImagesMetadata>(*burnMetadataPhotos));
    });
    recordSound.didSet([this] { GlobalSettingsiCloud::recordSound().set(*recordSound); });
    userName.didSet([this] { GlobalSettingsiCloud::userName().set(*userName); });
    emailAddress.didSet([this] { GlobalSettingsiCloud::emailAddress().set(*emailAddress); });
    showImages.didSet([this] {
        // Turning selection mode off clears the selection through its own action, so shots of the
        // kind being hidden do not stay selected.
        selectable = false;
        GlobalSettingsiCloud::showImagesInGallery().set(*showImages);
        filterGalleryData();
        // The detail and the page are set after filtering, since only then does galleryData hold
        // the new kind. The first shot is shown, or none when the list is empty.
        currentDetail = galleryData->empty() ? nullptr : galleryData->front();
        page = 0;
        updateOrders();
    });
    galleryDataType.didSet([this] {
        // The handler must know the type before filterGalleryData() runs, because that call reads
        // back both the listing and the type from the handler.
        if (m_handler)
            m_handler->setGalleryDataType(*galleryDataType);
        filterGalleryData();
        showAllImagesOptions = false;
        showAllProjects = false;
        showFolders = false;
    });
    fireTimer.didSet([this] { armMoveTimer(); });
}

void GallerySettings::construct()
{
    using shell::GlobalSettingsiCloud;
    // Set ahead of updateProjectsList() so that the listing built there already holds the stored
    // kind, stills or movies.
    showImages = GlobalSettingsiCloud::showImagesInGallery().get();
    updateProjectsList();
    whereToSaveMedia = GlobalSettingsiCloud::whereToSaveMedia().get();
    burnMetadata = GlobalSettingsiCloud::burnMetadata().get();
    burnMetadataPhotos = static_cast<std::int64_t>(GlobalSettingsiCloud::burnMetadataPhotos().get());
    recordSound = GlobalSettingsiCloud::recordSound().get();
    userName = GlobalSettingsiCloud::userName().get();
    emailAddress = GlobalSettingsiCloud::emailAddress().get();
    saveBackupToLocal = GlobalSettingsiCloud::saveBackupToLocal().get();
    highRez = GlobalSettingsiCloud::highRez().get();
    updateOrders();
    // Comes last because it picks a shot out of galleryData, which the steps above have filled,
    // and may still change the kind and the layout.
    setToFirst();
}

void GallerySettings::takeImportedRecords()
{
    ORV_ASSERT_MAIN_THREAD();
    // The listing and the project tree follow; the layout, the mode and the page the user is on stay.
    if (m_handler) {
        auto projects = m_handler->returnAllProjects();
        // The sort is stable, so projects with the same title keep the order in which the handler
        // returned them.
        std::stable_sort(
            projects.begin(), projects.end(), [](const auto& a, const auto& b) { return a->title() < b->title(); });
        allProjects = std::move(projects);
        allScenes = foldersOfCurrentProject();
    }
    filterGalleryData();
}

void GallerySettings::readSyncedPreferences()
{
    using shell::GlobalSettingsiCloud;
    // Only what changed is assigned, so the change actions do not write back what was just read.
    auto take = [](auto& announced, auto value) {
        if (*announced != value)
            announced = value;
    };
    // fvo, showImages and lastGalleryView are not taken over here, so a synced change does not
    // switch the folders, the kind or the layout being looked at.
    take(whereToSaveMedia, GlobalSettingsiCloud::whereToSaveMedia().get());
    take(burnMetadata, GlobalSettingsiCloud::burnMetadata().get());
    take(burnMetadataPhotos, static_cast<std::int64_t>(GlobalSettingsiCloud::burnMetadataPhotos().get()));
    take(recordSound, GlobalSettingsiCloud::recordSound().get());
    take(userName, GlobalSettingsiCloud::userName().get());
    take(emailAddress, GlobalSettingsiCloud::emailAddress().get());
    take(saveBackupToLocal, GlobalSettingsiCloud::saveBackupToLocal().get());
    take(highRez, GlobalSettingsiCloud::highRez().get());
}

void GallerySettings::setImagesForExport(Shots shots)
{
    ORV_ASSERT_MAIN_THREAD();
    m_imagesForExport = std::move(shots);
    exportImagesType = ExportImagesType::selectedImages;
    // An empty list still replaces the earlier one and the export type, but it does not open the
    // options.
    if (!m_imagesForExport.empty())
        exportOptions = true;
}

// Batching.

void GallerySettings::filterGalleryData()
{
    ORV_ASSERT_MAIN_THREAD();
    Shots listed;
    if (m_handler) {
        // The handler refreshes before its list is copied. The type is recorded along with the
        // list, so updateOrders() can tell in what order these shots were really read, even if
        // galleryDataType has changed since.
        m_handler->refreshData();
        listed = m_handler->galleryData();
        m_listedType = m_handler->galleryDataType();
    }
    auto kept = *showImages ? images(listed) : videos(listed);
    m_batchedData.clear();
    // The last batch may be shorter: if batchLimit were 100, 250 shots would give batches of 100,
    // 100 and 50. An empty list gives no batch at all.
    for (std::size_t start = 0; start < kept.size(); start += batchLimit) {
        auto end = std::min(start + batchLimit, kept.size());
        m_batchedData.emplace_back(
            kept.begin() + static_cast<std::ptrdiff_t>(start), kept.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // Both counts cover the whole listing, not just the kind shown or the current batch.
    numberImages = static_cast<int>(images(listed).size());
    numberVideos = static_cast<int>(videos(listed).size());
    totalNumberBatches = static_cast<int>(m_batchedData.size());
    // Batches have been rebuilt, so an earlier batch number no longer means the same shots; the
    // listing starts again at the first.
    currentBatch = 0;
    updateCurrentBatch();
    if (listingOrder() == GalleryDataType::dateOrderDescending)
        m_scrollViewPosition = 0;
    else
        m_scrollViewPosition = static_cast<int>(galleryData->size()) - 2;
    updateOrders();
}

void GallerySettings::updateCurrentBatch()
{
    ORV_ASSERT_MAIN_THREAD();
    // The number is brought into range before it is used as an index. With no batches it becomes
    // 0, which is why the empty case is tested separately below.
    normaliseBatch();
    if (m_batchedData.empty())
        galleryData = {};
    else
        galleryData = m_batchedData[static_cast<std::size_t>(*currentBatch)];
}

void GallerySettings::normaliseBatch()
{
    // The upper bound goes first and the lower one second. With 3 batches, 5 becomes 2; with none,
    // 0 becomes -1 and is then lifted back to 0. In the reverse order the result would stay at -1.
    currentBatch = std::min(*currentBatch, *totalNumberBatches - 1);
    currentBatch = std::max(0, *currentBatch);
}

// Small operations.

void GallerySettings::updateCurrentLayout()
{
    ORV_ASSERT_MAIN_THREAD();
    // The stored number picks the layout: 0 the one gridLayout() gives, 1 the detail and 2 the
    // plain grid. Another number leaves the layout as it was.
    lastGalleryView = shell::GlobalSettingsiCloud::lastGalleryView().get();
    if (*lastGalleryView == 0)
        galleryViewOption = gridLayout();
    if (*lastGalleryView == 2)
        galleryViewOption = GalleryViewOption::grid;
    if (*lastGalleryView == 1)
        galleryViewOption = GalleryViewOption::detail;
}

std::string GallerySettings::shotOf() const
{
    // The page counts from zero and the text from one: page 2 in a batch of 40 reads "3 of 40".
    // The total is that of the current batch, not of the whole listing.
    return std::to_string(*page + 1) + " of " + std::to_string(galleryData->size());
}

std::string GallerySettings::labelTitle() const
{
    // Only the grid layouts show a count, and only in selection mode; otherwise the title is
    // empty.
    auto layout = *galleryViewOption;
    if (layout != GalleryViewOption::detail && layout != GalleryViewOption::metaData && *selectable)
        return std::to_string(selectedItems->size()) + " Selected";
    return {};
}

void GallerySettings::toggleiCloud(bool)
{
}

void GallerySettings::grabThumbnailsOfCurrentImages()
{
}

// Folders and projects.

std::vector<std::shared_ptr<SceneFolder>> GallerySettings::foldersOfCurrentProject() const
{
    std::vector<std::shared_ptr<SceneFolder>> folders;
    auto project = m_handler ? m_handler->currentProject() : nullptr;
    if (!project)
        return folders;
    bool custom = shell::GlobalSettingsiCloud::folderViewOption().get() == shell::FolderViewOption::customFolders;
    for (auto& folder : project->foldersInOrder()) {
        // With custom folders on, only folders that are not scenes pass; with it off, only scenes
        // do. The project's own folder order is kept.
        if (folder->isScene() != custom)
            folders.push_back(folder);
    }
    return folders;
}

void GallerySettings::updateProjectsList()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_handler) {
        // Without a handler this empties the listing and still restores the stored layout.
        filterGalleryData();
        updateCurrentLayout();
        return;
    }
    auto projects = m_handler->returnAllProjects();
    std::stable_sort(
        projects.begin(), projects.end(), [](const auto& a, const auto& b) { return a->title() < b->title(); });
    allProjects = std::move(projects);
    // The handler checks its project and scene before the folders are read, since that list is
    // taken from its current project.
    m_handler->checkProjectAndScene();
    allScenes = foldersOfCurrentProject();
    updateCurrentFolders();
    // The type is set on the handler directly, so the change action of galleryDataType does not
    // run; the filterGalleryData() call below reads the list in the new order.
    m_handler->setGalleryDataType(GalleryDataType::sort);
    m_handler->saveBackUpProjectsAndFolders();
    filterGalleryData();
    updateCurrentLayout();
}

void GallerySettings::sortListing(GalleryDataType order)
{
    ORV_ASSERT_MAIN_THREAD();
    // A list spanning all images keeps its type and only has its order changed inside the handler.
    // For a single folder the order is itself the type, and assigning it makes the change action
    // read the list again.
    if (!allImages(*galleryDataType) || !m_handler) {
        galleryDataType = order;
        return;
    }
    m_handler->sortListing(order);
    filterGalleryData();
}

GalleryDataType GallerySettings::listingOrder() const
{
    if (allImages(*galleryDataType))
        return m_handler ? m_handler->spanningOrder() : GalleryDataType::date;
    return *galleryDataType;
}

void GallerySettings::updateCurrentFolders()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_handler && m_handler->currentProject())
        allScenes = foldersOfCurrentProject();
    currentFolder = m_handler ? m_handler->currentFolder() : nullptr;
    currentProject = m_handler ? m_handler->currentProject() : nullptr;
    // Choosing a folder ends a listing that spans all images and returns to the folder's stored
    // order.
    if (allImages(*galleryDataType))
        galleryDataType = GalleryDataType::sort;
    filterGalleryData();
    projectToEdit = nullptr;
    if (*currentFolder)
        sceneTitle = (*currentFolder)->fullFolderTitle();
}

void GallerySettings::switchToCurrentFolder()
{
    ORV_ASSERT_MAIN_THREAD();
    using shell::FolderViewOption;
    // The view option is made to match the kind of the current folder, so that
    // foldersOfCurrentProject() includes that kind. Assigning fvo afterwards refreshes the folders
    // through its action.
    if (auto folder = m_handler ? m_handler->currentFolder() : nullptr)
        shell::GlobalSettingsiCloud::folderViewOption().set(
            folder->isScene() ? FolderViewOption::sceneFolders : FolderViewOption::customFolders);
    fvo = shell::GlobalSettingsiCloud::fvo().get();
}

void GallerySettings::moveCurrentFolderTo(const std::shared_ptr<ProjectFolder>& project)
{
    ORV_ASSERT_MAIN_THREAD();
    // A copy of the pointer is kept, as sceneToEdit is cleared before the project list is rebuilt.
    auto folder = *sceneToEdit;
    if (!folder || !project)
        return;
    folder->setProject(project);
    (void)orv::save(*folder); // discard: a failed save is told to the user by its store
    sceneToEdit = nullptr;
    updateProjectsList();
}

// Order of the listing.

void GallerySettings::updateOrders()
{
    ORV_ASSERT_MAIN_THREAD();
    // Only a list in the stored order is numbered again: a list in date order would store that order instead.
    if (*galleryDataType != GalleryDataType::sort || m_listedType != GalleryDataType::sort)
        return;
    // A later batch continues the numbers of the batches before it, so renumbering it never gives two shots of
    // the folder one place.
    auto first = static_cast<std::int64_t>(*currentBatch) * batchLimit;
    // If the second batch is showing, currentBatch is 1 and its shots are numbered batchLimit,
    // batchLimit + 1 and so on.
    const auto& shots = *galleryData;
    for (std::size_t i = 0; i < shots.size(); ++i)
        shots[i]->updateOrder(first + static_cast<std::int64_t>(i));
    // The shots were changed through their pointers, leaving the list itself as it was; the empty
    // edit makes the list announce itself.
    galleryData.modify([](Shots&) {});
}

// Showing one shot.

void GallerySettings::jumpToThis(const std::shared_ptr<PhotoMetadata>& meta)
{
    ORV_ASSERT_MAIN_THREAD();
    // Only the current batch is searched. A shot outside it changes neither the page nor the
    // detail.
    auto index = indexOf(*galleryData, meta);
    if (!index)
        return;
    page = static_cast<int>(*index);
    currentDetail = meta;
}

void GallerySettings::setToFirst()
{
    ORV_ASSERT_MAIN_THREAD();
    if (galleryData->empty())
        return;
    if (m_handler && !m_handler->galleryData().empty()) {
        auto last = m_handler->galleryData().back();
        // The absolute value lets a shot dated slightly ahead of the clock count as recent too.
        if (std::abs(last->dateTaken().timeIntervalSince(pf::Date::now())) < recentShotSeconds) {
            // The kind is set before the jump, because its change action filters again and resets
            // both detail and page; done afterwards it would undo the jump.
            showImages = !last->recordMovies();
            galleryViewOption = GalleryViewOption::detail;
            jumpToThis(last);
            return;
        }
    }
    currentDetail = galleryData->front();
    page = 0;
}

// Selection.

void GallerySettings::selectAll()
{
    ORV_ASSERT_MAIN_THREAD();
    // Takes the current batch only; shots in other batches are not selected.
    selectedItems = *galleryData;
}

void GallerySettings::deselectAll()
{
    ORV_ASSERT_MAIN_THREAD();
    selectedItems = {};
    addToFolder = false;
}

void GallerySettings::removeAllObjects(const Shots& selected)
{
    ORV_ASSERT_MAIN_THREAD();
    // All removals happen in a single edit of the shown list. m_batchedData holds its own copy and
    // is not touched until the next filtering.
    galleryData.modify([&](Shots& list) {
        for (auto& shot : selected)
            removeFirst(list, shot);
    });
}

void GallerySettings::removeSelected()
{
    ORV_ASSERT_MAIN_THREAD();
    // The selection is copied before deselectAll() empties it. The records themselves stay; only
    // the listing and its numbering change here.
    auto selected = *selectedItems;
    removeAllObjects(selected);
    deselectAll();
    updateOrders();
}

void GallerySettings::removeCurrent()
{
    ORV_ASSERT_MAIN_THREAD();
    auto current = *currentDetail;
    auto index = current ? indexOf(*galleryData, current) : std::nullopt;
    if (!index)
        return;
    galleryData.modify([&](Shots& list) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index)); });
    updateOrders();
    const auto& list = *galleryData;
    // The next shot slides into the freed place: removing B from A, B, C shows C, removing C shows
    // B, and removing the only shot shows none.
    if (*index < list.size())
        currentDetail = list[*index];
    else if (!list.empty())
        currentDetail = list.back();
    else
        currentDetail = nullptr;
}

// Moving, deleting and archiving.

void GallerySettings::moveSelectedTo(const std::shared_ptr<SceneFolder>& folder)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!folder)
        return;
    for (auto& shot : *selectedItems) {
        // Each shot gets the same offset, so the moved shots keep their order among themselves
        // when fixImageOrders() runs, once all of them are in the folder.
        shot->setFolderOrder(shot->folderOrder() + movedOrderOffset);
        shot->setArchived(false);
        shot->setFolder(folder);
    }
    folder->fixImageOrders();
    addToFolder = false;
}

void GallerySettings::deleteCurrentMedia(bool selected)
{
    ORV_ASSERT_MAIN_THREAD();
    if (selected) {
        // Copied first, since removeSelected() clears the selection. The shots leave the screen at
        // once and are deleted after the delay.
        auto shots = *selectedItems;
        removeSelected();
        // The shots are held by the closure, so they go even when the gallery has closed in between.
        delay(deleteSelectionDelaySeconds, [shots] {
            // A shot may have been deleted elsewhere during the delay, so each is checked again
            // just before the call.
            for (auto& shot : shots) {
                if (!shot->isDeleted())
                    shot->deleteThisItem();
            }
        });
        return;
    }
    // Held here because removeCurrent() moves currentDetail on to a neighbouring shot.
    auto shot = *currentDetail;
    if (!shot)
        return;
    removeCurrent();
    if (!shot->isDeleted())
        shot->deleteThisItem();
    filterGalleryData();
}

void GallerySettings::archiveCurrentMedia(bool selected)
{
    ORV_ASSERT_MAIN_THREAD();
    if (selected) {
        auto shots = *selectedItems;
        removeSelected();
        // The shots are held strongly and this object weakly: archiving goes ahead after the
        // gallery has closed, and only the new listing is then left out.
        std::weak_ptr<GallerySettings> weak = std::static_pointer_cast<GallerySettings>(shared_from_this());
        delay(archiveSelectionDelaySeconds, [weak, shots] {
            for (auto& shot : shots) {
                if (shot->isDeleted())
                    continue;
                shot->setArchived(true);
                shot->setFolder(nullptr);
                (void)shot->save(); // discard: a failed save is told to the user by its store
            }
            if (auto settings = weak.lock())
                settings->filterGalleryData();
        });
        return;
    }
    if (auto shot = *currentDetail) {
        removeCurrent();
        shot->setArchived(true);
        (void)shot->save(); // discard: a failed save is told to the user by its store
    }
    filterGalleryData();
}

// Screens on one shot and leaving.

void GallerySettings::backToHome()
{
    ORV_ASSERT_MAIN_THREAD();
    if (auto navigation = m_navigationController.lock())
        navigation->popViewController(true);
}

void GallerySettings::loadReferenceImage()
{
    ORV_ASSERT_MAIN_THREAD();
    auto shot = *currentDetail;
    if (!shot)
        return;
    auto screen = SimpleEditReferenceViewController::create(shot);
    if (auto navigation = m_navigationController.lock())
        navigation->pushViewController(screen, true);
}

void GallerySettings::addBumperToVideo()
{
    ORV_ASSERT_MAIN_THREAD();
    auto shot = *currentDetail;
    // A still has no movie to put a card before; the spinner would never be turned off.
    if (!shot || !shot->recordMovies())
        return;
    showSpinner = true;
    std::weak_ptr<GallerySettings> weak = std::static_pointer_cast<GallerySettings>(shared_from_this());
    auto handler = m_handler;
    // The work is queued so that this call returns with the spinner already switched on.
    pf::DispatchQueue::main().async([weak, handler, shot] {
        // Ends both paths, with and without a handler, so the spinner goes off either way. The
        // handler is held strongly and updates the duration even if this object has gone.
        auto finished = [weak, handler, shot] {
            if (auto settings = weak.lock()) {
                settings->filterGalleryData();
                settings->showSpinner = false;
            }
            if (handler)
                handler->updateDuration(shot);
        };
        if (!handler) {
            finished();
            return;
        }
        // The title card is joined before the movie the handler is pointed at: this shot's movie file.
        handler->setCurrentURL(shot->moviePath());
        handler->addVideoBumper(shot, finished);
    });
}

const shell::UserDefault<std::string>& GallerySettings::makerWebSite()
{
    static const shell::UserDefault<std::string> setting("makerWebSite", "");
    return setting;
}

std::string GallerySettings::sunAppPageAddress()
{
    // The stored setting wins; the environment variable is read only when the stored text is
    // empty.
    auto site = makerWebSite().get();
    if (site.empty())
        if (const char* fallback = std::getenv(makerSiteSetting))
            site = fallback;
    // Trailing slashes go before the path is appended. A scheme with nothing after it loses its
    // slashes too and then fails the prefix test below.
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    bool web = site.starts_with("https://") || site.starts_with("http://");
    bool hasHost = web && site.find("://") + 3 < site.size();
    // An address without a host or with white space in it gives an empty result, which
    // openAppStore() reports as not configured.
    if (!hasHost || site.find_first_of(" \t\r\n") != std::string::npos)
        return "";
    return site + sunAppPagePath;
}

void GallerySettings::openAppStore()
{
    ORV_ASSERT_MAIN_THREAD();
    auto page = sunAppPageAddress();
    if (page.empty()) {
        orv::tellNotConfigured("The sun-position app's page", makerSiteSetting);
        return;
    }
    ui::Application::shared().openURL(page, [](bool) {});
}

// Drag moves.

void GallerySettings::setCurrentMovingObject(std::shared_ptr<PhotoMetadata> shot)
{
    ORV_ASSERT_MAIN_THREAD();
    m_currentMovingObject = std::move(shot);
    if (selectedItems->empty() || !m_currentMovingObject)
        return;
    // The other selected shots leave the list while one is dragged. With A, B, C, D listed, A and
    // C selected and C dragged, A is held aside and B, C, D remain.
    m_itemsInLimbo = *selectedItems;
    removeFirst(m_itemsInLimbo, m_currentMovingObject);
    galleryData.modify([&](Shots& list) {
        for (auto& held : m_itemsInLimbo)
            removeFirst(list, held);
    });
}

void GallerySettings::armMoveTimer()
{
    // Each assignment of fireTimer cancels the pending timer first, so setting true again restarts
    // the wait and setting false only cancels it.
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    if (!*fireTimer)
        return;
    std::weak_ptr<GallerySettings> weak = std::static_pointer_cast<GallerySettings>(shared_from_this());
    m_timer = pf::Timer::scheduled(moveTimerSeconds, pf::Timer::Repeats::no, [weak](pf::Timer&) {
        if (auto settings = weak.lock()) {
            settings->finishMove(true);
            // The timer is let go after its handler has returned.
            pf::DispatchQueue::main().async([spent = std::move(settings->m_timer)] {});
        }
    });
}

void GallerySettings::finishMove(bool)
{
    ORV_ASSERT_MAIN_THREAD();
    // With nothing held aside the list is already in its final order, and only the clean-up and
    // renumbering below are needed.
    if (!m_itemsInLimbo.empty() && m_currentMovingObject) {
        auto position = indexOf(*galleryData, m_currentMovingObject);
        if (!position) {
            pf::console("fail");
        } else {
            auto group = m_itemsInLimbo;
            group.push_back(m_currentMovingObject);
            // The group is sorted by the numbers from before the drag, so this must happen before
            // updateOrders() replaces them.
            std::stable_sort(group.begin(), group.end(),
                [](const auto& a, const auto& b) { return a->folderOrder() < b->folderOrder(); });
            galleryData.modify([&](Shots& list) {
                // Only the shot at this position is removed, so the index still fits. If C was
                // dropped last in B, D, C with A held aside, position 2 gives B, D, A, C.
                removeFirst(list, m_currentMovingObject);
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(*position), group.begin(), group.end());
            });
        }
    }
    hasChangedLocation = false;
    m_itemsInLimbo.clear();
    m_currentMovingObject = nullptr;
    // Runs last, so the stored numbers follow the order in which the group was put back.
    updateOrders();
}

}
