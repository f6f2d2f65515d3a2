#pragma once
// DropBoxHandler: the sequential export saver, turning shots or scene folders into files one after the other.

#include "app/export/PDFCreator.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class DropBoxClient;
class DropBoxUploadRequest;
class PhotoMetadata;
class SceneFolder;
class StandardLabel;
enum class ExportType;

/// One run a saver: it takes a list, writes one file an item into the temporary folder, collects their paths in
/// `returnUrls` (in list order, skipped items leaving no gap) and then calls the closing handler once. Shot files
/// are named by the shot's export name for the stored caption style (`globalMetadataType()`); folder PDFs after the
/// folder with "_SL" or "_SB". A file that cannot be written is left out, with why in `failures`, and the run goes
/// on. The upload branch
/// sends the shots' files one by one to the signed-in cloud drive (`DropBoxClient`); no screen offers it yet. Main
/// thread only.
class DropBoxHandler : public std::enable_shared_from_this<DropBoxHandler> {
public:
    static std::shared_ptr<DropBoxHandler> create();

    /// Stills as clean or captioned JPEGs of quality 0.8, movies as copies; the whole list within one turn.
    void saveAllTheseImagesToDocuments(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
        std::function<void()> closingHandler, std::function<void()> errorHandler);
    /// One shot plan each, one main-queue turn a shot.
    void createMapPDFsFromTheseImages(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
        std::function<void()> closingHandler, std::function<void()> errorHandler);
    /// One storyboard (`pdfStoryBoard`) or shot list (`pdfList`) a folder, a page a main-queue turn, telling
    /// `progress` how far the whole run is after each page. When `progress` says stop, the files written so far are
    /// removed and the error handler is called. Any other kind writes nothing and calls neither handler.
    void createPDFForTheseFolders(const std::vector<std::shared_ptr<SceneFolder>>& folders, ExportType type,
        std::function<void()> closingHandler, std::function<void()> errorHandler);

    /// Uploads each shot's file (prepared as for the temporary folder) to "/" and its name in the drive, one after the
    /// other, the label reading "Item n of N" while shot n goes. A failed upload signs the user out of the drive and
    /// calls the error handler, then the closing handler; without a signed-in drive the same happens at once.
    void saveAllTheseImagesToDropBox(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
        std::shared_ptr<StandardLabel> updateLabel, std::function<void()> closingHandler,
        std::function<void()> errorHandler);
    /// Takes the signed-in drive's client; false when there is none.
    bool checkAuthorisation();
    /// Cancels the upload in flight and ends the run through the closing handler.
    void cancelUploads();

    /// Removes every file of `returnUrls`; the list stays as it is.
    void deleteTempFiles();

    int currentImageBeingSaved() const { return m_currentImageBeingSaved; }
    const std::shared_ptr<DropBoxClient>& client() const { return m_client; }
    const std::vector<std::filesystem::path>& returnUrls() const { return m_returnUrls; }
    /// Why each file of the run that could not be written was not (a full disk, a folder refused), in list order.
    const std::vector<std::string>& failures() const { return m_failures; }
    ExportType pdfType() const { return m_pdfType; }

    /// Told how far a run of folder PDFs is; empty means it runs to its end.
    PdfProgress progress;

protected:
    DropBoxHandler();

private:
    void start(std::function<void()> closingHandler, std::function<void()> errorHandler);
    /// Ends the run: lets both handlers go, then calls the one named (none for null).
    void finish(std::function<void()> DropBoxHandler::*handler);
    void saveNextToTempDirectory();
    void createNextPDF();
    void createNextMultiplePDF();
    void saveNextToDropBox();
    /// Writes the shot's file at its temporary-folder destination for the caption style; false when none is made.
    bool prepareShotFile(PhotoMetadata&, const std::filesystem::path& destination, bool replaceEarlier);
    /// Runs the step again in the next main-queue turn, keeping the saver alive until then.
    void next(void (DropBoxHandler::*step)());

    int m_currentImageBeingSaved { 0 };
    std::vector<std::shared_ptr<PhotoMetadata>> m_thingsToBeSaved;
    std::vector<std::shared_ptr<SceneFolder>> m_foldersToBeSaved;
    std::function<void()> m_savingCompletionBlock;
    std::function<void()> m_errorCompletionBlock;
    std::vector<std::filesystem::path> m_returnUrls;
    std::vector<std::string> m_failures;
    ExportType m_pdfType;
    std::shared_ptr<StandardLabel> m_updateLabel;
    std::shared_ptr<DropBoxClient> m_client;
    std::shared_ptr<DropBoxUploadRequest> m_currentRequest;
};

/// The temporary-folder destination of a shot's export of the kind: its export name, made one safe file name, with
/// ".jpg" in place of the stored picture's ".png" for a still outside any folder.
std::filesystem::path exportDestination(PhotoMetadata&, ExportType);

}
