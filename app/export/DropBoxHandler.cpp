/*
 * Works through a list of exports one item at a time: shots prepared in the temporary folder,
 * shots uploaded to the drive, a map PDF for each shot, or a PDF for each scene folder. Every
 * public run begins with `start` and ends in `finish`, which hands control back to the caller.
 * Between them a step function takes the item at `m_currentImageBeingSaved` and moves the counter
 * on before working on it. The temporary-folder run is a plain loop; the others return to their
 * step from a callback or the main queue. As the counter and handlers are shared, one saver can do
 * only one run at a time.
 */
#include "app/export/DropBoxHandler.h"
#include "app/export/DropBoxClient.h"
#include "app/viewkit/StandardLabel.h"

#include "app/export/BurnedInMetaData.h"
#include "app/export/DetailPortraitPDFCreator.h"
#include "app/export/ExportFiles.h"
#include "app/export/ExportKinds.h"
#include "app/export/LandscapePDFCreator.h"
#include "app/export/MapPDFCreator.h"
#include "app/foundation/DiskStatus.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"

#include <algorithm>
#include <utility>

namespace orv {

std::filesystem::path exportDestination(PhotoMetadata& meta, ExportType type)
{
    std::filesystem::path name = safeFileName(meta.exportFileNameString(type));
    // Stills are written as JPEG by `prepareShotFile`, so "shot.png" becomes "shot.jpg" to match
    // the contents. Movies and shot plans keep the name they came with.
    if (!meta.recordMovies() && type != ExportType::shotplan && name.extension() == ".png")
        name.replace_extension(".jpg");
    return pf::temporaryFolder() / name;
}

std::shared_ptr<DropBoxHandler> DropBoxHandler::create()
{
    // The saver has to be owned by a shared pointer from the start, because the steps call
    // `shared_from_this`.
    return std::shared_ptr<DropBoxHandler>(new DropBoxHandler());
}

DropBoxHandler::DropBoxHandler()
    : m_savingCompletionBlock([] {})
    , m_errorCompletionBlock([] {})
    , m_pdfType(ExportType::pdfList)
{
}

// A missing handler becomes one that does nothing. `m_returnUrls` is not cleared here, so files of
// an earlier run on the same saver stay listed.
void DropBoxHandler::start(std::function<void()> closingHandler, std::function<void()> errorHandler)
{
    m_savingCompletionBlock = closingHandler ? std::move(closingHandler) : [] {};
    m_errorCompletionBlock = errorHandler ? std::move(errorHandler) : [] {};
    m_currentImageBeingSaved = 0;
    m_failures.clear();
}

// Ends the run with the handler given, or silently with null. The handler is moved out and both
// members are reset before it is called, so it can begin a new run without having its handlers
// wiped, and a second `finish` calls nothing of the caller's. No member is touched after the call,
// as the handler may release the saver.
void DropBoxHandler::finish(std::function<void()> DropBoxHandler::*handler)
{
    // The handlers usually hold the saver and its owner: they are let go once the run is over, so neither outlives it.
    std::function<void()> chosen = handler ? std::move(this->*handler) : std::function<void()>();
    m_savingCompletionBlock = [] {};
    m_errorCompletionBlock = [] {};
    if (chosen)
        chosen();
}

// The whole run happens inside this call, closing handler included. Shots that fail do not bring
// the error handler; those with a reason to tell are listed in `m_failures`.
void DropBoxHandler::saveAllTheseImagesToDocuments(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
    std::function<void()> closingHandler, std::function<void()> errorHandler)
{
    start(std::move(closingHandler), std::move(errorHandler));
    m_thingsToBeSaved = images;
    saveNextToTempDirectory();
}

void DropBoxHandler::createMapPDFsFromTheseImages(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
    std::function<void()> closingHandler, std::function<void()> errorHandler)
{
    start(std::move(closingHandler), std::move(errorHandler));
    m_thingsToBeSaved = images;
    createNextPDF();
}

void DropBoxHandler::createPDFForTheseFolders(const std::vector<std::shared_ptr<SceneFolder>>& folders, ExportType type,
    std::function<void()> closingHandler, std::function<void()> errorHandler)
{
    start(std::move(closingHandler), std::move(errorHandler));
    m_pdfType = type;
    m_foldersToBeSaved = folders;
    createNextMultiplePDF();
}

void DropBoxHandler::deleteTempFiles()
{
    for (const auto& url : m_returnUrls)
        if (pf::removeItem(url).isError())
            pf::console("Error deleting file");
}

// Goes through the main queue instead of calling the step directly, so a long row of empty items
// does not deepen the stack. The queued work holds the saver, which therefore lives until the step
// has run.
void DropBoxHandler::next(void (DropBoxHandler::*step)())
{
    auto self = shared_from_this();
    pf::DispatchQueue::main().async([self, step] { ((*self).*step)(); });
}

// Returns true once the shot's movie or picture has been put at `destination`. A shot without a
// picture returns false and adds nothing to `m_failures`; the other failures add a line there.
bool DropBoxHandler::prepareShotFile(PhotoMetadata& shot, const std::filesystem::path& destination, bool replaceEarlier)
{
    ExportType style = globalMetadataType();
    if (shot.recordMovies()) {
        auto source = shot.fullPath();
        // A copy left over from an earlier export is replaced; one made earlier in this run is not.
        if (replaceEarlier && pf::fileExists(destination))
            deleteItem(destination);
        if (createTempFile(source, destination))
            return true;
        pf::console("failed movie " + source.string());
        m_failures.push_back(destination.filename().string() + ": the movie could not be copied");
        return false;
    }
    auto image = shot.savedImage();
    if (!image)
        return false;
    gfx::Image picture = style == ExportType::none ? *image : burnedInImage(*image, shot, style, false);
    auto written = writeJpeg(picture, destination, 0.8);
    if (written.isError()) {
        pf::console("failed image");
        // If the JPEG cannot be written, the shot's own file is copied instead, without the
        // caption drawn above.
        if (createTempFile(shot.fullPath(), destination))
            return true;
        m_failures.push_back(destination.filename().string() + ": " + written.error().message);
        return false;
    }
    return true;
}

void DropBoxHandler::saveNextToTempDirectory()
{
    while (m_currentImageBeingSaved < static_cast<int>(m_thingsToBeSaved.size())) {
        auto shot = m_thingsToBeSaved[static_cast<size_t>(m_currentImageBeingSaved++)];
        if (!shot)
            continue;
        auto destination = exportDestination(*shot, globalMetadataType());
        bool listed = std::find(m_returnUrls.begin(), m_returnUrls.end(), destination) != m_returnUrls.end();
        if (prepareShotFile(*shot, destination, !listed))
            m_returnUrls.push_back(destination);
    }
    finish(&DropBoxHandler::m_savingCompletionBlock);
}

void DropBoxHandler::saveAllTheseImagesToDropBox(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
    std::shared_ptr<StandardLabel> updateLabel, std::function<void()> closingHandler,
    std::function<void()> errorHandler)
{
    start(std::move(closingHandler), std::move(errorHandler));
    m_updateLabel = std::move(updateLabel);
    m_thingsToBeSaved = images;
    if (!m_client && !checkAuthorisation()) {
        // Said, not silent: without a signed-in drive nothing can go.
        pf::console("Not signed in to the drive: nothing was uploaded.");
        if (m_updateLabel)
            m_updateLabel->setText("Not signed in to Dropbox");
        // Without a sign-in both handlers are called: the error handler here, then the closing
        // handler through `cancelUploads`. The closing handler thus means that the run is over,
        // not that it succeeded. The copy keeps the function alive should the call replace the
        // member.
        auto error = m_errorCompletionBlock;
        if (error)
            error();
        cancelUploads();
        return;
    }
    saveNextToDropBox();
}

bool DropBoxHandler::checkAuthorisation()
{
    m_client = DropBoxClient::authorizedClient();
    return m_client != nullptr;
}

void DropBoxHandler::cancelUploads()
{
    // The member is emptied before the cancel, and a cancelled request sends no response, so no
    // further upload follows from it.
    if (auto request = std::exchange(m_currentRequest, nullptr))
        request->cancel();
    finish(&DropBoxHandler::m_savingCompletionBlock);
}

void DropBoxHandler::saveNextToDropBox()
{
    if (m_currentImageBeingSaved >= static_cast<int>(m_thingsToBeSaved.size())) {
        m_currentRequest.reset();
        finish(&DropBoxHandler::m_savingCompletionBlock);
        return;
    }
    auto shot = m_thingsToBeSaved[static_cast<size_t>(m_currentImageBeingSaved++)];
    // The counter has already moved on, so the first of three shots reads "Item 1 of 3".
    if (m_updateLabel)
        m_updateLabel->setText(
            "Item " + std::to_string(m_currentImageBeingSaved) + " of " + std::to_string(m_thingsToBeSaved.size()));
    if (!shot) {
        next(&DropBoxHandler::saveNextToDropBox);
        return;
    }
    auto destination = exportDestination(*shot, globalMetadataType());
    prepareShotFile(*shot, destination, true);
    // The response must not keep the saver alive, since the saver itself holds the request. If the
    // saver is gone when the answer comes, the run stops without calling a handler.
    std::weak_ptr<DropBoxHandler> weak = shared_from_this();
    m_currentRequest = m_client->upload(destination, "/" + destination.filename().string(),
        [weak, destination](std::optional<std::string> uploaded, std::optional<pf::Error> error) {
            auto self = weak.lock();
            if (!self)
                return;
            self->m_currentRequest.reset();
            // One failed upload ends the run: the shots after it are not tried, and both handlers
            // are called, the error handler first.
            if (!uploaded) {
                pf::console("upload failed: " + (error ? error->message : std::string("no reason given")));
                if (self->m_client)
                    self->m_client->unlinkAll();
                auto failed = self->m_errorCompletionBlock;
                if (failed)
                    failed();
                self->cancelUploads();
                return;
            }
            // The temporary copy has done its work once it is uploaded, which is why this run adds
            // nothing to `m_returnUrls`.
            deleteItem(destination);
            pf::console("Uploaded file name: " + *uploaded);
            self->saveNextToDropBox();
        });
}

void DropBoxHandler::createNextPDF()
{
    if (m_currentImageBeingSaved >= static_cast<int>(m_thingsToBeSaved.size())) {
        finish(&DropBoxHandler::m_savingCompletionBlock);
        return;
    }
    auto shot = m_thingsToBeSaved[static_cast<size_t>(m_currentImageBeingSaved++)];
    if (!shot) {
        next(&DropBoxHandler::createNextPDF);
        return;
    }
    // Unlike the upload's response, this callback owns the saver, so the run goes on even if the
    // caller lets go of it. A map that fails is noted and the next shot follows.
    MapPDFCreator::createOnceWritten(shot, [self = shared_from_this()](pf::Result<std::filesystem::path> written) {
        if (!written.isError())
            self->m_returnUrls.push_back(written.value());
        else
            self->m_failures.push_back(written.error().message);
        self->createNextPDF();
    });
}

void DropBoxHandler::createNextMultiplePDF()
{
    if (m_currentImageBeingSaved >= static_cast<int>(m_foldersToBeSaved.size())) {
        finish(&DropBoxHandler::m_savingCompletionBlock);
        return;
    }
    auto folder = m_foldersToBeSaved[static_cast<size_t>(m_currentImageBeingSaved++)];
    // Only these two kinds have a document for a scene; any other ends the run with neither
    // handler called.
    if (m_pdfType != ExportType::pdfList && m_pdfType != ExportType::pdfStoryBoard) {
        finish(nullptr);
        return;
    }
    if (folder) {
        auto shots = folder->imagesInOrder();
        std::string name = folder->projectAndSceneFileName();
        // Dots are taken out before the suffix is added: "Film 2.1" asks for "Film 21_SL" as a
        // shot list.
        name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
        std::weak_ptr<DropBoxHandler> weak = shared_from_this();
        double done = m_currentImageBeingSaved - 1, total = static_cast<double>(m_foldersToBeSaved.size());
        // Turns one document's progress into that of the whole run: halfway through the second of
        // four folders it reports (1 + 0.5) / 4 = 0.375. It answers false when the saver is gone
        // or its `progress` says no.
        auto pageDone = [weak, done, total](double fraction) {
            auto saver = weak.lock();
            return saver && (!saver->progress || saver->progress((done + fraction) / total));
        };
        auto written = [weak](pf::Result<std::filesystem::path> file) {
            auto saver = weak.lock();
            if (!saver)
                return;
            if (file.isError() && file.error().code == pf::ErrorCode::cancelled) {
                // Stopped: nothing of the run is left behind.
                saver->deleteTempFiles();
                // `deleteTempFiles` reads the list, so it is emptied only afterwards, yet before
                // the handler can look at it.
                saver->m_returnUrls.clear();
                saver->finish(&DropBoxHandler::m_errorCompletionBlock);
                return;
            }
            // Errors other than a cancel cost only this folder's document; the run goes on with
            // the next.
            if (!file.isError())
                saver->m_returnUrls.push_back(file.value());
            else
                saver->m_failures.push_back(file.error().message);
            saver->next(&DropBoxHandler::createNextMultiplePDF);
        };
        if (m_pdfType == ExportType::pdfList)
            DetailPortraitPDFCreator::createInSteps(shots, name + "_SL", {}, pageDone, written);
        else
            LandscapePDFCreator::createInSteps(shots, name + "_SB", {}, pageDone, written);
        return;
    }
    next(&DropBoxHandler::createNextMultiplePDF);
}

}
