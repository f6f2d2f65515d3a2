/*
 * Carries a gallery export from the user's choice to the share sheet. A single picture is written
 * on the spot, shot plans and multi-page PDFs report back through callbacks, and runs of many
 * files go through a DropBoxHandler made for that run. Written paths meet in exportURLS and
 * reported failures in failed, and both bring the shared GallerySettings back to idle through
 * finishedExporting. The callbacks keep these actions alive while work is pending, so a shared_ptr
 * must own the object before an export starts.
 */
#include "app/export/ExportActions.h"

#include "platform/core/RunLoop.h"

#include "app/export/BurnedInMetaData.h"
#include "app/export/DetailPortraitPDFCreator.h"
#include "app/export/DropBoxHandler.h"
#include "app/export/ExportFiles.h"
#include "app/export/LandscapePDFCreator.h"
#include "app/export/MapPDFCreator.h"
#include "app/foundation/AppFacts.h"
#include "app/foundation/DiskStatus.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/ui/ShareReport.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/ViewController.h"

#include <fmt/core.h>

#include <algorithm>

namespace orv {

namespace {

/// Whether shot a comes before shot b in shooting order: by project, then by the project's order of its scenes and
/// folders, then by the scene's shot order; shots without a scene last.
bool shootsBefore(const std::shared_ptr<PhotoMetadata>& a, const std::shared_ptr<PhotoMetadata>& b)
{
    auto first = a ? a->folder() : nullptr;
    auto second = b ? b->folder() : nullptr;
    // Also taken when neither shot has a folder. A null shot then compares as equal to the other,
    // which keeps the ordering consistent for the sort.
    if (first == second)
        return a && b && a->folderOrder() < b->folderOrder();
    // Exactly one folder is null here, so the shot that has one goes first.
    if (!first || !second)
        return first != nullptr;
    auto firstProject = first->project();
    auto secondProject = second->project();
    // A folder without a project counts as having an empty title and so sorts ahead of titled
    // projects.
    if (firstProject != secondProject) {
        auto firstTitle = firstProject ? firstProject->title() : std::string();
        auto secondTitle = secondProject ? secondProject->title() : std::string();
        return firstTitle < secondTitle;
    }
    // Within one project all scenes precede the plain folders; scenes then use SceneFolder's own
    // ordering and plain folders their titles.
    if (first->isScene() != second->isScene())
        return first->isScene();
    if (first->isScene())
        return *first < *second;
    return first->title() < second->title();
}

}

std::shared_ptr<ExportActions> ExportActions::create(std::shared_ptr<GallerySettings> settings)
{
    return std::shared_ptr<ExportActions>(new ExportActions(std::move(settings)));
}

ExportActions::ExportActions(std::shared_ptr<GallerySettings> settings)
    : m_settings(std::move(settings))
{
    ORV_ASSERT(m_settings != nullptr, "the export actions work on a gallery's state");
}

void ExportActions::jumpToShotPlan()
{
    m_settings->exportOptions = false;
    m_settings->checkLocationAndDate = true;
}

std::function<bool(double)> ExportActions::exportProgress()
{
    // Past half a second the sheet shows how far the export is and lets the user stop it.
    m_settings->exportStopped = false;
    // The clock starts when the callback is made, not at the first page, so create it just before
    // the work begins.
    double started = pf::RunLoop::main().now();
    // The saver that asks is kept by these actions, so it refers back to them weakly; without them it stops.
    return [weak = weak_from_this(), started](double fraction) {
        auto self = weak.lock();
        if (!self)
            return false;
        auto& settings = *self->m_settings;
        if (settings.exportStopped.get())
            return false;
        // Once the bar has a value it keeps following, since an optional holding 0.0 still tests
        // true. For example, a page done at 0.3 s shows nothing, while one at 0.6 s with fraction
        // 0.25 sets the bar to 0.25.
        if (pf::RunLoop::main().now() - started > 0.5 || settings.exportProgress.get())
            settings.exportProgress = fraction;
        return true;
    };
}

namespace {

// The export sheet closes when the gallery's screens next follow its state; a message shown before that would come
// up over the sheet and go with it, so it waits for that turn.
void tellOnceTheSheetHasGone(std::function<void()> tell)
{
    pf::DispatchQueue::main().async(std::move(tell));
}

}

void ExportActions::failed(const std::string& reason)
{
    pf::console("Unable to export: " + reason);
    // The state goes idle first, because that is what closes the sheet; the alert queued next
    // relies on it.
    finishedExporting();
    tellOnceTheSheetHasGone([reason] { showMessageAlert(exportFailedAlert(reason)); });
}

bool ExportActions::failedIfNotAllWritten(const DropBoxHandler& saver, bool deleteWritten)
{
    const auto& failures = saver.failures();
    if (failures.empty())
        return false;
    if (deleteWritten)
        for (const auto& url : saver.returnUrls())
            deleteItem(url);
    // Each item ends up in just one of the two lists, so their sum is the size of the run: 2
    // failures and 3 written files read as "2 of 5 files". Only the first reason is quoted.
    auto total = failures.size() + saver.returnUrls().size();
    failed(fmt::format("{} of {} files could not be written: {}.", failures.size(), total, failures.front()));
    return true;
}

void ExportActions::exportImage(ExportType type)
{
    auto& state = *m_settings;
    state.showSpinner = true;
    auto shot = state.currentDetail.get();
    // Without a current shot the sheet and spinner are cleared by hand and nothing is reported;
    // the list of shots for export stays as it was.
    if (!shot) {
        state.exportOptions = false;
        state.showSpinner = false;
        return;
    }
    auto self = shared_from_this();
    if (type == ExportType::shotplan) {
        // The plan arrives through the callback, so this method returns with the spinner still on;
        // either branch of the callback ends in finishedExporting, which turns it off.
        MapPDFCreator::createOnceWritten(shot, [self](pf::Result<std::filesystem::path> written) {
            if (written.isError())
                self->failed(notWrittenReason("The shot plan", written.error()));
            else
                self->exportURLS({ written.value() }, true);
        });
        return;
    }
    auto image = shot->largestImage();
    if (!image) {
        failed("The shot's picture cannot be read.");
        return;
    }
    // The kind none exports the picture as it is; other kinds get their caption burned in first.
    gfx::Image picture = type == ExportType::none ? *image : burnedInImage(*image, *shot, type, false);
    auto destination = exportDestination(*shot, type);
    auto written = writeJpeg(picture, destination, 0.8);
    if (written.isError()) {
        failed(notWrittenReason("The picture", written.error()));
        return;
    }
    exportURLS({ destination }, true);
}

bool ExportActions::offer(const std::vector<std::filesystem::path>& urls, std::function<void()> done)
{
    // A replacement that returns false must not have run done, because exportURLS runs it itself
    // in that case and the cleanup would happen twice.
    if (share)
        return share(urls, std::move(done));
    auto from = presenter ? presenter() : nullptr;
    if (!from)
        return false;
    auto sheet = ui::ShareSheet::create(urls);
    sheet->completion = [done = std::move(done)](const ui::ShareResult& result) {
        // Cleaning up before the outcome is told lets the export sheet close first; the message
        // waits for the next main-queue turn.
        done();
        tellOnceTheSheetHasGone([result] { tellShareOutcome(result); });
    };
    return from->present(sheet, true);
}

void ExportActions::exportURLS(const std::vector<std::filesystem::path>& urls, bool deleteFiles)
{
    auto self = shared_from_this();
    // The paths are captured by value because callers pass temporary lists, while this runs only
    // after the share sheet closes. Files are deleted here and no earlier, since the sheet may
    // read them until then.
    auto done = [self, urls, deleteFiles] {
        self->finishedExporting();
        if (deleteFiles)
            for (const auto& url : urls)
                deleteItem(url);
    };
    // Without a share sheet the export must still end: a spinner left running would hold the sheet for good.
    if (!offer(urls, done)) {
        pf::console("Unable to export: the files cannot be offered here");
        done();
    }
}

void ExportActions::finishedExporting()
{
    auto& state = *m_settings;
    // Going back to selectedImages matters for the next export: left at project,
    // exportMultipleImagesPDF would write the whole project instead of the chosen shots.
    state.exportImagesType = ExportImagesType::selectedImages;
    state.showSpinner = false;
    state.exportProgress = std::nullopt;
    state.exportStopped = false;
    state.exportOptions = false;
    state.setImagesForExport({});
}

void ExportActions::exportMultipleImagesPDF(ExportType type)
{
    auto& state = *m_settings;
    if (state.exportImagesType.get() == ExportImagesType::project) {
        createPDFForEveryFolder(type);
        return;
    }
    std::optional<std::string> title;
    // A shot list and a storyboard follow the shooting order, whatever order the listing shows: scene by scene as
    // the project orders them, each scene's shots in its shot order, so their numbers match the shot plan's.
    if (state.imagesForExport().size() > 1) {
        auto sorted = state.imagesForExport();
        // The stable sort leaves shots that compare as equal in their listed order.
        std::stable_sort(sorted.begin(), sorted.end(), shootsBefore);
        // The state is written only when the order really changed, so observing screens are not
        // told of a list that is the same.
        if (sorted != state.imagesForExport())
            state.setImagesForExport(std::move(sorted));
    }
    // This follows the sort, so the name comes from the folder of the first shot in shooting
    // order, with "_SL" for a shot list and "_SB" for a storyboard. In other listings, or when
    // that shot has no folder, the title stays empty.
    if (state.galleryDataType.get() == GalleryDataType::sort) {
        if (!state.imagesForExport().empty())
            if (auto folder = state.imagesForExport().front()->folder())
                title = folder->projectAndSceneFileName() + "_" + (type == ExportType::pdfList ? "SL" : "SB");
    }
    auto shots = state.imagesForExport();
    if (shots.empty() || (type != ExportType::pdfList && type != ExportType::pdfStoryBoard))
        return;
    auto self = shared_from_this();
    // Success travels through this handler, which shares the file; the finished callback below
    // only clears the bar in that case.
    auto handler = [self](const std::filesystem::path& url) { self->exportURLS({ url }, true); };
    // Pages are written a turn of the run loop at a time; past half a second the sheet shows how far it is and
    // lets the user stop it.
    auto progress = exportProgress();
    auto finished = [self, type](pf::Result<std::filesystem::path> written) {
        self->m_settings->exportProgress = std::nullopt;
        // Cancelling arrives as an error too, so it is tested first; otherwise a user who pressed
        // stop would get a failure alert.
        if (written.isError() && written.error().code == pf::ErrorCode::cancelled)
            self->finishedExporting();
        else if (written.isError())
            self->failed(
                notWrittenReason(type == ExportType::pdfList ? "The shot list" : "The storyboard", written.error()));
    };
    if (type == ExportType::pdfList)
        DetailPortraitPDFCreator::createInSteps(shots, title, handler, progress, finished);
    else
        LandscapePDFCreator::createInSteps(shots, title, handler, progress, finished);
}

void ExportActions::createPDFForEveryFolder(ExportType type)
{
    auto project = m_settings->currentProject.get();
    if (!project)
        return;
    std::vector<std::shared_ptr<SceneFolder>> folders;
    // Folders without shots are left out, and if none remain the method returns before the spinner
    // is turned on.
    for (const auto& folder : project->alphabeticalOrder())
        if (folder && !folder->images().empty())
            folders.push_back(folder);
    if (folders.empty())
        return;
    m_settings->showSpinner = true;
    auto self = shared_from_this();
    delay(0.4, [self, folders, type] {
        // A saver serves one run, so each export makes its own and replaces the member.
        self->m_dropBoxHandler = DropBoxHandler::create();
        auto saver = self->m_dropBoxHandler;
        saver->progress = self->exportProgress();
        // The closing handler holds the saver that stores it; the saver lets its handlers go at
        // the end of the run, which breaks that cycle.
        saver->createPDFForTheseFolders(
            folders, type,
            [self, saver] {
                self->m_settings->exportProgress = std::nullopt;
                // One unwritten folder fails the whole export: the PDFs already written are
                // deleted and nothing is shared.
                if (self->failedIfNotAllWritten(*saver, true))
                    return;
                delay(0.5, [self, saver] { self->exportURLS(saver->returnUrls(), true); });
            },
            [self] { self->finishedExporting(); });
    });
}

void ExportActions::exportSelectedVideos()
{
    std::vector<std::filesystem::path> urls;
    for (const auto& shot : m_settings->selectedItems.get())
        if (shot)
            urls.push_back(shot->moviePath());
    // These are the shots' own movie paths, not copies made for the export, so the files must stay
    // after sharing; passing true for deleteFiles here would remove the user's movies.
    if (!urls.empty())
        exportURLS(urls);
}

void ExportActions::allImagesInProject()
{
    auto project = m_settings->currentProject.get();
    // An empty project leaves the export sheet closed and the export type untouched.
    if (project && project->allImagesCount() > 0) {
        m_settings->exportImagesType = ExportImagesType::project;
        m_settings->exportOptions = true;
    }
}

void ExportActions::allImagesInFolder()
{
    m_settings->exportImagesType = ExportImagesType::selectedImages;
    // With no current folder the earlier list of shots stays in place.
    if (auto folder = m_settings->currentFolder.get())
        m_settings->setImagesForExport(folder->imagesInOrder());
}

void ExportActions::exportSelectedToFiles(ExportType type)
{
    // The type must be stored before the saver runs, because the saver names and captions the
    // files by this stored value and is not passed the type.
    shell::GlobalSettingsiCloud::metadataType().set(static_cast<std::int64_t>(type));
    m_settings->showSpinner = true;
    auto self = shared_from_this();
    // The pause lets the spinner appear: saving pictures handles the whole list in one main-thread
    // turn, during which nothing could be drawn.
    delay(0.4, [self, type] {
        self->m_dropBoxHandler = DropBoxHandler::create();
        auto saver = self->m_dropBoxHandler;
        auto closing = [self, saver] {
            // Unlike the folder PDFs, files that were written are kept when others fail, though
            // they are not offered for sharing.
            if (self->failedIfNotAllWritten(*saver, false))
                return;
            delay(0.5, [self, saver] { self->exportURLS(saver->returnUrls()); });
        };
        auto error = [self] {
            self->m_settings->showSpinner = false;
            self->m_settings->exportOptions = false;
        };
        // The list is read after the pause, so changes made to it in those 0.4 s count.
        auto shots = self->m_settings->imagesForExport();
        if (type == ExportType::shotplan)
            saver->createMapPDFsFromTheseImages(shots, closing, error);
        else
            saver->saveAllTheseImagesToDocuments(shots, closing, error);
    });
}

}
