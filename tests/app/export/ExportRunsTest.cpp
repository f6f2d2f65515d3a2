/*
 * Saves shots into a fixture's gallery, exports them, and checks the files on disk, the lists
 * offered for sharing and the flags in the settings. Some tests drive DropBoxHandler directly and
 * read its returnUrls; others go through ExportActions, whose share hook is swapped for a fake
 * that records the list and keeps the completion callback. Clean-up hangs on that callback, so
 * these tests look at files and flags before and after it runs. Deferred work moves only when a
 * test runs the loop or drains it, which lets a test assert that something has not happened yet.
 * The closing test feeds hand-made share results to shareReport.
 */
#include "app/export/DropBoxHandler.h"
#include "app/export/ExportActions.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/FileOperations.h"
#include "app/shell/Model.h"
#include "app/ui/ShareReport.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/ui/ShareSheet.h"
#include "tests/app/export/ExportFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <set>

namespace orv {
namespace {

/// The files handed to the share sheet, and the hand-over's end, run when the test says so.
struct FakeShare {
    // One entry per hand-over. Entries stay after close(), so a test can still ask whether an
    // offered path exists once the callback has run.
    std::vector<std::vector<std::filesystem::path>> offers;
    // Empty until something is offered and again after close(). A second offer before close()
    // replaces the callback of the first.
    std::function<void()> pendingDone;

    // The returned function holds a bare pointer to this object, so the fake has to outlive every
    // use of the actions it is given to.
    ExportActions::Share hook()
    {
        return [this](const std::vector<std::filesystem::path>& urls, std::function<void()> done) {
            offers.push_back(urls);
            pendingDone = std::move(done);
            return true;
        };
    }
    void close()
    {
        // The callback is moved to a local and the member cleared before the call. A second
        // close() therefore does nothing, and an offer made from inside the callback keeps its
        // own. Whatever the callback captured is released when this function returns, which the
        // test on freed actions relies on.
        auto done = std::move(pendingDone);
        pendingDone = nullptr;
        if (done)
            done();
    }
};

class ExportRunsTest : public test::ExportFixture {
protected:
    // Each call makes new settings and new actions, but all report to the one fake, so offers add
    // up over a test. The project and folder are the handler's current ones at the time of the
    // call: switch scenes first, then call this.
    std::shared_ptr<ExportActions> actions()
    {
        auto settings = GallerySettings::create(handler);
        settings->currentProject = handler->currentProject();
        settings->currentFolder = handler->currentFolder();
        auto made = ExportActions::create(settings);
        made->share = fake.hook();
        return made;
    }

    FakeShare fake;
};

// Runs the saver over a list with a missing picture and a repeated shot, then with another caption
// style, then with an empty list. The loop is never run, so what is checked here was done inside
// the call itself.
TEST_F(ExportRunsTest, SaverWritesOneFileAShotInListOrder)
{
    auto shots = saveShots(3);
    // Only the picture file goes; the shot itself stays in the gallery and in the list passed
    // below.
    std::filesystem::remove(shots[1]->fullPath());
    // The caption style is not an argument of the saver but a global setting, so it has to be in
    // place before the files are written.
    shell::GlobalSettingsiCloud::metadataType().set(static_cast<std::int64_t>(ExportType::meta));
    auto saver = DropBoxHandler::create();
    int closed = 0;
    // Four entries give three files: shot 1, nothing for shot 2, then shot 3 twice under one name.
    // The numbers in the names are the shots' own, so the list goes from 1 to 3 and is not
    // renumbered.
    saver->saveAllTheseImagesToDocuments(
        { shots[0], shots[1], shots[2], shots[2] }, [&] { ++closed; }, [] {});
    EXPECT_EQ(closed, 1) << "the whole list goes within one turn";
    const auto& urls = saver->returnUrls();
    ASSERT_EQ(urls.size(), 3u) << "the shot without a picture leaves no gap";
    EXPECT_EQ(urls[0].filename(), "My Project_Sc1_1_S2.jpg");
    EXPECT_EQ(urls[1].filename(), "My Project_Sc1_3_S2.jpg");
    EXPECT_EQ(urls[2], urls[1]) << "the same name twice lists the same file twice";
    auto captioned = gfx::Image::readFile(urls[0]);
    ASSERT_FALSE(captioned.isError());
    EXPECT_EQ(captioned.value().pixelWidth(), 2000);

    // With the style set to none the same shot gets the ending RAW in place of S2 and is 400
    // pixels wide, where the captioned file was 2000.
    shell::GlobalSettingsiCloud::metadataType().set(static_cast<std::int64_t>(ExportType::none));
    auto clean = DropBoxHandler::create();
    clean->saveAllTheseImagesToDocuments(
        { shots[0] }, [] {}, [] {});
    ASSERT_EQ(clean->returnUrls().size(), 1u);
    EXPECT_EQ(clean->returnUrls()[0].filename(), "My Project_Sc1_1_RAW.jpg");
    EXPECT_EQ(gfx::Image::readFile(clean->returnUrls()[0]).value().pixelWidth(), 400) << "clean files are the picture";

    // An empty list must still call the closing handler, or whoever waits for the end of the run
    // would wait for good.
    auto empty = DropBoxHandler::create();
    bool emptyClosed = false;
    empty->saveAllTheseImagesToDocuments(
        {}, [&] { emptyClosed = true; }, [] {});
    EXPECT_TRUE(emptyClosed);
    EXPECT_TRUE(empty->returnUrls().empty());
}

// The progress handler's return value decides whether the run goes on. A stopped run calls the
// second handler instead of the first, lists no files and leaves none of its PDFs in the temporary
// folder.
TEST_F(ExportRunsTest, AStoppedRunOfFolderPdfsLeavesNoFile)
{
    saveShots(5);
    auto saver = DropBoxHandler::create();
    std::vector<double> told;
    // The size is read after the push: the first report sees 1 and answers true, the second sees 2
    // and answers false, so the run stops at exactly two reports.
    saver->progress = [&](double fraction) {
        told.push_back(fraction);
        return told.size() < 2;
    };
    bool closed = false, stopped = false;
    saver->createPDFForTheseFolders(
        { handler->currentFolder() }, ExportType::pdfList, [&] { closed = true; }, [&] { stopped = true; });
    loop.runUntilIdle();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(closed);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NEAR(told[0], 4.0 / 5, 1e-9) << "a page of four of the run's five shots";
    EXPECT_TRUE(saver->returnUrls().empty());
    // The empty list of URLs would not show a half-written file, so the folder itself is searched
    // for the ending of a list PDF.
    for (const auto& entry : std::filesystem::directory_iterator(pf::temporaryFolder()))
        EXPECT_EQ(entry.path().filename().string().find("_SL"), std::string::npos) << entry.path();
}

// Three runs, each with a saver of its own because returnUrls belongs to the saver: a storyboard
// per folder, a kind that has no folder PDF, and a plan per shot.
TEST_F(ExportRunsTest, SaverWritesFolderPdfsAndShotPlansOneTurnEach)
{
    saveShots(2);
    auto saver = DropBoxHandler::create();
    bool closed = false;
    saver->createPDFForTheseFolders(
        { handler->currentFolder() }, ExportType::pdfStoryBoard, [&] { closed = true; }, [] {});
    EXPECT_FALSE(closed) << "each PDF is followed by a turn of the main queue";
    loop.runUntilIdle();
    EXPECT_TRUE(closed);
    ASSERT_EQ(saver->returnUrls().size(), 1u);
    EXPECT_EQ(saver->returnUrls()[0].filename(), "My Project_Sc1_SB.pdf");
    EXPECT_EQ(test::pdfPageCount(saver->returnUrls()[0]), 1);

    // Here the loop is run until idle and the closing handler has still not been called, so a
    // caller must not count on it for a kind like this one.
    auto other = DropBoxHandler::create();
    bool otherClosed = false;
    other->createPDFForTheseFolders(
        { handler->currentFolder() }, ExportType::meta, [&] { otherClosed = true; }, [] {});
    loop.runUntilIdle();
    EXPECT_FALSE(otherClosed) << "a kind that is no folder PDF ends the run without a word";
    EXPECT_TRUE(other->returnUrls().empty());

    auto plans = DropBoxHandler::create();
    bool plansClosed = false;
    plans->createMapPDFsFromTheseImages(
        handler->allImages(), [&] { plansClosed = true; }, [] {});
    loop.runUntilIdle();
    EXPECT_TRUE(plansClosed);
    ASSERT_EQ(plans->returnUrls().size(), 2u);
    // Each shot's plan under its own number: the second no longer writes over the first.
    std::set<std::string> names;
    // A set makes the check independent of the order of the files. Two plans with the same name
    // would fall together into one entry and fail the comparison.
    for (const auto& url : plans->returnUrls())
        names.insert(url.filename().string());
    EXPECT_EQ(names, (std::set<std::string> { "My Project_Sc1_1_S3.pdf", "My Project_Sc1_2_S3.pdf" }));
}

// Follows one image through its life: written and offered within the call, kept while the share
// sheet is up, deleted when the sheet reports its end. The spinner and the sheet's flag last
// exactly as long.
TEST_F(ExportRunsTest, SingleShotImageIsSharedThenDeleted)
{
    auto shot = saveShot("Opening");
    auto export_ = actions();
    export_->settings()->currentDetail = shot;
    export_->settings()->exportOptions = true;
    export_->exportImage(ExportType::meta);
    ASSERT_EQ(fake.offers.size(), 1u);
    ASSERT_EQ(fake.offers[0].size(), 1u);
    auto file = fake.offers[0][0];
    EXPECT_EQ(file.filename(), "My Project_Sc1_1_S2.jpg");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(export_->settings()->showSpinner.get());
    fake.close(); // cancelled or shared alike
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(export_->settings()->showSpinner.get());
    EXPECT_FALSE(export_->settings()->exportOptions.get());

    // With no current shot there is nothing to write, so the flag has to fall without any callback
    // from the share sheet. The count of offers stays at the one made above.
    export_->settings()->currentDetail = nullptr;
    export_->settings()->exportOptions = true;
    export_->exportImage(ExportType::none);
    EXPECT_FALSE(export_->settings()->exportOptions.get()) << "without a current shot the sheet closes";
    EXPECT_FALSE(export_->settings()->showSpinner.get());
    EXPECT_EQ(fake.offers.size(), 1u);
}

// Unlike the image, which is offered inside the call, the plan is made on a later turn of the
// loop. The two checks on offers, before and after the loop runs, pin that down.
TEST_F(ExportRunsTest, ShotPlanIsSharedFromTheNextTurn)
{
    auto export_ = actions();
    export_->settings()->currentDetail = saveShot();
    export_->jumpToShotPlan();
    EXPECT_TRUE(export_->settings()->checkLocationAndDate.get());
    export_->exportImage(ExportType::shotplan);
    EXPECT_TRUE(fake.offers.empty());
    loop.runUntilIdle();
    ASSERT_EQ(fake.offers.size(), 1u);
    EXPECT_EQ(fake.offers[0][0].extension(), ".pdf");
    fake.close();
    EXPECT_FALSE(std::filesystem::exists(fake.offers[0][0]));
}

TEST_F(ExportRunsTest, TheShotPlanOfAShotJustTakenWaitsForItsPicturesAndPrintsThem)
{
    // The plan is asked for while the gallery still writes the shot's pictures in the background.
    shell::ModelServices services;
    // The shared model is made to hand out this test's own handler, so code that reaches the
    // gallery through the model finds the shot saved below.
    auto gallery = handler;
    services.makeGalleryHandler = [gallery] { return gallery; };
    shell::Model::setSharedInstance(shell::Model::create(services));
    // A gate for the background work: jobs wait on the future until the promise is fulfilled. It
    // is a shared future because the job captures it by copy, which a plain future does not allow.
    std::promise<void> release;
    auto held = release.get_future().share();
    // Queued before the shot is saved, so this job is ahead of the picture writing and holds it
    // back until the release.
    pictures->async([held] { held.wait(); });
    // Large enough for the plan to print from its copy.
    auto still = picture(2560, 1440);
    handler->saveImage(still, still, shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
    loop.runUntilIdle();
    auto shot = handler->lastImageRecorded();
    ASSERT_TRUE(shot);
    auto export_ = actions();
    export_->settings()->currentDetail = shot;
    export_->exportImage(ExportType::shotplan);
    // Running the loop until idle gives the plan every chance to come out too early. Only after
    // that does the empty list of offers mean that it is waiting.
    loop.runUntilIdle();
    EXPECT_TRUE(fake.offers.empty()) << "the plan waits for the pictures being written";
    // The release has to come before drain(), since the pictures cannot be finished while the job
    // in front of them is held.
    release.set_value();
    drain();
    // The shared model outlives the test, so a fresh one is put in before the assertions that
    // follow, which leave the function when they fail.
    shell::Model::setSharedInstance(shell::Model::create());
    ASSERT_EQ(fake.offers.size(), 1u);
    auto pdf = pf::readFile(fake.offers[0][0]);
    ASSERT_FALSE(pdf.isError());
    EXPECT_TRUE(test::pdfText(fake.offers[0][0]).find("Notes:") != std::string::npos) << "the whole page";
    // The picture is the plan's copy the saving made, its bytes as they are.
    auto copy = printCopyOf(shot->fullPath(), PrintCopySize::plan);
    ASSERT_TRUE(copy);
    auto bytes = copy->printEncoding();
    // Looks for the copy's encoded bytes as one unbroken run inside the PDF. A picture that was
    // decoded and compressed again would look the same on the page but not be found here.
    EXPECT_NE(std::search(pdf.value().begin(), pdf.value().end(), bytes.begin(), bytes.end()), pdf.value().end());
    fake.close();
}

// The title in the file name depends on how the gallery is listed: in shot sequence the selection
// carries the scene's name, in a listing by date it does not.
TEST_F(ExportRunsTest, SelectionPdfsAreTitledOnlyInShotSequence)
{
    auto shots = saveShots(3);
    auto export_ = actions();
    // Handed over as shots 3, 1, 2. Setting the selection also opens the export sheet, and the
    // export then reorders the list held by the settings, not just a copy of its own.
    export_->settings()->setImagesForExport({ shots[2], shots[0], shots[1] });
    EXPECT_TRUE(export_->settings()->exportOptions.get());
    export_->exportMultipleImagesPDF(ExportType::pdfList);
    drain();
    ASSERT_EQ(fake.offers.size(), 1u);
    EXPECT_EQ(fake.offers[0][0].filename(), "My Project_Sc1_SL.pdf");
    EXPECT_EQ(export_->settings()->imagesForExport().front(), shots[0]) << "sorted by the order in the folder";
    fake.close();
    EXPECT_FALSE(std::filesystem::exists(fake.offers[0][0]));

    export_->settings()->galleryDataType = GalleryDataType::date;
    export_->settings()->setImagesForExport({ shots[2], shots[0] });
    export_->exportMultipleImagesPDF(ExportType::pdfStoryBoard);
    drain();
    ASSERT_EQ(fake.offers.size(), 2u);
    EXPECT_NE(fake.offers[1][0].filename().string().find("1700000"), std::string::npos)
        << "other listings give no title, so the time stamp names it";
    // The range counts places in the selection, not shot numbers: shots 1 and 3 were chosen and
    // the page still reads 1 - 2 of 2.
    EXPECT_NE(test::pdfText(fake.offers[1][0]).find("Shots 1 - 2 of 2"), std::string::npos);
}

// Selects shots from two scenes in a scrambled order and expects both kinds of PDF to come out in
// shooting order, even though the gallery is listed by descending date.
TEST_F(ExportRunsTest, SelectionPdfsFollowTheShootingOrderWhateverTheListing)
{
    auto first = saveShots(2);
    auto second = handler->newScene();
    ASSERT_TRUE(second);
    second->setSceneNumber(2);
    second->setSceneAlphaNumeric("-");
    second->setProject(handler->currentProject());
    // The new scene is made current before any more shots are saved, so that the next two land in
    // it and not in the first.
    handler->setAsCurrent(second);
    drain();
    // Titled 3 and 4 so that the titles run from 1 to 4 over both scenes, which is what the search
    // through the PDF's text counts on.
    std::vector<std::shared_ptr<PhotoMetadata>> later { saveShot("Shot title 3"), saveShot("Shot title 4") };
    // The second scene's shots have a place but neither an address nor three words.
    for (const auto& shot : later) {
        shot->setAddress("");
        shot->setThreeWords("");
    }
    auto export_ = actions();
    export_->settings()->galleryDataType = GalleryDataType::dateOrderDescending;
    // The exact reverse of the expected order, 4, 3, 2, 1, so a list printed as it was given would
    // fail.
    export_->settings()->setImagesForExport({ later[1], later[0], first[1], first[0] });
    export_->exportMultipleImagesPDF(ExportType::pdfList);
    drain();
    ASSERT_EQ(fake.offers.size(), 1u);
    auto list = test::pdfText(fake.offers[0][0]);
    std::vector<size_t> at;
    for (int i = 1; i <= 4; ++i)
        at.push_back(list.find("Shot title " + std::to_string(i)));
    // Each title must be found before the order is judged. A missing title 4 would be npos, the
    // largest value of its type, and the positions would still count as sorted.
    for (size_t i = 0; i < at.size(); ++i)
        ASSERT_NE(at[i], std::string::npos) << "shot " << i + 1 << " in\n" << list;
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "scene by scene, each in its shot order:\n" << list;
    EXPECT_NE(list.find("Lat: 51.5"), std::string::npos) << "a place without an address is its coordinates";
    EXPECT_EQ(list.find("///"), std::string::npos) << "no three-word line without three words:\n" << list;
    fake.close();

    // Interleaved this time, 4, 2, 3, 1, so the scenes have to be gathered as well as ordered.
    export_->settings()->setImagesForExport({ later[1], first[1], later[0], first[0] });
    export_->exportMultipleImagesPDF(ExportType::pdfStoryBoard);
    drain();
    ASSERT_EQ(fake.offers.size(), 2u);
    auto board = test::pdfText(fake.offers[1][0]);
    auto firstScene = first[0]->simpleSceneName().value_or("?");
    auto secondScene = later[0]->simpleSceneName().value_or("?");
    // Two scenes without a name would both become "?" and make the checks below meaningless, so
    // equal names end the test here.
    ASSERT_NE(firstScene, secondScene);
    EXPECT_NE(board.find(firstScene), std::string::npos) << board;
    EXPECT_NE(board.find(secondScene), std::string::npos) << "the page names the scenes its shots lie in:\n" << board;
    EXPECT_LT(board.find(firstScene), board.find(secondScene)) << board;
}

// Two endings of a run side by side: files made one per shot stay on disk after sharing, while the
// PDFs of a whole project are deleted. Both clear what was chosen.
TEST_F(ExportRunsTest, SeparateFilesStayAndProjectPdfsGoAfterSharing)
{
    auto shots = saveShots(2);
    auto export_ = actions();
    export_->settings()->setImagesForExport(shots);
    export_->exportSelectedToFiles(ExportType::simple);
    // The kind passed to the export ends up in the same global setting that the saver reads its
    // caption style from.
    EXPECT_EQ(shell::GlobalSettingsiCloud::metadataType().get(), 0) << "the chosen caption style is kept";
    EXPECT_TRUE(export_->settings()->showSpinner.get());
    // The work is put off by a delay of the loop's clock: nothing is offered at 0.3 seconds,
    // everything by 1.3. A shorter second step could end before the files exist.
    loop.advance(0.3);
    EXPECT_TRUE(fake.offers.empty()) << "the spinner is drawn before the work starts";
    loop.advance(1);
    ASSERT_EQ(fake.offers.size(), 1u);
    ASSERT_EQ(fake.offers[0].size(), 2u);
    fake.close();
    EXPECT_TRUE(std::filesystem::exists(fake.offers[0][0])) << "separate files stay in the temporary folder";
    EXPECT_TRUE(export_->settings()->imagesForExport().empty());

    // The selection was emptied by the run before, so the PDF below comes from the project's
    // folders and not from chosen shots. The type goes back to selected images when sharing ends.
    export_->allImagesInProject();
    EXPECT_EQ(export_->settings()->exportImagesType.get(), ExportImagesType::project);
    EXPECT_TRUE(export_->settings()->exportOptions.get());
    export_->exportMultipleImagesPDF(ExportType::pdfStoryBoard);
    loop.advance(2);
    ASSERT_EQ(fake.offers.size(), 2u);
    ASSERT_EQ(fake.offers[1].size(), 1u);
    EXPECT_EQ(fake.offers[1][0].filename(), "My Project_Sc1_SB.pdf");
    fake.close();
    EXPECT_FALSE(std::filesystem::exists(fake.offers[1][0]));
    EXPECT_EQ(export_->settings()->exportImagesType.get(), ExportImagesType::selectedImages);
}

// Takes three kinds of run to their end, drops the last known owner of the actions and checks
// through weak pointers that both objects are gone. A cycle between them would keep both alive.
TEST_F(ExportRunsTest, ActionsLetGoAfterARunAreFreedWithTheirSaver)
{
    // The saver is the actions' own and its handlers refer to the actions: once the run is over neither may keep the
    // other alive.
    struct Case {
        const char* why;
        std::function<void(ExportActions&)> run;
    };
    const Case cases[] = {
        { "separate files", [](ExportActions& a) { a.exportSelectedToFiles(ExportType::simple); } },
        { "shot plans", [](ExportActions& a) { a.exportSelectedToFiles(ExportType::shotplan); } },
        { "a PDF of every folder",
            [](ExportActions& a) {
                a.allImagesInProject();
                a.exportMultipleImagesPDF(ExportType::pdfStoryBoard);
            } },
    };
    auto shots = saveShots(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto export_ = actions();
        export_->settings()->setImagesForExport(shots);
        c.run(*export_);
        loop.advance(2);
        // The saver must still be there after the run, otherwise the weak pointer taken from it
        // below would be expired from the start and prove nothing.
        ASSERT_TRUE(export_->dropBoxHandler());
        ASSERT_TRUE(fake.pendingDone) << "the run reached the share sheet";
        fake.close();
        // Tasks still queued on the loop may hold the actions too, so they are run off before
        // ownership is tested.
        loop.runUntilIdle();
        std::weak_ptr<ExportActions> weak = export_;
        std::weak_ptr<DropBoxHandler> saver = export_->dropBoxHandler();
        export_.reset();
        EXPECT_TRUE(weak.expired());
        EXPECT_TRUE(saver.expired());
    }
}

// The PDF's path is taken by a folder that is not empty, so the finished file cannot replace it. A
// failed run must tell of it once, offer nothing and still take down the spinner and the sheet.
TEST_F(ExportRunsTest, AnExportThatCannotWriteItsFileSaysWhyAndOffersNothing)
{
    std::vector<MessageAlert> told;
    // The presenter is global and writes into a list local to this test, so it is taken out again
    // at the end.
    setMessageAlertPresenter([&](const MessageAlert& alert) { told.push_back(alert); });
    auto shots = saveShots(2);
    // A folder where the PDF goes: the finished file cannot be put in its place.
    std::filesystem::create_directories(pf::temporaryFolder() / "My Project_Sc1_SB.pdf" / "in the way");
    struct Case {
        const char* what;
        std::function<void(ExportActions&)> run;
        // Only the start of the message is compared, because the reason that follows the colon
        // comes from the failed write.
        const char* said;
    };
    const Case cases[] = {
        { "the selection's storyboard", [](ExportActions& a) { a.exportMultipleImagesPDF(ExportType::pdfStoryBoard); },
            "The storyboard could not be written: " },
        { "a storyboard of every folder",
            [](ExportActions& a) {
                // The run over folders counts its failures instead of naming the document: one
                // folder, one failed file, hence "1 of 1".
                a.allImagesInProject();
                a.exportMultipleImagesPDF(ExportType::pdfStoryBoard);
            },
            "1 of 1 files could not be written: " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        auto export_ = actions();
        export_->settings()->setImagesForExport(shots);
        c.run(*export_);
        // The run over folders starts after a delay and the selection's PDF may finish in the
        // background, so the clock is moved on and then the work drained.
        loop.advance(2);
        drain();
        EXPECT_TRUE(fake.offers.empty()) << "nothing is offered";
        ASSERT_EQ(told.size(), 1u) << "the failure is told once";
        EXPECT_EQ(told.front().title, "EXPORT FAILED");
        EXPECT_TRUE(told.front().message.starts_with(c.said)) << told.front().message;
        EXPECT_FALSE(export_->settings()->showSpinner.get());
        EXPECT_FALSE(export_->settings()->exportOptions.get()) << "the sheet closes";
    }
    setMessageAlertPresenter({});
}

// Without a share hook no completion callback will ever come, so the export has to do the clean-up
// itself: spinner off, sheet closed, file deleted.
TEST_F(ExportRunsTest, WithoutAShareSheetTheExportEndsAndLeavesNoFile)
{
    // Built directly rather than through actions(), which would install the fake hook.
    auto export_ = ExportActions::create(GallerySettings::create(handler));
    export_->settings()->currentDetail = saveShot();
    export_->settings()->exportOptions = true;
    export_->exportImage(ExportType::simple);
    EXPECT_FALSE(export_->settings()->showSpinner.get()) << "a spinner left running would hold the sheet for good";
    EXPECT_FALSE(export_->settings()->exportOptions.get());
    for (const auto& entry : std::filesystem::directory_iterator(shell::getTempPath()))
        EXPECT_NE(entry.path().extension(), ".jpg") << "the file that could not be offered is gone";

    auto empty = actions();
    empty->exportSelectedVideos();
    EXPECT_TRUE(fake.offers.empty()) << "no selected movie, nothing to share";
}

}
}

namespace orv {
namespace {

// The wording depends on where the files lie: one folder is named once with the file names below
// it, several folders call for full paths. A failure passes on the error's own text, and a
// cancelled share gives no report.
TEST(ExportReportTest, SaysWhereTheFilesWentOrWhyNot)
{
    ui::ShareResult one { ui::ShareOutcome::saved, { "/home/u/Shared/plan.pdf" }, std::nullopt };
    auto report = shareReport(one);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->message, "Saved in /home/u/Shared:\nplan.pdf");

    ui::ShareResult two { ui::ShareOutcome::saved, { "/d/a.jpg", "/d/b 2.jpg" }, std::nullopt };
    EXPECT_EQ(shareReport(two)->message, "Saved 2 files in /d:\na.jpg\nb 2.jpg");

    // With two folders there is no common heading to print, so each file is listed with its whole
    // path and the count is left out.
    ui::ShareResult apart { ui::ShareOutcome::saved, { "/d/a.jpg", "/e/b.jpg" }, std::nullopt };
    EXPECT_EQ(shareReport(apart)->message, "Saved as:\n/d/a.jpg\n/e/b.jpg");

    ui::ShareResult failed { ui::ShareOutcome::failed, {}, pf::Error { pf::ErrorCode::diskFull, "the disk is full" } };
    EXPECT_EQ(shareReport(failed)->title, "EXPORT FAILED");
    EXPECT_EQ(shareReport(failed)->message, "the disk is full");

    EXPECT_FALSE(shareReport({ ui::ShareOutcome::cancelled, {}, std::nullopt })) << "nothing to say";
}

}
}
