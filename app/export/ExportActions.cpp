#include "app/export/ExportActions.h"

#include "app/export/BurnedInMetaData.h"
#include "app/export/DetailPortraitPDFCreator.h"
#include "app/export/DropBoxHandler.h"
#include "app/export/ExportFiles.h"
#include "app/export/LandscapePDFCreator.h"
#include "app/export/MapPDFCreator.h"
#include "app/foundation/Dispatch.h"
#include "app/gallery/PhotoMetadata.h"
#include "app/gallery/ProjectFolder.h"
#include "app/gallery/SceneFolder.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace orv {

std::shared_ptr<ExportActions> ExportActions::create()
{
    return std::shared_ptr<ExportActions>(new ExportActions());
}

void ExportActions::changed()
{
    if (stateChanged)
        stateChanged();
}

void ExportActions::setExportOptions(bool value)
{
    m_exportOptions = value;
    changed();
}

void ExportActions::setCheckLocationAndDate(bool value)
{
    m_checkLocationAndDate = value;
    changed();
}

void ExportActions::setExportImagesType(ExportImagesType value)
{
    m_exportImagesType = value;
    changed();
}

void ExportActions::setImagesForExport(std::vector<std::shared_ptr<PhotoMetadata>> images)
{
    m_imagesForExport = std::move(images);
    m_exportImagesType = ExportImagesType::selectedImages;
    if (!m_imagesForExport.empty())
        m_exportOptions = true;
    changed();
}

void ExportActions::jumpToShotPlan()
{
    m_exportOptions = false;
    m_checkLocationAndDate = true;
    changed();
}

void ExportActions::failed(const std::string& reason)
{
    pf::console("Unable to export: " + reason);
    finishedExporting();
}

void ExportActions::exportImage(ExportType type)
{
    m_showSpinner = true;
    changed();
    auto shot = currentDetail;
    if (!shot) {
        m_exportOptions = false;
        m_showSpinner = false;
        changed();
        return;
    }
    auto self = shared_from_this();
    if (type == ExportType::shotplan) {
        auto written = MapPDFCreator::create("", *shot, [self](const std::filesystem::path& url) {
            pf::DispatchQueue::main().async([self, url] { self->exportURLS({ url }, true); });
        });
        if (written.isError())
            failed(written.error().message);
        return;
    }
    auto image = shot->largestImage();
    if (!image) {
        failed("the shot's picture cannot be read");
        return;
    }
    gfx::Image picture = type == ExportType::none ? *image : burnedInImage(*image, *shot, type, false);
    auto destination = exportDestination(*shot, type);
    auto written = writeJpeg(picture, destination, 0.8);
    if (written.isError()) {
        failed(written.error().message);
        return;
    }
    exportURLS({ destination }, true);
}

bool ExportActions::offer(const std::vector<std::filesystem::path>& urls, std::function<void()> done)
{
    if (share)
        return share(urls, std::move(done));
    auto from = presenter ? presenter() : nullptr;
    if (!from)
        return false;
    auto sheet = ui::ShareSheet::create(urls);
    sheet->completion = [done = std::move(done)](const ui::ShareResult&) { done(); };
    return from->present(sheet, true);
}

void ExportActions::exportURLS(const std::vector<std::filesystem::path>& urls, bool deleteFiles)
{
    auto self = shared_from_this();
    offer(urls, [self, urls, deleteFiles] {
        self->finishedExporting();
        if (deleteFiles)
            for (const auto& url : urls)
                self->deleteItem(url);
    });
}

void ExportActions::finishedExporting()
{
    m_exportImagesType = ExportImagesType::selectedImages;
    m_showSpinner = false;
    m_exportOptions = false;
    m_imagesForExport.clear();
    changed();
}

void ExportActions::deleteItem(const std::filesystem::path& url)
{
    if (!pf::fileExists(url))
        return;
    auto removed = pf::removeItem(url);
    if (removed.isError())
        pf::console("Unable to delete file: " + removed.error().message);
}

void ExportActions::exportMultipleImagesPDF(ExportType type)
{
    if (m_exportImagesType == ExportImagesType::project) {
        createPDFForEveryFolder(type);
        return;
    }
    std::optional<std::string> title;
    if (galleryDataType == GalleryDataType::sort) {
        auto sorted = m_imagesForExport;
        std::stable_sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a->folderOrder() < b->folderOrder(); });
        setImagesForExport(std::move(sorted));
        if (!m_imagesForExport.empty())
            if (auto folder = m_imagesForExport.front()->folder())
                title = folder->projectAndSceneFileName() + "_" + (type == ExportType::pdfList ? "SL" : "SB");
    }
    if (m_imagesForExport.empty() || (type != ExportType::pdfList && type != ExportType::pdfStoryBoard))
        return;
    auto self = shared_from_this();
    auto handler = [self](const std::filesystem::path& url) { self->exportURLS({ url }, true); };
    auto written = type == ExportType::pdfList ? DetailPortraitPDFCreator::create(m_imagesForExport, title, handler)
                                               : LandscapePDFCreator::create(m_imagesForExport, title, handler);
    if (written.isError())
        failed(written.error().message);
}

void ExportActions::createPDFForEveryFolder(ExportType type)
{
    if (!currentProject)
        return;
    std::vector<std::shared_ptr<SceneFolder>> folders;
    for (const auto& folder : currentProject->alphabeticalOrder())
        if (folder && !folder->images().empty())
            folders.push_back(folder);
    if (folders.empty())
        return;
    m_showSpinner = true;
    changed();
    auto self = shared_from_this();
    delay(0.4, [self, folders, type] {
        self->m_dropBoxHandler = DropBoxHandler::create();
        auto saver = self->m_dropBoxHandler;
        saver->createPDFForTheseFolders(
            folders, type,
            [self, saver] { delay(0.5, [self, saver] { self->exportURLS(saver->returnUrls(), true); }); },
            [self] { self->finishedExporting(); });
    });
}

void ExportActions::exportSelectedVideos()
{
    std::vector<std::filesystem::path> urls;
    for (const auto& shot : selectedItems)
        if (shot)
            urls.push_back(shot->moviePath());
    if (!urls.empty())
        exportURLS(urls);
}

void ExportActions::allImagesInProject()
{
    if (currentProject && currentProject->allImagesCount() > 0) {
        m_exportImagesType = ExportImagesType::project;
        m_exportOptions = true;
        changed();
    }
}

void ExportActions::allImagesInFolder()
{
    m_exportImagesType = ExportImagesType::selectedImages;
    if (currentFolder)
        setImagesForExport(currentFolder->imagesInOrder());
}

void ExportActions::exportSelectedToFiles(ExportType type)
{
    shell::GlobalSettingsiCloud::metadataType().set(static_cast<std::int64_t>(type));
    m_showSpinner = true;
    changed();
    auto self = shared_from_this();
    delay(0.4, [self, type] {
        self->m_dropBoxHandler = DropBoxHandler::create();
        auto saver = self->m_dropBoxHandler;
        auto closing = [self, saver] { delay(0.5, [self, saver] { self->exportURLS(saver->returnUrls()); }); };
        auto error = [self] {
            self->m_showSpinner = false;
            self->m_exportOptions = false;
            self->changed();
        };
        if (type == ExportType::shotplan)
            saver->createMapPDFsFromTheseImages(self->m_imagesForExport, closing, error);
        else
            saver->saveAllTheseImagesToDocuments(self->m_imagesForExport, closing, error);
    });
}

}
