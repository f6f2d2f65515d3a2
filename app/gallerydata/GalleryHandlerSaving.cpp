// Saving stills, movies and batches of shots: new rows cloned from the live settings, their picture files and
// the program's album.
#include "app/gallerydata/GalleryHandler.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/LensObject.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/FailureNotices.h"
#include "app/foundation/ImageHelpers.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/PhotoAlbum.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/gallerydata/StemText.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/TimeZone.h"
#include "platform/store/Context.h"

#include <fmt/core.h>

#include <optional>
#include <utility>

namespace orv {

namespace {

bool toPhotos(shell::WhereToSaveMedia target)
{
    return target == shell::WhereToSaveMedia::save_Photo_Gallery
        || target == shell::WhereToSaveMedia::save_Both_Galleries;
}

bool toGallery(shell::WhereToSaveMedia target)
{
    return target == shell::WhereToSaveMedia::save_Orvane_Gallery
        || target == shell::WhereToSaveMedia::save_Both_Galleries;
}

// The export style chosen for pictures with burned-in metadata; none means no caption.
ExportType globalMetadataType()
{
    return exportTypeFromRawValue(shell::GlobalSettingsiCloud::metadataType().get()).value_or(ExportType::none);
}

// A shot's save is marked before its row is made and unmarked once its picture and thumbnail are on disk; a mark
// left by a killed program is settled at the next start (completeInterruptedSaves).
std::filesystem::path pendingSaveMark(const std::string& imageName)
{
    return shell::localFolderPath() / ".pending" / (imageName + ".saving");
}

/// A save that cannot be marked is not begun: a row without its mark would outlive a failed or cut-off save as a
/// shot without a picture, with nothing to settle it by.
pf::Result<void> markSaveBegun(const std::string& imageName, const std::string& thumbName)
{
    auto mark = pendingSaveMark(imageName);
    // discard: a folder that cannot be made fails the mark's write below, which is told
    (void)pf::createDirectories(mark.parent_path());
    auto written = pf::writeFileAtomically(mark, imageName + "\n" + thumbName + "\n");
    if (written.isError())
        pf::console("Gallery: could not mark a save in progress: " + written.error().message);
    return written;
}

/// The reason a shot was not kept, as the notice gives it.
std::string notKeptReason(const pf::Error& error)
{
    return error.code == pf::ErrorCode::diskFull ? std::string("the disk is full") : error.message;
}

pf::Result<void> writePngFile(const gfx::Image& image, const std::filesystem::path& url)
{
    auto data = asPNGData(image);
    if (!data)
        return pf::Error { pf::ErrorCode::invalidArgument, "the picture has no PNG form" };
    return pf::writeFileAtomically(url, *data);
}

pf::Result<void> writePng(const gfx::Image& image, const std::filesystem::path& url)
{
    auto written = writePngFile(image, url);
    if (written.isError())
        pf::NotificationCenter::defaultCenter().post(savingImageErrorNotification);
    return written;
}

}

PictureFacts albumFacts(const PhotoMetadata& shot, const GalleryHandlerServices& services)
{
    PictureFacts facts;
    if (!shot.hasNoLocation())
        facts.location = shot.location();
    if (shot.takenDate() > 0)
        facts.taken = shot.dateTaken();
    facts.timeZone = shot.timezone().value_or("");
    if (!pf::TimeZone::isKnownId(facts.timeZone))
        facts.timeZone.clear();
    facts.camera = shot.cameraTitle();
    facts.focalLength = focalLengthOfLensText(shot.lensMM());
    auto package = services.cameraPackage ? services.cameraPackage() : nullptr;
    // The set-up's camera, when the shot was taken with it: its model, and the maker the reference data gives it.
    const auto& camera = package ? package->currentCamera() : std::nullopt;
    if (camera && camera->fullTitle() == shot.cameraTitle()) {
        facts.camera = camera->sensorName;
        auto record = !camera->customCamera && package->services().reference
            ? package->services().reference->fetchCameraWith(camera->uuid)
            : nullptr;
        if (record)
            facts.cameraMake = record->cameraManufacturer();
    }
    auto bag = package ? package->lensBag() : nullptr;
    auto collection = bag ? bag->lensCollection() : nullptr;
    bool setUpsLens = collection && collection->lensSeries() == shot.lensTitle();
    if (setUpsLens && bag->lensMMString() == shot.lensMM())
        facts.focalLength = bag->currentLensMM();
    if (!setUpsLens)
        collection = package && package->services().reference && !shot.lensTitle().empty()
            ? package->services().reference->fetchLensCollectionForSeries(shot.lensTitle())
            : nullptr;
    if (collection)
        for (const auto& lens : collection->lenses())
            if (!lens->manufacturer().empty()) {
                facts.lensMake = lens->manufacturer();
                break;
            }
    facts.lens = lensModelWithMaker(facts.lensMake, shot.lensManufacturerDescription());
    return facts;
}

void GalleryHandler::saveImage(const gfx::Image& image, const gfx::Image& originalPhoto, shell::WhereToSaveMedia target,
    const std::function<void()>& closingHandler)
{
    ORV_ASSERT_MAIN_THREAD();
    auto meta = m_currentMetaData;
    if (!meta)
        return;
    updateCurrentMetadata();
    m_currentFileName = meta->updateTakenDate();
    if (toPhotos(target)) {
        auto picture = albumPicture(image, *meta, globalMetadataType(), true);
        delay(1, [weak = weak_from_this(), picture, facts = albumFacts(*meta, m_services)] {
            if (auto handler = weak.lock())
                tellIfNotWritten(handler->m_album->saveImage(picture, facts, handler->m_photoLibraryFolderName));
        });
    }
    if (toGallery(target)) {
        checkProjectAndScene();
        if (auto marked = markSaveBegun(meta->imageName(), meta->thumbName()); marked.isError()) {
            reportShotNotKept(notKeptReason(marked.error()));
            if (closingHandler)
                closingHandler();
            return;
        }
        auto shot = saveMetadata(*meta, meta->plistName());
        shot->setImageType(PhotoMetadata::ImageType::still);
        shot->setFolder(currentFolder());
        auto saved = shot->save();
        if (saved.isError())
            reportShotNotKept(saved.error().message);
        saveShotPictures(image, meta->imageName(), meta->thumbName());
        shot->savePalleteFrom(originalPhoto, m_pictureQueue.get());
    }
    if (closingHandler)
        closingHandler();
}

void GalleryHandler::saveImportedImage(const gfx::Image& image, std::optional<loc::Coordinate> location)
{
    ORV_ASSERT_MAIN_THREAD();
    auto meta = m_currentMetaData;
    if (!meta)
        return;
    m_currentFileName = meta->updateTakenDate();
    checkProjectAndScene();
    if (auto marked = markSaveBegun(meta->imageName(), meta->thumbName()); marked.isError()) {
        reportShotNotKept(notKeptReason(marked.error()));
        return;
    }
    auto shot = saveMetadata(*meta, meta->plistName());
    shot->setImageType(PhotoMetadata::ImageType::still);
    if (location) {
        shot->setLongitude(location->longitude);
        shot->setLatitude(location->latitude);
    }
    shot->setSource(PhotoMetadata::Source::imported);
    shot->setFolder(currentFolder());
    auto saved = shot->save();
    if (saved.isError())
        reportShotNotKept(saved.error().message);
    else
        tellIfNotWritten(shot->saveAsPlist());
    shot->savePalleteFrom(image, m_pictureQueue.get());
    saveShotPictures(image, meta->imageName(), meta->thumbName());
}

void GalleryHandler::saveShotPictures(
    const gfx::Image& image, const std::string& imageName, const std::string& thumbName)
{
    // One job for both pictures, so the mark goes only once both are written.
    m_picturesBeingWritten.try_emplace(imageName);
    auto work = [image, imageName, thumbName, weak = weak_from_this()] {
        auto picture = writePicture(image, imageName, FailureNotice::byCaller);
        auto thumb = writePicture(imageWithWidth(image, thumbnailWidth), thumbName, FailureNotice::byCaller);
        std::optional<pf::Error> failure = picture.isError() ? std::optional(picture.error())
            : thumb.isError()                                ? std::optional(thumb.error())
                                                             : std::nullopt;
        if (!failure)
            // discard: a mark left beside whole pictures is settled at the next start
            (void)pf::removeItem(pendingSaveMark(imageName));
        // This machine's print copies, made while the pixels are at hand (otherwise the first export makes them)
        // and before the pictures count as written: an export waiting for them prints the copies, rather than
        // making them again while these are written.
        if (!failure)
            if (auto copy = makePrintCopy(image, shell::fullPathForItem(imageName)); copy.isError())
                pf::console("No print copy of " + imageName + ": " + copy.error().message);
        pf::DispatchQueue::main().async([weak, imageName, thumbName, failure] {
            auto self = weak.lock();
            if (!self)
                return;
            if (failure) {
                // Once for the shot, not once a file: the still is not kept, and the gallery shows no blank shot.
                if (self->forgetShotNotKept(imageName, thumbName))
                    // discard: a mark left is settled at the next start; the shot not kept is told below
                    (void)pf::removeItem(pendingSaveMark(imageName));
                reportShotNotKept(notKeptReason(*failure));
            }
            auto found = self->m_picturesBeingWritten.find(imageName);
            if (found == self->m_picturesBeingWritten.end())
                return;
            auto waiting = std::move(found->second);
            self->m_picturesBeingWritten.erase(found);
            for (auto& then : waiting)
                then();
        });
    };
    if (m_pictureQueue)
        m_pictureQueue->async(std::move(work));
    else
        pf::DispatchQueue::global().async(std::move(work));
}

bool GalleryHandler::forgetShotNotKept(const std::string& imageName, const std::string& thumbName)
{
    ORV_ASSERT_MAIN_THREAD();
    bool forgotten = true;
    for (const auto& shot : allImages()) {
        if (shot->imageName() != imageName)
            continue;
        shot->deleteThisItem();
        forgotten = !shot->context() || !shot->context()->hasChanges();
    }
    // discard: what is left of a shot not kept is no shot; its failure is told as SHOT NOT SAVED
    (void)shell::removeOldFileIfExist(shell::fullPathForItem(imageName));
    // discard: what is left of a shot not kept is no shot; its failure is told as SHOT NOT SAVED
    (void)shell::removeOldFileIfExist(shell::fullPathForItem(thumbName));
    removePrintCopy(imageName);
    return forgotten;
}

void GalleryHandler::whenPicturesWritten(PhotoMetadata& shot, std::function<void()> then)
{
    ORV_ASSERT_MAIN_THREAD();
    auto found = m_picturesBeingWritten.find(shot.imageName());
    if (found == m_picturesBeingWritten.end())
        pf::DispatchQueue::main().async(std::move(then));
    else
        found->second.push_back(std::move(then));
}

void GalleryHandler::reportShotNotKept(const std::string& why)
{
    pf::console("Gallery: a shot could not be kept: " + why);
    pf::DispatchQueue::main().async([why] {
        pf::NotificationCenter::defaultCenter().post(savingImageErrorNotification, std::make_shared<std::string>(why));
    });
}

int GalleryHandler::completeInterruptedSaves()
{
    ORV_ASSERT_MAIN_THREAD();
    int settled = 0;
    // Temporary files of writes a kill cut short are never taken up again.
    for (const auto& folder : { shell::localFolderPath(), shell::getCurrentFolderPath() })
        settled += pf::removeInterruptedWrites(folder, 0);
    auto marks = pf::listDirectory(shell::localFolderPath() / ".pending");
    if (marks.isError())
        return settled;
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    bool listed = false;
    for (const auto& name : marks.value()) {
        auto markPath = shell::localFolderPath() / ".pending" / name;
        auto text = pf::readTextFile(markPath);
        std::string imageName, thumbName;
        if (!text.isError()) {
            auto lineEnd = text.value().find('\n');
            imageName = text.value().substr(0, lineEnd);
            if (lineEnd != std::string::npos)
                thumbName = text.value().substr(lineEnd + 1, text.value().find('\n', lineEnd + 1) - lineEnd - 1);
        }
        if (imageName.empty() || imageName.find('/') != std::string::npos || thumbName.find('/') != std::string::npos) {
            // discard: a mark that names nothing is tried again at the next start and harms nothing
            (void)pf::removeItem(markPath);
            continue;
        }
        if (!listed) {
            shots = allImages();
            listed = true;
        }
        // Written into the folder in use, or into this machine's own folder while the cloud folder could not be
        // (or before this machine joined the cloud): those are sent into the cloud folder later.
        auto written = [](const std::string& name) {
            return pf::fileExists(shell::fullPathForItem(name)) || pf::fileExists(shell::localPathForItem(name));
        };
        bool complete = written(imageName) && !thumbName.empty() && written(thumbName);
        bool settledRow = true;
        for (const auto& shot : shots) {
            if (shot->imageName() != imageName)
                continue;
            if (complete)
                tellIfNotWritten(shot->saveAsPlist()); // The row is whole once its property list is there too.
            else {
                pf::console("Gallery: removed a shot whose save was cut short: " + imageName);
                shot->deleteThisItem();
                // A removal the store could not keep (a disk still full) is tried again at the next start.
                settledRow = settledRow && !(shot->context() && shot->context()->hasChanges());
            }
        }
        if (!complete) {
            // discard: a piece left of a save cut short is no shot, and the start after removes it again
            (void)shell::removeOldFileIfExist(shell::fullPathForItem(imageName));
            if (!thumbName.empty())
                // discard: a piece left of a save cut short is no shot, and the start after removes it again
                (void)shell::removeOldFileIfExist(shell::fullPathForItem(thumbName));
        }
        if (!settledRow)
            continue;
        (void)pf::removeItem(markPath); // discard: a mark left is settled again, to the same end, at the next start
        ++settled;
    }
    return settled;
}

int GalleryHandler::settleInterruptedTakes()
{
    ORV_ASSERT_MAIN_THREAD();
    // What a kill left while a take was being made into its movie goes first.
    pf::removeInterruptedWrites(shell::takesFolder(), 0);
    auto names = pf::listDirectory(shell::takesFolder());
    if (names.isError() || names.value().empty())
        return 0;
    if (!m_services.settleInterruptedMovie) {
        pf::console("Gallery: takes cut off earlier are kept until a run that can read movies settles them");
        return 0;
    }
    auto shots = allImages();
    int kept = 0;
    for (const auto& name : names.value()) {
        auto take = shell::takesFolder() / name;
        auto stem = std::filesystem::path(name).stem().string();
        if (!pf::fileExists(take) || pf::isDirectory(take) || !stemValue(stem)) {
            pf::console("Gallery: left alone in the takes folder: " + name);
            continue;
        }
        if (shell::isTakeBeingWritten(take))
            continue; // Still recording in this process: not cut off.
        std::shared_ptr<PhotoMetadata> shot;
        for (const auto& candidate : shots)
            if (candidate->movieName() == name) {
                shot = candidate;
                break;
            }
        bool madeRow = !shot;
        if (madeRow) {
            // The take outlived its row: it gets one of its own, named by the take, among the day's recovered shots.
            pf::PropertyList::Dictionary kind { { "imageType",
                pf::PropertyList(std::int64_t(PhotoMetadata::ImageType::movie)) } };
            recoverThis(kind, stem, recoveredItemsFolder(""));
            for (const auto& candidate : allImages())
                if (candidate->movieName() == name || candidate->rawStem() == stem)
                    shot = candidate;
            if (!shot) {
                pf::console("Gallery: no shot could be made for the take " + name + "; it is kept");
                continue;
            }
        }
        auto movie = shot->moviePath();
        auto settled = m_services.settleInterruptedMovie(take, movie);
        if (settled.isError()) {
            bool empty = settled.error().code == pf::ErrorCode::invalidArgument
                || settled.error().code == pf::ErrorCode::malformed;
            if (!empty) {
                pf::console("Gallery: a take cut off earlier could not be settled yet: " + settled.error().message);
                continue;
            }
            // Cut off before its first fragment reached the disk: there is no picture to keep.
            pf::console("Gallery: removed a take that holds no picture: " + name);
            (void)pf::removeItem(take); // discard: a take left that holds no picture is settled again at the next start
            if (!pf::fileExists(movie))
                shot->deleteThisItem();
            continue;
        }
        shot->setImageType(PhotoMetadata::ImageType::movie);
        if (auto saved = shot->save(); saved.isError())
            reportShotNotKept(saved.error().message);
        tellIfNotWritten(shot->saveAsPlist());
        if (auto thumb = extractThumbNail(movie, 1))
            saveImageToDocumentsDirectoryNow(*thumb, shot->thumbName());
        updateDuration(shot);
        pf::console("Gallery: kept the movie of a recording that was cut off: " + shot->movieName());
        ++kept;
    }
    if (kept == 1)
        m_startNotice = "A recording was cut off when Orvane last ended. Its movie is kept in the gallery, up to its "
                        "last second.";
    else if (kept > 1)
        m_startNotice = fmt::format("{} recordings were cut off when Orvane last ended. Their movies are kept in the "
                                    "gallery, each up to its last second.",
            kept);
    return kept;
}

std::optional<std::string> GalleryHandler::takeStartNotice()
{
    return std::exchange(m_startNotice, std::nullopt);
}

std::shared_ptr<PhotoMetadata> GalleryHandler::saveAndReturnClone(const PhotoMetadata& meta, const gfx::Image& newThumb)
{
    ORV_ASSERT_MAIN_THREAD();
    auto clone = metaDataClone(meta);
    clone->updateTakenDate();
    clone->makeLastInFolder();
    clone->setReference(std::nullopt);
    (void)clone->save(); // discard: a failed save is told to the user by its store
    tellIfNotWritten(clone->saveAsPlist());
    saveImageToDocumentsDirectory(imageWithWidth(newThumb, thumbnailWidth), clone->thumbName());
    return clone;
}

void GalleryHandler::saveImageToDocumentsDirectory(const gfx::Image& image, const std::string& imagename)
{
    // discard: writePicture tells the user of a file it could not write
    auto work = [image, imagename] { (void)writePicture(image, imagename); };
    if (m_pictureQueue)
        m_pictureQueue->async(std::move(work));
    else
        pf::DispatchQueue::global().async(std::move(work));
}

void GalleryHandler::saveImageToDocumentsDirectoryNow(const gfx::Image& image, const std::string& imagename)
{
    // discard: writePicture tells the user of a file it could not write
    auto work = [image, imagename] { (void)writePicture(image, imagename); };
    if (m_pictureQueue)
        m_pictureQueue->sync(work);
    else
        work();
}

pf::Result<void> GalleryHandler::writePicture(
    const gfx::Image& image, const std::string& imagename, FailureNotice notice)
{
    bool cloud = shell::isCloudEnabled();
    pf::Result<void> kept;
    auto copy = [&](const std::optional<std::filesystem::path>& folder) {
        pf::Result<void> written = folder ? writePngFile(image, *folder / imagename)
                                          : pf::Result<void>(pf::Error { pf::ErrorCode::unavailable,
                                              "the cloud documents folder cannot be reached" });
        if (written.isError() && notice == FailureNotice::eachFailedFile)
            pf::NotificationCenter::defaultCenter().post(savingImageErrorNotification);
        if (written.isError() && !kept.isError())
            kept = written;
    };
    if (cloud)
        copy(shell::iCloudDocumentsURL());
    if (!cloud || shell::GlobalSettingsiCloud::saveBackupToLocal().get())
        copy(shell::localFolderPath());
    if (!kept.isError() && imagename.ends_with("_thumb.png"))
        pf::DispatchQueue::main().async([imagename] {
            pf::NotificationCenter::defaultCenter().post(
                thumbnailSavedNotification, std::make_shared<std::string>(imagename));
        });
    return kept;
}

pf::Result<void> GalleryHandler::saveToiCloudDirectory(const gfx::Image& image, const std::string& imagename)
{
    auto folder = shell::iCloudDocumentsURL();
    if (!folder) {
        pf::NotificationCenter::defaultCenter().post(savingImageErrorNotification);
        return pf::Error { pf::ErrorCode::unavailable, "the cloud documents folder cannot be reached" };
    }
    return writePng(image, *folder / imagename);
}

pf::Result<void> GalleryHandler::saveToLocalDirectory(const gfx::Image& image, const std::string& imagename)
{
    return writePng(image, shell::localFolderPath() / imagename);
}

void GalleryHandler::saveToPhotoLibrary(const gfx::Image& image)
{
    ORV_ASSERT_MAIN_THREAD();
    auto meta = fetchCurrentSettings();
    tellIfNotWritten(m_album->saveImage(
        albumPicture(image, *meta, ExportType::meta, true), albumFacts(*meta, m_services), m_photoLibraryFolderName));
}

// Movies.

std::string GalleryHandler::createNewVideoMetaData()
{
    ORV_ASSERT_MAIN_THREAD();
    auto live = fetchCurrentSettings();
    checkProjectAndScene();
    m_videoMetaData = metaDataClone(*live);
    m_videoMetaData->setFolder(currentFolder());
    auto name = m_videoMetaData->updateTakenDate();
    m_videoMetaData->setImageType(PhotoMetadata::ImageType::movie);
    m_videoMetaData->updateIDs();
    if (auto folder = currentFolder())
        m_videoMetaData->setFolderName(folder->fullFolderTitle());
    m_videoMetaData->makeLastInFolder();
    (void)m_videoMetaData->save(); // discard: a failed save is told to the user by its store
    return name;
}

void GalleryHandler::saveMovie(
    const std::filesystem::path& url, shell::WhereToSaveMedia target, std::function<void()> completionBlock)
{
    ORV_ASSERT_MAIN_THREAD();
    auto movie = m_videoMetaData;
    if (!movie) {
        if (completionBlock)
            completionBlock(); // No shot to save it to: the caller waits no longer.
        return;
    }
    m_currentURL = url;
    // Each save carries its own row and file, so a recording started meanwhile cannot take them over.
    auto destination = [weak = weak_from_this(), movie, url, target, completionBlock = std::move(completionBlock)] {
        auto handler = weak.lock();
        if (!handler)
            return;
        auto completeShot = [weak, movie, url](std::function<void()> done) {
            auto handler = weak.lock();
            if (!handler)
                return;
            auto previousMovie = handler->m_videoMetaData;
            auto previousURL = handler->m_currentURL;
            handler->m_videoMetaData = movie;
            handler->m_currentURL = url;
            handler->saveToLocalLibrary(done);
            if (previousMovie != movie) {
                handler->m_videoMetaData = previousMovie;
                handler->m_currentURL = previousURL;
            }
        };
        switch (target) {
        case shell::WhereToSaveMedia::save_Orvane_Gallery:
            completeShot(completionBlock);
            if (shell::GlobalSettingsiCloud::saveBackupToLocal().get() && shell::isCloudEnabled())
                handler->copyFileAt(url, shell::localFolderPath() / url.filename());
            break;
        case shell::WhereToSaveMedia::save_Photo_Gallery:
            handler->saveVideoToPhotosLibrary(
                url, albumFacts(*movie, handler->m_services), handler->m_photoLibraryFolderName, completionBlock);
            break;
        case shell::WhereToSaveMedia::save_Both_Galleries:
            handler->saveVideoToPhotosLibrary(url, albumFacts(*movie, handler->m_services),
                handler->m_photoLibraryFolderName, [completeShot, completionBlock] {
                    delay(0.2, [completeShot, completionBlock] { completeShot(completionBlock); });
                });
            break;
        }
    };
    if (shell::GlobalSettingsiCloud::currentBurnMetadata().get() == shell::BurnMetadata::autoAdd_Video_Bumper_Metadata)
        addVideoBumper(movie, destination);
    else
        delay(0.1, destination);
}

void GalleryHandler::saveToLocalLibrary(const std::function<void()>& completion)
{
    ORV_ASSERT_MAIN_THREAD();
    auto movie = m_videoMetaData;
    if (!movie)
        return;
    movie->setRecordMovies(true);
    tellIfNotWritten(movie->saveAsPlist());
    auto url = m_currentURL.value_or(movie->moviePath());
    if (auto thumb = extractThumbNail(url, 1))
        saveImageToDocumentsDirectory(*thumb, movie->thumbName());
    else
        pf::console(fmt::format("failed to extract thumb {} {}", movie->thumbName(), url.string()));
    if (completion)
        completion();
}

void GalleryHandler::saveVideoToPhotosLibrary(const std::filesystem::path& url, const PictureFacts& facts,
    const std::string& albumName, std::function<void()> completionBlock)
{
    auto saved = m_album->saveVideo(url, facts, albumName);
    if (saved.isError())
        pf::console(saved.error().message);
    // The album answers at once here; the caller still hears of it later, as it would from a library's queue.
    mainQueue([completionBlock = std::move(completionBlock)] {
        if (completionBlock)
            completionBlock();
    });
}

void GalleryHandler::copyFileAt(const std::filesystem::path& url, const std::filesystem::path& destination)
{
    pf::console("backing up");
    auto copied = pf::copyItem(url, destination);
    if (copied.isError())
        pf::console(fmt::format("can't copy dataManager: {}", copied.error().message));
}

std::optional<gfx::Image> GalleryHandler::extractThumbNail(const std::filesystem::path& url, double seconds)
{
    if (!m_services.extractThumbNail)
        return std::nullopt;
    auto frame = m_services.extractThumbNail(url, seconds);
    if (!frame)
        return std::nullopt;
    return imageWithWidth(*frame, thumbnailWidth);
}

void GalleryHandler::addVideoBumper(const std::shared_ptr<PhotoMetadata>& meta, std::function<void()> completionBlock)
{
    ORV_ASSERT_MAIN_THREAD();
    auto url = m_currentURL;
    if (!url || !meta || !m_services.addTitleCard) {
        // Without a title-card service the movie stays as recorded and the save goes on.
        if (!m_services.addTitleCard)
            pf::console("no title card can be made here");
        delay(0.1, std::move(completionBlock));
        return;
    }
    auto join = m_services.addTitleCard;
    delay(0.1, [join, meta, path = *url, weak = weak_from_this(), completionBlock = std::move(completionBlock)] {
        join(meta, path, [weak, meta, completionBlock](bool joined) {
            // The title card lengthens the movie: the length kept for it is measured again.
            if (auto handler = weak.lock(); joined && handler)
                handler->updateDuration(meta);
            delay(0.1, completionBlock);
        });
    });
}

std::string GalleryHandler::duration(const std::shared_ptr<PhotoMetadata>& movie)
{
    if (auto cached = movie->videoDuration())
        return *cached;
    updateDuration(movie);
    return "";
}

void GalleryHandler::updateDuration(const std::shared_ptr<PhotoMetadata>& movie)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_services.movieDuration)
        return;
    auto measure = m_services.movieDuration;
    auto work = [measure, path = movie->moviePath(), weak = std::weak_ptr<PhotoMetadata>(movie)] {
        auto seconds = measure(path);
        if (!seconds)
            return;
        mainQueue([weak, seconds = *seconds] {
            if (auto shot = weak.lock(); shot && !shot->isDeleted())
                shot->setMeasuredDuration(seconds);
        });
    };
    if (m_pictureQueue)
        m_pictureQueue->async(std::move(work));
    else
        pf::DispatchQueue::global().async(std::move(work));
}

// Many shots into the album.

void GalleryHandler::saveAllThesePhotosToPhotoLibrary(
    std::vector<std::shared_ptr<PhotoMetadata>> shots, bool noMetaData, std::function<void()> closingHandler)
{
    ORV_ASSERT_MAIN_THREAD();
    m_savingCompletionBlock = closingHandler ? std::move(closingHandler) : [] {};
    m_currentImageBeingSaved = 0;
    m_thingsToBeSaved = std::move(shots);
    m_noMetaData = noMetaData;
    saveNext();
}

void GalleryHandler::saveNext()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_currentImageBeingSaved >= m_thingsToBeSaved.size()) {
        auto done = m_savingCompletionBlock;
        done();
        return;
    }
    auto shot = m_thingsToBeSaved[m_currentImageBeingSaved++];
    auto next = [weak = weak_from_this()] {
        if (auto handler = weak.lock())
            handler->saveNext();
    };
    if (shot->recordMovies()) {
        saveVideoToPhotosLibrary(shot->moviePath(), albumFacts(*shot, m_services), m_photoLibraryFolderName, next);
        return;
    }
    auto picture = shot->savedImage();
    if (!picture) {
        pf::console(fmt::format("could not find that image {}", shot->imageName()));
        saveNext();
        return;
    }
    auto saved = m_album->saveImage(albumPicture(*picture, *shot, globalMetadataType(), false),
        albumFacts(*shot, m_services), m_photoLibraryFolderName);
    if (saved.isError())
        pf::console(saved.error().message);
    delay(0.01, next);
}

std::vector<gfx::Image> GalleryHandler::imagesFor(const std::vector<std::shared_ptr<PhotoMetadata>>& shots)
{
    std::vector<gfx::Image> pictures;
    for (auto& shot : shots)
        if (!shot->recordMovies())
            if (auto picture = shot->savedImage())
                pictures.push_back(albumPicture(*picture, *shot, globalMetadataType(), false));
    return pictures;
}

gfx::Image GalleryHandler::albumPicture(
    const gfx::Image& image, const PhotoMetadata& shot, ExportType style, bool photoLibrary) const
{
    if (style == ExportType::none || !m_services.burnInMetadata)
        return image;
    return m_services.burnInMetadata(image, shot, style, photoLibrary).value_or(image);
}

}
