#include "tests/journeys/EndingJourney.h"
#include "tests/journeys/JourneyFixture.h"
#include "tests/support/SmallDisk.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/HomeClaim.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ShareSheet.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace test {
namespace {

class ExportJourney : public JourneyFixture {
protected:
    void TearDown() override { ui::FileChooser::setBackend({}); }

    /// The share sheet's folder dialog answers with a folder of the home.
    std::filesystem::path chooseSharedFolder()
    {
        auto shared = home() / "Chosen";
        std::filesystem::create_directories(shared);
        ui::FileChooser::setBackend(
            [shared](const ui::FileChooserRequest&, ui::FileChooser::Completion done) { done(shared); });
        return shared;
    }

    /// Two stills taken in the viewfinder, then the gallery's grid with both selected and its export sheet open.
    void twoStillsSelectedForExport()
    {
        launchAndTakeStills(2);
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
        advance(0.8);
        selectAllInTheGridAndExport();
    }

    /// The program launched, and `count` stills taken into the current scene, each whole on disk.
    void launchAndTakeStills(std::size_t count)
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
        advance(1);
        if (m_smallDisk) {
            // A small disk is warned about as the viewfinder comes up.
            ASSERT_TRUE(waitFor([&] { return findViewByText("DISK ALERT") != nullptr; }));
            ASSERT_TRUE(tapText("OK"));
            advance(0.5);
        }
        ASSERT_TRUE(takeStills(count));
    }

    /// From the gallery: its grid with every shot listed selected, and its export sheet open.
    void selectAllInTheGridAndExport()
    {
        // The grid button is drawn as nine small gallery icons, after the one of the single-shot button.
        std::vector<std::shared_ptr<ui::View>> galleryIcons;
        for (const auto& view : visibleViews())
            if (auto each = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                each && each->simpleButtonType() == orv::SimpleButtonType::galleryButton)
                galleryIcons.push_back(each);
        ASSERT_GE(galleryIcons.size(), 10u) << "the single-shot and the grid buttons";
        tap(*galleryIcons[5]);
        advance(0.6);
        ASSERT_TRUE(tapText("Select"));
        advance(0.4);
        ASSERT_TRUE(tapText("All"));
        advance(0.4);
        std::shared_ptr<ui::View> exportIcon;
        for (const auto& view : visibleViews())
            if (auto each = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view);
                each && each->simpleButtonType() == orv::SimpleButtonType::exportImageButton)
                exportIcon = each;
        ASSERT_TRUE(exportIcon) << "the gallery's export button";
        tap(*exportIcon);
        advance(0.6);
    }

    /// The share sheet the export offers its file in.
    std::shared_ptr<ui::ShareSheet> offered()
    {
        std::shared_ptr<ui::ShareSheet> sheet;
        waitFor([&] { return (sheet = std::dynamic_pointer_cast<ui::ShareSheet>(topScreen())) != nullptr; });
        return sheet;
    }

    /// Whether the home is on a small disk, which the viewfinder warns about as it comes up.
    bool m_smallDisk { false };
};

TEST_F(ExportJourney, AShotListExportedFromTheGalleryHoldsTheShotsNamesAndSaysWhereItWent)
{
    auto shared = chooseSharedFolder();
    twoStillsSelectedForExport();
    screenshot("export-sheet");
    ASSERT_TRUE(tapText("SHOT LIST"));
    auto sheet = offered();
    ASSERT_TRUE(sheet) << "the shot list is offered";
    ASSERT_EQ(sheet->items().size(), 1u);
    auto pdf = sheet->items().front();
    EXPECT_EQ(pdf.filename(), "My Project_Sc1_SL.pdf") << "named after the project and scene it holds";
    auto text = pdfText(pdf);
    // Every selected shot by its name, under its project and scene, with the set-up it was taken with.
    for (const char* name : { "My Project", "Sc. 1", "Shot 1", "Shot 2", "Shots 1 - 2 of 2", "ALEXA 35" })
        EXPECT_NE(text.find(name), std::string::npos) << name << " in:\n" << text;
    // No compass here: the shots' bearing is unknown, not north.
    EXPECT_NE(text.find("Bearing: unknown"), std::string::npos) << text;
    EXPECT_EQ(text.find("0° (N)"), std::string::npos) << text;

    // Once saved, the gallery says so, naming the folder and the file, over the gallery the sheet has left.
    ASSERT_TRUE(waitFor([&] { return findViewByText("EXPORTED") != nullptr; })) << "the export says it is done";
    advance(1);
    screenshot("shot-list-exported");
    auto said = findViewContainingText("Saved in");
    ASSERT_TRUE(said);
    EXPECT_NE(shownText(*said).find(shared.string()), std::string::npos) << shownText(*said);
    EXPECT_TRUE(findViewContainingText("My Project_Sc1_SL.pdf"));
    EXPECT_TRUE(std::filesystem::exists(shared / "My Project_Sc1_SL.pdf"));
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    EXPECT_FALSE(findViewByText("EXPORTED")) << "put away with its button";
}

TEST_F(ExportJourney, StillsTakenInTheViewfinderPrintFromThisMachinesCopiesOfThem)
{
    chooseSharedFolder();
    twoStillsSelectedForExport();
    // Taking the stills made their print copies, in this machine's caches: one for the small slots, and one for the
    // shot plan's larger picture.
    std::vector<std::filesystem::path> copies, planCopies;
    auto copiesIn = [](const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> found;
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.is_regular_file())
                    found.push_back(entry.path());
        return found;
    };
    ASSERT_TRUE(waitFor([&] {
        copies = copiesIn(orv::printCopiesFolder());
        planCopies = copiesIn(orv::printCopiesFolder() / "Plan");
        return copies.size() == 2 && planCopies.size() == 2;
    })) << copies.size()
        << " " << planCopies.size();
    ASSERT_TRUE(tapText("SHOT LIST"));
    auto sheet = offered();
    ASSERT_TRUE(sheet && sheet->items().size() == 1u);

    // The shot list embeds the copies' own bytes, not the stills encoded again.
    auto extracted = home() / "extracted";
    std::filesystem::create_directories(extracted);
    std::string command
        = "pdfimages -j '" + sheet->items().front().string() + "' '" + (extracted / "image").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::set<std::vector<std::uint8_t>> embedded;
    for (const auto& entry : std::filesystem::directory_iterator(extracted))
        if (entry.path().extension() == ".jpg")
            embedded.insert(pf::readFile(entry.path()).value());
    for (const auto& copy : copies)
        EXPECT_TRUE(embedded.contains(pf::readFile(copy).value())) << copy;
}

TEST_F(ExportJourney, AStoryboardExportSaysWhereItWentAndIsNamedAfterItsScene)
{
    auto shared = chooseSharedFolder();
    twoStillsSelectedForExport();
    ASSERT_TRUE(tapText("STORYBOARD"));
    auto sheet = offered();
    ASSERT_TRUE(sheet) << "the storyboard is offered";
    ASSERT_EQ(sheet->items().size(), 1u);
    EXPECT_EQ(sheet->items().front().filename(), "My Project_Sc1_SB.pdf");
    ASSERT_TRUE(waitFor([&] { return findViewByText("EXPORTED") != nullptr; })) << "the export says it is done";
    advance(1);
    screenshot("storyboard-exported");
    EXPECT_TRUE(findViewContainingText("My Project_Sc1_SB.pdf"));
    auto text = pdfText(shared / "My Project_Sc1_SB.pdf");
    EXPECT_NE(text.find("Shots 1 - 2 of 2"), std::string::npos) << text;
}

TEST_F(ExportJourney, AnExportThatCannotBeWrittenOnAFullDiskSaysWhy)
{
    ORV_RUN_WITH_OWN_MOUNTS();
    std::string why;
    auto disk = SmallDisk::mount(home(), 96u << 20, &why);
    ASSERT_TRUE(disk) << why;
    m_smallDisk = true;
    chooseSharedFolder();
    twoStillsSelectedForExport();
    auto filler = disk->fill();
    advance(1);
    // What the program freed meanwhile (a store's log folded back, say) is taken too.
    auto more = disk->fill();
    ASSERT_TRUE(tapText("SHOT LIST"));
    bool said = waitFor([&] { return findViewByText("EXPORT FAILED") != nullptr; });
    advance(1);
    screenshot("export-failed");
    ASSERT_TRUE(said) << "the failure is said";
    auto reason = findViewContainingText("could not be written");
    ASSERT_TRUE(reason);
    auto message = shownText(*reason);
    EXPECT_NE(message.find("The shot list"), std::string::npos) << message;
    EXPECT_NE(message.find("the disk is full"), std::string::npos) << message;
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::ShareSheet>(topScreen())) << "nothing is offered";
    EXPECT_FALSE(findViewByText("SHOT LIST")) << "the export sheet has closed";
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    EXPECT_FALSE(findViewByText("EXPORT FAILED"));
    std::filesystem::remove(filler);
    std::filesystem::remove(more);
}

TEST_F(ExportJourney, AShotListOfTheWholeProjectIsInShootingOrderAndPrintsAPlaceWithoutWordsAsItsCoordinates)
{
    chooseSharedFolder();
    launchAndTakeStills(2);
    auto gallery = orv::GalleryHandler::fromModel();
    auto second = gallery->currentProject()->returnNewScene(std::int64_t { 2 }, "-");
    ASSERT_TRUE(second);
    gallery->setAsCurrent(second);
    advance(0.5);
    ASSERT_TRUE(takeStills(2));
    // The second scene's stills were given a place typed in, without an address or three words.
    for (const auto& shot : second->images()) {
        shot->setLatitude(41.3851);
        shot->setLongitude(2.1734);
        (void)shot->save();
    }
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    advance(1.5);
    // The whole project, listed newest first.
    ASSERT_TRUE(tapText("Projects"));
    advance(1);
    ASSERT_TRUE(tapText("SHOW ALL ASSETS IN PROJECTS / ARCHIVE"));
    advance(1);
    ASSERT_TRUE(tapText("This Project"));
    advance(1.5);
    selectAllInTheGridAndExport();
    ASSERT_TRUE(tapText("SHOT LIST"));
    auto sheet = offered();
    ASSERT_TRUE(sheet) << "the shot list is offered";
    ASSERT_EQ(sheet->items().size(), 1u);
    auto text = pdfText(sheet->items().front());
    auto first = text.find("Sc. 1");
    auto later = text.find("Sc. 2");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(later, std::string::npos) << text;
    EXPECT_LT(first, later) << "scene 1 before scene 2, as they are shot:\n" << text;
    EXPECT_NE(text.find("Shots 1 - 4 of 4"), std::string::npos) << text;
    EXPECT_NE(text.find("Lat: 41.3851"), std::string::npos) << "a place without an address prints its coordinates";
    EXPECT_EQ(text.find("///"), std::string::npos) << "no three-word line without words:\n" << text;
}

// The process number the stand-in folder chooser wrote into the file; 0 before it has.
pid_t chooserIn(const std::filesystem::path& file)
{
    std::ifstream in(file);
    pid_t pid = 0;
    in >> pid;
    return pid;
}

// Run by the chooser journey in a child of its own: the export's folder chooser (a stand-in for zenity that waits
// for ever) is open when the run is asked to end, by a termination signal or by Ctrl+Q; the run then ends as the
// entry ends it, its background work finished, and says so.
class ChooserOpenAtTheEndJourneyChild : public EndsOnTerminationSignals, public ExportJourney {
protected:
    void SetUp() override
    {
        if (!isChildTest())
            GTEST_SKIP() << "run by the chooser journey only";
    }
};

TEST_F(ChooserOpenAtTheEndJourneyChild, EndsWithTheFolderChooserOpen)
{
    std::filesystem::path chooser = std::getenv("ORVANE_TEST_CHOOSER");
    // A home held as the entry holds its own, its lock open while the chooser starts; the run ends holding it.
    auto claim = pf::HomeClaim::claim(std::getenv("ORVANE_TEST_HELD_HOME"), {});
    ASSERT_EQ(claim.outcome, pf::HomeClaim::Outcome::claimed) << claim.message;
    twoStillsSelectedForExport();
    ASSERT_TRUE(tapText("SHOT LIST"));
    ASSERT_TRUE(waitFor([&] { return chooserIn(chooser) > 0; })) << "the folder chooser opens";
    reportToParent(std::to_string(chooserIn(chooser)));
    if (std::string(std::getenv("ORVANE_TEST_END_BY")) == "Ctrl+Q") {
        key("Q", false, true);
        ASSERT_TRUE(quitAsked());
    } else {
        pf::RunLoop::main().run();
    }
    quit();
    pf::DispatchQueue::finishBackgroundWork();
    reportToParent("ended");
}

TEST(ChooserOpenAtTheEndJourney, ASignalOrCtrlQEndsTheProgramAndTheFolderChooserOpenInIt)
{
    for (const char* endBy : { "SIGTERM", "Ctrl+Q" }) {
        SCOPED_TRACE(endBy);
        // A zenity that never answers, first on the path; no desktop portal to ask before it.
        TemporaryFolder programs("chooser");
        auto zenity = programs.path() / "zenity";
        {
            std::ofstream script(zenity);
            script << "#!/bin/sh\necho $$ > \"$ORVANE_TEST_CHOOSER\"\nexec sleep 100000\n";
        }
        std::filesystem::permissions(zenity, std::filesystem::perms::owner_all);
        auto held = programs.path() / "home";
        std::filesystem::create_directory(held);
        std::filesystem::permissions(held, std::filesystem::perms::owner_all);
        auto child = ChildTest::start("ChooserOpenAtTheEndJourneyChild.EndsWithTheFolderChooserOpen",
            { { "PATH", programs.path().string() + ":" + std::getenv("PATH") },
                { "ORVANE_TEST_CHOOSER", (programs.path() / "pid").string() }, { "ORVANE_TEST_END_BY", endBy },
                { "ORVANE_TEST_HELD_HOME", held.string() },
                { "DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (programs.path() / "no-bus").string() } });
        ASSERT_TRUE(child.started());
        auto chooser = child.nextReport();
        ASSERT_TRUE(chooser) << "the child ended before the chooser opened";
        if (std::string(endBy) == "SIGTERM") {
            ASSERT_TRUE(child.signal(SIGTERM));
        }
        EXPECT_EQ(child.nextReport(), "ended") << "the end waited on the chooser";
        EXPECT_EQ(child.wait(), 0);
        EXPECT_NE(::kill(std::stoi(*chooser), 0), 0) << "the chooser ended with the program";
        // Nothing the program started holds its home: the next launch takes it.
        int lock = ::open((held / ".orvane-instance.lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0) << "the home's lock is let go";
        ::close(lock);
    }
}

}
}
