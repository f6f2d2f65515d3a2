#pragma once
// CameraServiceAndUpdate: the questions and changes the program makes of the user's database.

#include "app/cameradata/CoreDataService.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class CameraPackage;
class CustomCamera;
class FramelineMarkings;
class LensBag;
class LutObject;
class OrvaneCamera;

/// Told of the progress of a long update.
class CameraServiceDelegate {
public:
    virtual ~CameraServiceDelegate() = default;
    virtual void updateWithStatus(const std::string& status, double percentage) = 0;
    virtual void finished() = 0;
};

/// The service over the user store's context: lens bags, frame lines, saved set-ups, custom cameras and looks.
/// Every outside value is bound in its predicate. Main thread only.
class CameraServiceAndUpdate : public CoreDataService {
public:
    /// Over the shared user store.
    static std::shared_ptr<CameraServiceAndUpdate> create();
    static std::shared_ptr<CameraServiceAndUpdate> create(std::shared_ptr<store::Context>);

    std::shared_ptr<CameraServiceDelegate> delegate;

    pf::Result<void> deleteEverything();

    std::shared_ptr<FramelineMarkings> newFramelineMarkings();
    std::vector<std::shared_ptr<FramelineMarkings>> returnAllFramelineMarkings();
    std::vector<std::shared_ptr<FramelineMarkings>> returnCurrentFrameMarkings();
    void hideAllCurrentFrameLines();

    std::shared_ptr<CustomCamera> newCustomCamera();
    std::shared_ptr<CustomCamera> fetchCustomCameraWith(const std::string& id);
    std::vector<std::shared_ptr<CustomCamera>> fetchAllCustomCameras();
    /// Every custom camera.
    std::size_t countNumberOfCustomCameras();

    std::shared_ptr<LensBag> fetchLensBagForName(const std::string& series);
    std::shared_ptr<LensBag> returnNeworExistingBagForSeries(const std::string& series);

    /// A new look of that image and name, saved; none when the image cannot be encoded.
    std::shared_ptr<LutObject> newLUT(const gfx::Image&, const std::string& name);
    std::shared_ptr<LutObject> fetchLutWithID(const std::string& id);
    /// Newest first.
    std::vector<std::shared_ptr<LutObject>> fetchAllLuts();
    /// Installs the eight shipped looks when there is no look at all.
    void loadInitialLuts();
    /// A look from a ".cube" table. The file is removed afterwards only when it lies in one of `ownFolders` (our
    /// import inbox or scratch folder); a file of the user's elsewhere is never touched. Gives the new look.
    std::shared_ptr<LutObject> new3dCubeFilter(
        const std::filesystem::path&, const std::string& name, const std::vector<std::filesystem::path>& ownFolders);
    /// The same, with the program's scratch folder and Documents/Inbox as its own folders.
    std::shared_ptr<LutObject> new3dCubeFilter(const std::filesystem::path&, const std::string& name);
    /// A curves file yields no look; installs the shipped looks when there are none.
    void newCurves(const std::filesystem::path&, const std::string& name);

    std::shared_ptr<CameraPackage> returnNewCameraPackage();
    /// Every saved set-up, newest first.
    std::vector<std::shared_ptr<CameraPackage>> fetchRecentlyUsedCameras();
    std::shared_ptr<CameraPackage> similarPackage(const std::string& seriesID, const OrvaneCamera&);
    std::shared_ptr<CameraPackage> similarCameraPackageAndCreateNewOne(
        const std::string& seriesID, const OrvaneCamera&);
    void deleteRecentCamera(const std::shared_ptr<CameraPackage>&);
    /// Keeps the ten newest unpinned set-ups.
    void cullOlderRecentCameras();
    /// Deletes the custom camera and the set-ups recorded with its id; a camera without an id takes no set-up with it.
    void deleteAllPackagesAlongWithThisCustomCamera(const std::shared_ptr<CustomCamera>&);

    /// "showInPro == YES".
    static store::Predicate lensTypePredicate();

private:
    using CoreDataService::CoreDataService;
};

/// True when the path lies inside the folder (both made absolute and normal, no ".." escapes).
bool isInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

}
