#pragma once
// ExportActions: the gallery's exports, from the chosen kind and shots to the files handed to the share sheet.

#include "app/gallerydata/ExportImagesType.h"
#include "app/gallerydata/ExportType.h"

#include "app/foundation/AppFacts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class ViewController;
struct ShareResult;
}

namespace orv {

class DropBoxHandler;
class GallerySettings;
class PhotoMetadata;

/// The export operations of one gallery. Their state (sheet flags, spinner, what a multi-shot export covers, the
/// current shot, selection, project and folder) lives in the gallery's state object, so the screens that observe
/// it follow every step. Every export writes into the temporary folder and ends in `exportURLS`, whose share sheet,
/// once closed (shared or cancelled), returns the state to idle and deletes the files when asked. Main thread only.
class ExportActions : public std::enable_shared_from_this<ExportActions> {
public:
    /// Hands files to the user and runs `done` once the hand-over is over; false when it cannot be offered now.
    using Share = std::function<bool(const std::vector<std::filesystem::path>&, std::function<void()> done)>;

    static std::shared_ptr<ExportActions> create(std::shared_ptr<GallerySettings>);

    const std::shared_ptr<GallerySettings>& settings() const { return m_settings; }
    const std::shared_ptr<DropBoxHandler>& dropBoxHandler() const { return m_dropBoxHandler; }

    /// The screen the share sheet is presented from; empty or null: no share sheet can be shown.
    std::function<std::shared_ptr<ui::ViewController>()> presenter;
    /// Replaces the share sheet (tests, other hand-overs); empty: the share sheet from `presenter`.
    Share share;

    /// Closes the single-shot sheet and opens the check of position and date that comes before a shot plan.
    void jumpToShotPlan();
    /// The current shot as a clean or captioned JPEG, or as its shot plan, shared and deleted afterwards.
    void exportImage(ExportType);
    /// Offers the files; when the hand-over is over the state returns to idle and, with `deleteFiles`, the files
    /// are removed. When no share sheet can be shown the export ends at once the same way, with a console line.
    void exportURLS(const std::vector<std::filesystem::path>& urls, bool deleteFiles = false);
    void finishedExporting();
    /// The selection's storyboard (`pdfStoryBoard`) or shot list (`pdfList`), or one a folder for a project.
    void exportMultipleImagesPDF(ExportType);
    void createPDFForEveryFolder(ExportType);
    void exportSelectedVideos();
    void allImagesInProject();
    void allImagesInFolder();
    /// Every listed shot as a file of its own, through a fresh sequential saver; the files stay afterwards.
    void exportSelectedToFiles(ExportType);

protected:
    explicit ExportActions(std::shared_ptr<GallerySettings>);

private:
    bool offer(const std::vector<std::filesystem::path>&, std::function<void()> done);
    /// Ends an export that could not write its file: the sheet closes and the user is told why.
    void failed(const std::string& reason);
    /// Fails the saver's run when a file of it could not be written (removing those it wrote, when asked), saying
    /// how many and why; false when every file was written.
    bool failedIfNotAllWritten(const DropBoxHandler&, bool deleteWritten);
    /// What a long export tells after each page: it shows the sheet's bar past half a second and stops when asked.
    std::function<bool(double)> exportProgress();

    std::shared_ptr<GallerySettings> m_settings;
    std::shared_ptr<DropBoxHandler> m_dropBoxHandler;
};

}
