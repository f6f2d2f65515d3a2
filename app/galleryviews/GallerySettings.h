#pragma once
// GallerySettings: the one observable state object of an opening of the gallery: layout, listing, batches of shots,
// current project and folder, selection, sheet flags, mirrored preferences, drag moves and the gallery actions.

#include "app/gallerydata/ExportImagesType.h"
#include "app/gallerydata/GalleryDataType.h"
#include "app/galleryviews/GalleryViewOption.h"
#include "app/shell/SettingWrappers.h"
#include "platform/core/Date.h"
#include "platform/core/NotificationCenter.h"
#include "platform/decl/Announced.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class FolderWatch;
class Timer;
}

namespace ui {
class NavigationController;
}

namespace orv {

class GalleryHandler;
class PhotoMetadata;
class ProjectFolder;
class SceneFolder;

/// Holds no store of its own: it reads shots, projects and folders from the gallery handler it was made with (the
/// shared model's one by default) and changes them only through it and through the rows. Every announced property
/// announces each assignment, an equal value included, and runs its change action after it; screens bind to them
/// with `decl::bind`. Without a handler the operations leave the gallery alone. Main thread only.
class GallerySettings : public decl::ObservableObject {
public:
    using Shots = std::vector<std::shared_ptr<PhotoMetadata>>;
    enum class MetadDataOptions { meta = 0, Location = 1 };
    static std::optional<MetadDataOptions> metadDataOptionsFromRawValue(std::int64_t);

    /// The most shots in one batch of the listing.
    static constexpr int batchLimit = 300;
    /// A shot taken closer to now than this opens the gallery on itself.
    static constexpr double recentShotSeconds = 180;
    /// Added to the order of each shot moved into a folder, so the moved shots follow the folder's own.
    static constexpr std::int64_t movedOrderOffset = 10000;
    static constexpr double deleteSelectionDelaySeconds = 0.1;
    static constexpr double archiveSelectionDelaySeconds = 0.5;
    static constexpr double moveTimerSeconds = 3;

    /// Reads the stored preferences, lists the gallery, loads the projects and applies the default layout. Synced
    /// preferences another machine changed are read again as they arrive, and records it sent re-list the gallery.
    static std::shared_ptr<GallerySettings> create(std::shared_ptr<GalleryHandler> handler = defaultHandler());
    static std::shared_ptr<GalleryHandler> defaultHandler();
    ~GallerySettings() override;

    const std::shared_ptr<GalleryHandler>& handler() const { return m_handler; }

    // View state, sheet flags and selection.
    /// Stores the layout in the synced "savedGridLayout".
    decl::Announced<GalleryViewOption> galleryViewOption { *this, GalleryViewOption::grid };
    decl::Announced<bool> sortOptions { *this, false };
    decl::Announced<Shots> selectedItems { *this, {} };
    decl::Announced<std::vector<std::shared_ptr<SceneFolder>>> allScenes { *this, {} };
    decl::Announced<ExportImagesType> exportImagesType { *this, ExportImagesType::selectedImages };
    const Shots& imagesForExport() const { return m_imagesForExport; }
    /// Resets the export kind to the selected shots and, for a list that is not empty, opens the export sheet.
    void setImagesForExport(Shots);
    /// Clears the selection on every assignment.
    decl::Announced<bool> selectable { *this, false };
    decl::Announced<bool> checkLocationAndDate { *this, false };
    /// The raw value of the folder kind; stored in "fvo" and reloads the folders.
    decl::Announced<std::int64_t> fvo;
    decl::Announced<bool> highRez;
    decl::Announced<MetadDataOptions> metaDataOption { *this, MetadDataOptions::meta };
    decl::Announced<bool> showAllImagesOptions { *this, false };
    decl::Announced<bool> showSceneSettings { *this, false };
    decl::Announced<bool> newProject { *this, false };
    decl::Announced<bool> newFolder { *this, false };
    decl::Announced<bool> addToFolder { *this, false };
    decl::Announced<bool> editScene { *this, false };
    decl::Announced<bool> editMetaDataMap { *this, false };
    /// Closing or opening outside the listings across folders also closes the all-projects choice.
    decl::Announced<bool> showFolders { *this, false };
    decl::Announced<bool> exportOptions { *this, false };
    decl::Announced<bool> showSpinner { *this, false };
    /// How far a long export is (0 to 1), shown with a bar and a way to stop it; none while nothing long runs.
    decl::Announced<std::optional<double>> exportProgress { *this, std::nullopt };
    /// The user asked the running export to stop.
    decl::Announced<bool> exportStopped { *this, false };
    decl::Announced<bool> showGallerySettings { *this, false };
    decl::Announced<bool> editLocation { *this, false };
    decl::Announced<bool> satellite { *this, true };
    decl::Announced<bool> mapSaved { *this, false };

    // Listing, project tree and mirrored preferences.
    decl::Announced<bool> showGalleryHelp { *this, false };
    /// The current batch of the listing, at most batchLimit shots.
    decl::Announced<Shots> galleryData { *this, {} };
    decl::Announced<std::shared_ptr<SceneFolder>> currentFolder { *this, nullptr };
    decl::Announced<std::shared_ptr<ProjectFolder>> currentProject { *this, nullptr };
    decl::Announced<std::shared_ptr<ProjectFolder>> projectToEdit { *this, nullptr };
    decl::Announced<std::shared_ptr<SceneFolder>> sceneToEdit { *this, nullptr };
    /// 0 satellite imagery on the gallery map, anything else the road map.
    decl::Announced<int> sateliteMap { *this, 0 };
    decl::Announced<int> numberVideos { *this, 0 };
    /// Counts the media files a sync engine delivered into the cloud folder while the gallery is open, so pictures
    /// that were on their way load again (their views take it as their identity).
    decl::Announced<int> mediaArrivals { *this, 0 };
    decl::Announced<int> numberImages { *this, 0 };
    decl::Announced<int> numberScenes { *this, 1 };
    decl::Announced<int> numberCustomScenes { *this, 1 };
    decl::Announced<std::string> sceneTitle { *this, {} };
    decl::Announced<bool> showAllProjects { *this, false };
    decl::Announced<int> numberColumns { *this, 4 };
    /// 0 the stored layout, 1 detail, 2 grid.
    decl::Announced<std::int64_t> lastGalleryView { *this, 0 };
    /// The raw value of WhereToSaveMedia.
    decl::Announced<std::int64_t> whereToSaveMedia { *this, 0 };
    decl::Announced<bool> saveBackupToLocal { *this, true };
    /// Photo mode (true) or video mode; every assignment re-lists from the first batch.
    decl::Announced<bool> showImages { *this, true };
    decl::Announced<bool> trimVideo { *this, false };
    /// The raw value of BurnMetadata.
    decl::Announced<std::int64_t> burnMetadata { *this, 0 };
    /// The raw value of PhotosImagesMetadata; a number that names none is not stored.
    decl::Announced<std::int64_t> burnMetadataPhotos { *this, 0 };
    decl::Announced<bool> recordSound { *this, false };
    decl::Announced<std::string> userName { *this, {} };
    decl::Announced<std::string> emailAddress { *this, {} };
    /// Every assignment hands the listing to the handler, re-lists and closes the project panel's choices.
    decl::Announced<GalleryDataType> galleryDataType { *this, GalleryDataType::sort };
    decl::Announced<int> currentBatch { *this, 0 };
    decl::Announced<int> totalNumberBatches { *this, 1 };
    const std::vector<Shots>& batchedData() const { return m_batchedData; }
    const std::optional<Shots>& tempSelection() const { return m_tempSelection; }

    // Projects, pager and the screen.
    decl::Announced<std::vector<std::shared_ptr<ProjectFolder>>> allProjects { *this, {} };
    /// The detail pager's page index; 0 is its first page.
    decl::Announced<int> page { *this, 0 };
    decl::Announced<std::shared_ptr<PhotoMetadata>> currentDetail { *this, nullptr };
    decl::Announced<bool> showFullScreen { *this, false };
    /// The navigation controller the gallery is shown on; null once it has gone. Held weakly: it holds the
    /// gallery's screen, and so this object.
    std::shared_ptr<ui::NavigationController> navigationController() const { return m_navigationController.lock(); }
    void setNavigationController(const std::shared_ptr<ui::NavigationController>& value)
    {
        m_navigationController = value;
    }
    decl::Announced<bool> inDragRange { *this, false };
    /// The moment the object was made.
    decl::Announced<pf::Date> exportDate;

    // Drag moves.
    /// Every assignment disarms the pending move timer; true arms a new one of moveTimerSeconds.
    decl::Announced<bool> fireTimer { *this, false };
    decl::Announced<bool> hasChangedLocation { *this, false };
    const std::shared_ptr<pf::Timer>& timer() const { return m_timer; }
    const Shots& itemsInLimbo() const { return m_itemsInLimbo; }
    const std::shared_ptr<PhotoMetadata>& currentMovingObject() const { return m_currentMovingObject; }
    /// The shot a drag starts on; the rest of the selection is held aside, out of galleryData, until the move ends.
    void setCurrentMovingObject(std::shared_ptr<PhotoMetadata>);
    /// Puts the held-aside shots back beside the dragged one, ends the move and stores the new sequence. The flag
    /// does not change what it does.
    void finishMove(bool success);

    /// The grid index at the top of the grid: where a listing puts it and where the grid reports it stands; may be
    /// negative for a listing of fewer than two shots. Not announced: only the grid reads it, as it is laid out, and
    /// the grid writes it as each row passes, which would otherwise update every view of the gallery. A listing that
    /// sets it announces its new shots, and so lays the grid out again.
    const std::optional<int>& scrollViewPosition() const { return m_scrollViewPosition; }
    void setScrollViewPosition(std::optional<int> index) { m_scrollViewPosition = index; }

    // Batching.
    /// Reloads the handler's listing, keeps the photos or the videos, cuts them into batches and shows the first.
    void filterGalleryData();
    /// Brings currentBatch into range and shows that batch.
    void updateCurrentBatch();
    void normaliseBatch();

    // Small operations.
    /// Applies the stored default gallery view.
    void updateCurrentLayout();
    /// "3 of 12": the pager's page plus one, of the listed shots.
    std::string shotOf() const;
    /// "4 Selected" in selection mode outside the paging layouts; else empty.
    std::string labelTitle() const;
    void toggleiCloud(bool isOn);
    void grabThumbnailsOfCurrentImages();

    // Gallery actions.
    /// Sorts the listing shown by the order (`date`, `sort`, `dateOrderDescending`): a listing that spans scenes
    /// stays the listing shown, its shots ordered anew; a scene's listing becomes that order's.
    void sortListing(GalleryDataType order);
    /// The order the listing shown is sorted by.
    GalleryDataType listingOrder() const;
    void updateProjectsList();
    void updateCurrentFolders();
    /// In the shot-sequence listing, stores each listed shot's position as its order.
    void updateOrders();
    void setToFirst();
    void jumpToThis(const std::shared_ptr<PhotoMetadata>& meta);
    void selectAll();
    void deselectAll();
    void removeSelected();
    void removeAllObjects(const Shots& selected);
    void removeCurrent();
    void moveSelectedTo(const std::shared_ptr<SceneFolder>& folder);
    /// The selection's rows and files go 0.1 seconds later, the current shot's at once.
    void deleteCurrentMedia(bool selected = false);
    /// The selection is archived and leaves its folder 0.5 seconds later; the current shot at once, keeping its
    /// folder. Archived shots are saved at once, so the archive survives a closed gallery.
    void archiveCurrentMedia(bool selected = false);
    void moveCurrentFolderTo(const std::shared_ptr<ProjectFolder>& project);
    void switchToCurrentFolder();
    void backToHome();
    void loadReferenceImage();
    /// Puts a title card before the current movie; the spinner shows until the card is joined. A still is left
    /// alone.
    void addBumperToVideo();
    /// Opens the sun-position app's page on the maker's web site; nothing while the site setting is no web address.
    void openAppStore();
    /// The sun-position app's page on the maker's web site; empty while the site setting is no web address, and
    /// then nothing offers to open it.
    static std::string sunAppPageAddress();
    /// The page's path on the maker's web site.
    static constexpr const char* sunAppPagePath = "/app%20Pages/BriselPro.php";
    /// Scheme and host of the maker's web site ("https://host"), a device setting, empty by default.
    static const shell::UserDefault<std::string>& makerWebSite();
    /// The environment setting that stands in for `makerWebSite` while that is empty.
    static constexpr const char* makerSiteSetting = "ORVANE_MAKER_SITE";

protected:
    explicit GallerySettings(std::shared_ptr<GalleryHandler>);

private:
    void connectChangeActions();
    void construct();
    void readSyncedPreferences();
    void takeImportedRecords();
    std::vector<std::shared_ptr<SceneFolder>> foldersOfCurrentProject() const;
    void armMoveTimer();

    std::shared_ptr<GalleryHandler> m_handler;
    pf::ObserverToken m_syncedSettingsChanged;
    pf::ObserverToken m_recordsImported;
    std::unique_ptr<pf::FolderWatch> m_mediaArrivals;
    Shots m_imagesForExport;
    std::optional<int> m_scrollViewPosition;
    std::vector<Shots> m_batchedData;
    /// The listing the handler gave the shots in at the last filtering. The handler is shared by every settings
    /// object (the gallery's, the options' gallery page), so it may list in another order than this one's.
    GalleryDataType m_listedType { GalleryDataType::sort };
    std::optional<Shots> m_tempSelection;
    std::weak_ptr<ui::NavigationController> m_navigationController;
    /// The run loop holds timers weakly, so the pending move timer lives here; it holds this object weakly.
    std::shared_ptr<pf::Timer> m_timer;
    Shots m_itemsInLimbo;
    std::shared_ptr<PhotoMetadata> m_currentMovingObject;
};

}
