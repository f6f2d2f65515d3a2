#pragma once
// GalleryHandler: the owner of the gallery's rows and files: the live shot settings, the current project and
// scene, the listings, saving stills and movies, the project-tree backup, recovery, zip import and media folders.

#include "app/cameradata/CoreDataService.h"
#include "app/gallerydata/GalleryDataType.h"
#include "app/shell/Model.h"
#include "app/shell/SettingsEnumerations.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "platform/location/Coordinate.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pf {
class DispatchQueue;
}

namespace orv {

class CloudManager;
class CurrentCameraPackage;
class CurrentScene;
enum class ExportType;
class GalleryCoreDataManager;
class LocationAndDirection;
class PhotoAlbum;
struct PictureFacts;
class PhotoMetadata;
class ProjectFolder;
class SceneFolder;
struct AllProjects;
struct ProjectTitle;

/// Width in points of every thumbnail file.
inline constexpr double thumbnailWidth = 340;
inline constexpr const char* defaultSceneName = "My Scene";
inline constexpr const char* defaultProjectName = "My Project";
/// The posted name when a picture file cannot be written (a full disk, a missing folder); posted from the writing
/// thread with no object.
/// Posted when a shot or one of its pictures could not be written (on any thread); the object, when there is one,
/// is the reason as a std::string. The viewfinder tells the user.
inline constexpr const char* savingImageErrorNotification = "savingImageError";
/// Posted on the main queue once a shot's thumbnail file has been written (a new shot's, or one written again); the
/// object is its file name as a std::string. The pictures are written off the main thread after the shot is
/// announced, so what lists thumbnails reads them again then.
inline constexpr const char* thumbnailSavedNotification = "thumbnailSaved";

/// Something about the cloud folder the user must hear of, or answer: what the viewfinder shows.
struct CloudFolderNotice {
    std::string title;
    std::string message;
    /// The buttons; the last one only closes.
    std::vector<std::string> buttons;
    /// What each button but the last does.
    std::vector<std::function<void()>> actions;
};
/// Posted on the main thread, with no object, when the gallery holds a new CloudFolderNotice to show.
inline constexpr const char* cloudFolderNoticeNotification = "cloudFolderNotice";

/// What the handler takes from the rest of the program; every part may be empty, and the handler then leaves that
/// work out.
struct GalleryHandlerServices {
    /// The camera set-up whose titles and angles the live settings copy.
    std::function<std::shared_ptr<CurrentCameraPackage>()> cameraPackage;
    /// The location service, which is handed the live row at first load and whose position the refresh copies.
    std::function<std::shared_ptr<LocationAndDirection>()> locationManager;
    /// The program's album; empty: the album of the user's pictures folder.
    std::shared_ptr<PhotoAlbum> album;
    /// Where picture files are encoded and written; empty: the global queue.
    std::shared_ptr<pf::DispatchQueue> pictureQueue;
    /// The frame of a movie at a time in seconds, 340 points wide; none when it cannot be read.
    std::function<std::optional<gfx::Image>(const std::filesystem::path&, double seconds)> extractThumbNail;
    /// The length in seconds of the movie file; none when it cannot be read. Called off the main thread.
    std::function<std::optional<double>(const std::filesystem::path&)> movieDuration;
    /// Makes the take a recording cut off mid-way left the plain movie at the path (the take is removed once it is);
    /// fails with invalidArgument or malformed when the take holds no picture. Empty: takes wait for a run that can.
    std::function<pf::Result<void>(const std::filesystem::path& take, const std::filesystem::path& movie)>
        settleInterruptedMovie;
    /// The picture with the shot's metadata burned in, in the style of the export kind (the flag tells that it is
    /// meant for the album). Empty: the album receives the picture without a caption.
    std::function<std::optional<gfx::Image>(const gfx::Image&, const PhotoMetadata&, ExportType, bool photoLibrary)>
        burnInMetadata;
    /// Joins a title card made from the shot in front of the movie at the path, replacing it, then calls the
    /// completion on the main queue (true when joined). Empty: no title card can be made here.
    std::function<void(const std::shared_ptr<PhotoMetadata>&, const std::filesystem::path&, std::function<void(bool)>)>
        addTitleCard;

    /// The camera package of the shared model and the pictures-folder album.
    static GalleryHandlerServices standard();
};

/// What the album's copy of a shot tells about itself: its place, date taken, camera and lens. The shot records
/// its lens's series and marked length; the maker comes from that series (the set-up's, or else the reference
/// data's), the real focal length from the set-up while its lens is the shot's, else the marked length stands.
PictureFacts albumFacts(const PhotoMetadata&, const GalleryHandlerServices&);

/// One per process, reached through the shared model. Every row operation runs on the main thread with the
/// store's main context; picture files are written on the picture queue. Rows saved here carry their property
/// lists, so a store that is lost can be rebuilt from the media folder. Main thread only.
class GalleryHandler : public CoreDataService,
                       public shell::GalleryLoading,
                       public std::enable_shared_from_this<GalleryHandler> {
public:
    static std::shared_ptr<GalleryHandler> create(
        std::shared_ptr<GalleryCoreDataManager>, GalleryHandlerServices = GalleryHandlerServices::standard());
    /// The shared store's handler with the standard services: the maker the program installs in the shared
    /// model's services, so that the model makes the one handler on first use.
    static std::shared_ptr<shell::GalleryLoading> makeForModel();
    /// The shared model's handler; empty when the program installed none.
    static std::shared_ptr<GalleryHandler> fromModel();
    ~GalleryHandler() override;

    const std::shared_ptr<GalleryCoreDataManager>& coreDataManager() const { return m_coreDataManager; }
    const std::string& photoLibraryFolderName() const { return m_photoLibraryFolderName; }
    PhotoAlbum& album() { return *m_album; }

    // The listed shots.
    const std::vector<std::shared_ptr<PhotoMetadata>>& galleryData() const { return m_galleryData; }
    void setGalleryData(std::vector<std::shared_ptr<PhotoMetadata>>);
    GalleryDataType galleryDataType() const { return m_galleryDataType; }
    /// Refreshes the listing, also for the same value. Another listing than the one shown starts in its own order.
    void setGalleryDataType(GalleryDataType);
    /// The order of a listing that spans scenes (`allImages`), sorted without leaving it: `date` (newest first, as
    /// each such listing starts), `dateOrderDescending` (oldest first) or `sort` (each scene's shots together in its
    /// shot sequence, the scenes as their newest shots come).
    GalleryDataType spanningOrder() const { return m_spanningOrder; }
    /// Sorts the listing shown by the order: a listing that spans scenes keeps its shots, ordered anew; a scene's
    /// listing becomes the listing of that order. Refreshes the listing.
    void sortListing(GalleryDataType order);
    void refreshData();
    int currentInFocus() const { return m_currentInFocus; }
    void setCurrentInFocus(int value) { m_currentInFocus = value; }
    std::shared_ptr<PhotoMetadata> currentDetailData() const;

    // State of the saves.
    const std::shared_ptr<PhotoMetadata>& currentMetaData() const { return m_currentMetaData; }
    const std::shared_ptr<PhotoMetadata>& videoMetaData() const { return m_videoMetaData; }
    const std::string& currentFileName() const { return m_currentFileName; }
    void setCurrentFileName(std::string name) { m_currentFileName = std::move(name); }
    const std::optional<std::filesystem::path>& currentURL() const { return m_currentURL; }
    void setCurrentURL(std::optional<std::filesystem::path> value) { m_currentURL = std::move(value); }
    /// Runs `then` on the main queue once the shot's picture and thumbnail, written in the background after its
    /// row, are on disk with this machine's print copies of the picture (or could not be written); at once when
    /// none of its pictures is being written.
    void whenPicturesWritten(PhotoMetadata&, std::function<void()> then);

    // The current project and scene.
    const std::shared_ptr<CurrentScene>& currentScene() const { return m_currentScene; }
    std::shared_ptr<SceneFolder> currentFolder() const;
    std::shared_ptr<ProjectFolder> currentProject() const;
    std::string projectAndScene() const;
    std::string saveLocationDialog() const;
    void checkProjectAndScene();
    void loadCurrentScene();
    void loadUpOrCreateCurrentScene();
    std::vector<std::shared_ptr<CurrentScene>> returnCurrentScenes();
    std::shared_ptr<SceneFolder> newScene();
    void setAsCurrent(const std::shared_ptr<SceneFolder>&);
    std::shared_ptr<ProjectFolder> fetchOrCreateProjectFolderWith(const std::string& name);
    std::vector<std::shared_ptr<ProjectFolder>> fetchAllProjectsWithName(const std::string& name);
    std::vector<std::shared_ptr<ProjectFolder>> returnAllProjects();
    void deleteObject(const std::shared_ptr<store::Object>&);

    /// The cloud record checker the recovery consults; nothing assigns one in the program.
    const std::shared_ptr<CloudManager>& cloudManager() const { return m_cloudManager; }
    void setCloudManager(std::shared_ptr<CloudManager> value) { m_cloudManager = std::move(value); }

    // Start-up.
    void firstLoad() override;
    /// The project-tree backup of the launch.
    void afterFirstPicture() override;
    std::string lensManufacturerDescription() const override;

    // Queries.
    /// Every shot but the live settings, newest first.
    std::vector<std::shared_ptr<PhotoMetadata>> allImages();
    std::vector<std::shared_ptr<PhotoMetadata>> allRecentPictures();
    std::vector<std::shared_ptr<SceneFolder>> allFolders();
    std::vector<std::shared_ptr<PhotoMetadata>> allUnArchivedImages();
    std::vector<std::shared_ptr<PhotoMetadata>> allArchivedImages();
    std::vector<std::shared_ptr<PhotoMetadata>> imagesWithNoFolders();
    std::vector<std::shared_ptr<PhotoMetadata>> imagesFromCurrentFolder();
    std::vector<std::shared_ptr<PhotoMetadata>> mostRecentPictures();
    std::shared_ptr<PhotoMetadata> fetchMetadaForId(const std::string& id);
    std::shared_ptr<PhotoMetadata> lastImageRecorded();

    // The live shot settings and cloning.
    std::shared_ptr<PhotoMetadata> fetchCurrentSettings();
    std::shared_ptr<PhotoMetadata> newMetaData();
    std::shared_ptr<PhotoMetadata> createDefaultSettings();
    /// Queues the refresh of the live row from the camera set-up and the position on the main queue.
    void updateCurrentMetadata();
    std::shared_ptr<PhotoMetadata> metaDataClone(const PhotoMetadata&);
    std::shared_ptr<PhotoMetadata> saveMetadata(const PhotoMetadata&, const std::string& name);

    // Stills.
    void saveImage(const gfx::Image& image, const gfx::Image& originalPhoto, shell::WhereToSaveMedia,
        const std::function<void()>& closingHandler);
    void saveImportedImage(const gfx::Image& image, std::optional<loc::Coordinate> location);
    std::shared_ptr<PhotoMetadata> saveAndReturnClone(const PhotoMetadata&, const gfx::Image& newThumb);
    /// Queues the PNG write into the media folders and returns at once.
    void saveImageToDocumentsDirectory(const gfx::Image&, const std::string& imagename);
    /// The same, written before it returns (after the pictures queued before it), for a file read at once.
    void saveImageToDocumentsDirectoryNow(const gfx::Image&, const std::string& imagename);
    /// Marks a still as taken, from the shutter's press until its save is marked (saveImage) or given up; the mark's
    /// name, empty (and said on the console) when it cannot be written.
    std::string markStillTaken();
    void unmarkStill(const std::string& mark);
    /// Settles the saves a killed program left: a shot whose picture was written keeps its row (and gets its
    /// property list, and its thumbnail when the kill came before it); one without its picture loses its row and
    /// partial files. Temporary files of interrupted writes in the media folders are removed. Stills lost so (and
    /// stills taken whose save had not begun) leave a notice for takeLostNotices(). Run by firstLoad(); gives
    /// how many it settled.
    int completeInterruptedSaves();
    /// What a start found lost of the run before (stills, recordings that held no picture yet), for the user.
    struct LostNotice {
        std::string title;
        std::string text;
    };
    /// The notices of what a kill lost, each given once.
    std::vector<LostNotice> takeLostNotices();
    /// Settles the takes of recordings a kill, a crash or an ending mid-take cut off: each becomes the movie of its
    /// shot (a row of its own in the day's recovered project when its row is gone), playing up to its last second;
    /// a take that holds no picture is removed with the row made for it, and said (takeLostNotices()). Run by
    /// firstLoad(); gives how many movies it kept, and leaves one notice saying so for takeStartNotice().
    int settleInterruptedTakes();
    /// The notice of the movies kept at start, given once (none after that, and none when nothing was kept).
    std::optional<std::string> takeStartNotice();
    /// Write one PNG file at once into one folder; a failed write posts "savingImageError". Any thread.
    static pf::Result<void> saveToiCloudDirectory(const gfx::Image&, const std::string& imagename);
    static pf::Result<void> saveToLocalDirectory(const gfx::Image&, const std::string& imagename);
    void saveToPhotoLibrary(const gfx::Image&);

    // Movies.
    /// Makes the movie's row last in the current scene and returns the stem the movie file is named by.
    std::string createNewVideoMetaData();
    void saveMovie(const std::filesystem::path& url, shell::WhereToSaveMedia, std::function<void()> completionBlock);
    void saveToLocalLibrary(const std::function<void()>& completion);
    void saveVideoToPhotosLibrary(const std::filesystem::path& url, const PictureFacts&, const std::string& albumName,
        std::function<void()> completionBlock);
    void copyFileAt(const std::filesystem::path& url, const std::filesystem::path& destination);
    std::optional<gfx::Image> extractThumbNail(const std::filesystem::path& url, double seconds);
    void addVideoBumper(const std::shared_ptr<PhotoMetadata>&, std::function<void()> completionBlock);
    /// The movie's cached duration text ("mm:ss"); while none is cached, the empty text, and a measurement starts
    /// in the background that stores the text on the main queue (a failed one leaves it absent).
    std::string duration(const std::shared_ptr<PhotoMetadata>&);
    /// Measures again, whatever is cached.
    void updateDuration(const std::shared_ptr<PhotoMetadata>&);

    // Many shots into the album.
    void saveAllThesePhotosToPhotoLibrary(
        std::vector<std::shared_ptr<PhotoMetadata>> shots, bool noMetaData, std::function<void()> closingHandler);
    void saveNext();
    std::vector<gfx::Image> imagesFor(const std::vector<std::shared_ptr<PhotoMetadata>>&);

    // The project-tree backup.
    void saveBackUpProjectsAndFolders();
    void loadupProjectsAndScenes();
    std::optional<AllProjects> decodeJson(const std::filesystem::path&);
    /// The one-time rewrite of every shot's record with its folder's and project's ids, on this device: done in
    /// batches, one a turn of the main queue, each batch's rows saved in one transaction and its property lists
    /// flushed to disk once. A batch done is marked, so a run ended mid-way resumes after it at the next launch; a
    /// batch whose files cannot be written is told and left, with those after it, for the next launch.
    void updatePlists();

    // Recovery and import.
    /// Rebuilds a row for every property list whose shot the store lacks; the number handed to the rebuild.
    int recoverAllFiles();
    std::optional<pf::PropertyList::Dictionary> readPlist(const std::filesystem::path&);
    void recoverThis(
        const pf::PropertyList::Dictionary&, const std::string& imageName, const std::shared_ptr<SceneFolder>& scene);
    std::shared_ptr<SceneFolder> recoveredItemsFolder(const std::string& name);
    std::shared_ptr<SceneFolder> createRecovered(const std::string& name);
    /// Unpacks a shot archive (whole, within the archive limits, into a working folder first), moves its shot
    /// files (pictures, property lists, movies) into the media folder and rebuilds its shots. The completion runs
    /// exactly once: true when a shot was recovered, false for an archive that is damaged, too large or holds none.
    void tryUnzipppingThis(const std::filesystem::path& url, std::function<void(bool)> completionBlock);

    // Media folders.
    void checkiCloudFolders();
    bool missingLocalItems();
    bool missingItemsOniCloud();
    bool itemsToMoveToiCloud();
    int shiftGalleryLocation(bool toiCloud);
    void moveFileToCloud(const std::string& file);
    void moveFileFromCloud(const std::string& file);
    int numberFilesToDownload();
    int countBackups();
    void freeUpSpace();
    /// Asks for the download of every property list of the cloud folder; touches no rows, so any thread.
    static void forceDownloadOfAllFiles();
    void clearUpDuplicates();
    bool removeFile(const std::filesystem::path&);
    /// Nothing is evicted without a cloud drive, so there is nothing to ask for.
    static void downloadUbiquitiousItem(const std::filesystem::path&) { }
    void copyOldMetaDataDocuments();
    void moveItemToiCloud(const std::filesystem::path&);

    // The cloud folder.
    /// Puts into the cloud's Documents folder the files of this gallery's shots that it lacks and this machine
    /// keeps: those in the trash of deleted media (a shot deleted here that came back), and those of the local folder
    /// that the cloud folder never held (a still taken while the folder could not be written, a gallery made before
    /// this machine joined the cloud), or, with `everything`, every local copy. The files are copied on the picture
    /// queue; gives the names sent. Nothing while the cloud is not in use.
    std::vector<std::string> sendMissingMedia(bool everything = false);
    /// Looks at the folder of a synced-folder cloud: says once when it has gone or cannot be written; once it is
    /// back, sends what waited here; asks before following a mass deletion (most of the shots' files gone without
    /// their shots, at once or a few at a time, still so some seconds later), never deleting anything itself; keeps
    /// local copies of the shots' files that arrive while local back-ups are on; settles the engine's conflict copies
    /// of the shots' files (one whose original is missing takes its place, one like its original goes, and two shots of
    /// one name that an older version gave two machines' stills of one microsecond are told apart, the second taking
    /// the copy under a name of its own). Run at first load, after every import and every few seconds after.
    void checkCloudFolder();
    /// The notices about the cloud folder not shown yet, oldest first; each is given once.
    std::vector<CloudFolderNotice> takeCloudFolderNotices();
    /// How often the cloud folder is looked at.
    static constexpr double cloudFolderCheckSeconds = 2;
    /// How many of the shots' files must be gone without their shots (and at least half of them) to be asked about.
    static constexpr std::size_t massDeletionFiles = 10;

    // Clean-up.
    void findDuplicates();
    void consolidateDuplicates();
    void deleteAllMetaData();
    void tidyUpProjectFolders();

protected:
    GalleryHandler(std::shared_ptr<GalleryCoreDataManager>, GalleryHandlerServices);

private:
    /// Whether a failed picture file posts "savingImageError" itself, or its caller tells of it once for all.
    enum class FailureNotice { eachFailedFile, byCaller };
    /// Every copy of the picture (the cloud folder, the local one); the error of the first that failed.
    static pf::Result<void> writePicture(
        const gfx::Image&, const std::string& imagename, FailureNotice = FailureNotice::eachFailedFile);
    /// Writes a new shot's picture and thumbnail in one job and then clears its save mark. When either cannot be
    /// written the shot is not kept: its row and files go (the mark stays until that is saved, so the next start
    /// settles what this run could not) and the user is told once.
    void saveShotPictures(const gfx::Image&, const std::string& imageName, const std::string& thumbName);
    /// Takes the shot that was being saved out of the gallery, with its files; true when the store has that.
    bool forgetShotNotKept(const std::string& imageName, const std::string& thumbName);
    /// Tells the user (through savingImageErrorNotification, object: the reason as a std::string, on the main
    /// queue) that a shot was not kept.
    static void reportShotNotKept(const std::string& why);
    /// The picture as the album receives it: captioned in that style unless the style is none.
    gfx::Image albumPicture(const gfx::Image&, const PhotoMetadata&, ExportType, bool photoLibrary) const;
    /// The media folder in use holds more property lists than the store holds shots.
    bool shotsMissingFromStore();
    static std::vector<ProjectTitle> mergedBackup(std::vector<ProjectTitle> records, const AllProjects& earlier);

    std::shared_ptr<GalleryCoreDataManager> m_coreDataManager;
    GalleryHandlerServices m_services;
    std::shared_ptr<PhotoAlbum> m_album;
    std::shared_ptr<pf::DispatchQueue> m_pictureQueue;
    std::string m_photoLibraryFolderName;

    std::vector<std::shared_ptr<PhotoMetadata>> m_galleryData;
    GalleryDataType m_galleryDataType;
    GalleryDataType m_spanningOrder { GalleryDataType::date };
    int m_currentInFocus { 0 };
    std::shared_ptr<PhotoMetadata> m_videoMetaData;
    std::shared_ptr<PhotoMetadata> m_currentMetaData;
    std::string m_currentFileName;
    std::optional<std::filesystem::path> m_currentURL;
    std::optional<std::string> m_startNotice;
    std::vector<LostNotice> m_lostNotices;
    /// The pictures being written, by image name, with what waits for each (main thread only).
    std::map<std::string, std::vector<std::function<void()>>> m_picturesBeingWritten;
    std::shared_ptr<CurrentScene> m_currentScene;
    std::shared_ptr<CloudManager> m_cloudManager;

    /// Starts the cloud folder's checks: after each import of the gallery's records and every few seconds.
    void watchCloudFolder();
    void tellAboutCloudFolder(CloudFolderNotice);
    /// Every file name of the shots of the gallery.
    std::set<std::string> shotFileNames();
    /// Hard-links (or copies, on the picture queue) into the local folder the shots' files that arrived.
    void keepLocalCopies(const std::filesystem::path& documents, const std::vector<std::string>& arrived);
    /// Settles the sync engine's conflict copies of the shots' files in the folder (`present` its listing, brought up
    /// to date): see checkCloudFolder().
    void reconcileConflictCopies(const std::filesystem::path& documents, std::set<std::string>& present);
    /// The conflict copies already said to wait for their shot's records.
    std::set<std::string> m_conflictCopiesWaiting;
    /// Has the print copies of the stills among them made in the background.
    void makePrintCopiesOfArrivals(const std::filesystem::path& documents, const std::vector<std::string>& arrived);
    void loadSeenInCloud(const std::filesystem::path& documents);
    void storeSeenInCloud(const std::filesystem::path& documents);
    bool m_watchingCloudFolder { false };
    std::optional<int> m_cloudFolderState;
    /// What the cloud's Documents folder held at the last look, with the live shots' files that went from it since
    /// while their shots stayed (so that losses add up across looks), and every name of a shot's file it ever held (a
    /// file it never held is one that waits here to be sent); both kept in the home between runs.
    std::set<std::string> m_lastListing;
    std::set<std::string> m_everSeen;
    std::optional<std::filesystem::path> m_seenFolder;
    /// When a mass deletion was first seen (the clock's seconds); asked about once it is seen again later.
    std::optional<double> m_massDeletionSince;
    bool m_askedAboutMassDeletion { false };
    /// Whether the next look at the folder sends what waits here (the first one does).
    bool m_sendPending { true };
    std::vector<CloudFolderNotice> m_cloudFolderNotices;
    std::vector<pf::ObserverToken> m_cloudObservers;

    void rewriteNextPlists();
    // The shots the rewrite of records has still to reach, in the order of their property lists' names.
    std::vector<std::shared_ptr<PhotoMetadata>> m_plistsToRewrite;
    std::size_t m_nextPlistToRewrite { 0 };
    bool m_rewritingPlists { false };

    std::size_t m_currentImageBeingSaved { 0 };
    std::vector<std::shared_ptr<PhotoMetadata>> m_thingsToBeSaved;
    bool m_noMetaData { false };
    std::function<void()> m_savingCompletionBlock { [] {} };
};

}
