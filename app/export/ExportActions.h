#pragma once
// ExportActions: the gallery's exports, from the chosen kind and shots to the files handed to the share sheet.

#include "app/gallery/ExportType.h"
#include "app/gallery/GalleryDataType.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
class ViewController;
}

namespace orv {

class DropBoxHandler;
class PhotoMetadata;
class ProjectFolder;
class SceneFolder;

/// What a multi-shot export covers: the listed shots, or every folder of the current project.
enum class ExportImagesType { selectedImages = 0, project = 1 };

/// The export state of one gallery and its export operations. Every export writes into the temporary folder and
/// ends in `exportURLS`, whose share sheet, once closed (shared or cancelled), returns the state to idle and
/// deletes the files when asked. Main thread only.
class ExportActions : public std::enable_shared_from_this<ExportActions> {
public:
    /// Hands files to the user and runs `done` once the hand-over is over; false when it cannot be offered now.
    using Share = std::function<bool(const std::vector<std::filesystem::path>&, std::function<void()> done)>;

    static std::shared_ptr<ExportActions> create();

    // State, as the export sheets read and set it.
    bool exportOptions() const { return m_exportOptions; }
    void setExportOptions(bool);
    bool showSpinner() const { return m_showSpinner; }
    bool checkLocationAndDate() const { return m_checkLocationAndDate; }
    void setCheckLocationAndDate(bool);
    ExportImagesType exportImagesType() const { return m_exportImagesType; }
    void setExportImagesType(ExportImagesType);
    const std::vector<std::shared_ptr<PhotoMetadata>>& imagesForExport() const { return m_imagesForExport; }
    /// Also makes the export cover the listed shots and, for a list that is not empty, opens the export sheet.
    void setImagesForExport(std::vector<std::shared_ptr<PhotoMetadata>>);
    const std::shared_ptr<DropBoxHandler>& dropBoxHandler() const { return m_dropBoxHandler; }

    // Where the exports take their shots from.
    std::shared_ptr<PhotoMetadata> currentDetail;
    std::vector<std::shared_ptr<PhotoMetadata>> selectedItems;
    std::shared_ptr<ProjectFolder> currentProject;
    std::shared_ptr<SceneFolder> currentFolder;
    GalleryDataType galleryDataType { GalleryDataType::sort };
    /// The screen the share sheet is presented from; empty or null: no share sheet can be shown.
    std::function<std::shared_ptr<ui::ViewController>()> presenter;
    /// Replaces the share sheet (tests, other hand-overs); empty: the share sheet from `presenter`.
    Share share;
    /// Runs after every change of the state above.
    std::function<void()> stateChanged;

    /// Closes the single-shot sheet and opens the check of position and date that comes before a shot plan.
    void jumpToShotPlan();
    /// The current shot as a clean or captioned JPEG, or as its shot plan, shared and deleted afterwards.
    void exportImage(ExportType);
    /// Offers the files; when the hand-over is over the state returns to idle and, with `deleteFiles`, the files
    /// are removed. Nothing happens when no share sheet can be shown.
    void exportURLS(const std::vector<std::filesystem::path>& urls, bool deleteFiles = false);
    void finishedExporting();
    void deleteItem(const std::filesystem::path&);
    /// The selection's storyboard (`pdfStoryBoard`) or shot list (`pdfList`), or one a folder for a project.
    void exportMultipleImagesPDF(ExportType);
    void createPDFForEveryFolder(ExportType);
    void exportSelectedVideos();
    void allImagesInProject();
    void allImagesInFolder();
    /// Every listed shot as a file of its own, through a fresh sequential saver; the files stay afterwards.
    void exportSelectedToFiles(ExportType);

protected:
    ExportActions() = default;

private:
    void changed();
    bool offer(const std::vector<std::filesystem::path>&, std::function<void()> done);
    /// Ends an export that could not write its file: the sheet closes and the reason goes to the console.
    void failed(const std::string& reason);

    bool m_exportOptions { false };
    bool m_showSpinner { false };
    bool m_checkLocationAndDate { false };
    ExportImagesType m_exportImagesType { ExportImagesType::selectedImages };
    std::vector<std::shared_ptr<PhotoMetadata>> m_imagesForExport;
    std::shared_ptr<DropBoxHandler> m_dropBoxHandler;
};

}
