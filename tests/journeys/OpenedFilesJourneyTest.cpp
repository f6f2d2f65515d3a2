#include "tests/journeys/JourneyFixture.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "tests/journeys/SetupFiles.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/EntityType.h"
#include "app/cameradata/LutObject.h"
#include "app/cameradata/PackageSetup.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/program/ProgramMain.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/ui/Application.h"
#include "tests/support/ChildTest.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace test {
namespace {

class OpenedFilesJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    std::shared_ptr<orv::CurrentCameraPackage> package() const { return program().setup()->package(); }
};

TEST_F(OpenedFilesJourney, OpeningASetUpFileChangesWhatTheViewfinderShows)
{
    auto original = package()->currentCamera()->sensorName;
    EXPECT_TRUE(findViewByText(original)) << "the bar names the camera in use";

    // A colleague's set-up with another camera, shared as a file.
    auto colleague = writeSetupWithAnotherCamera(*package(), home());
    ASSERT_TRUE(colleague);
    auto otherName = colleague->cameraName;
    auto shared = colleague->file;
    ASSERT_EQ(package()->currentCamera()->sensorName, original);
    viewfinder()->refreshData();
    advance(0.5);
    ASSERT_TRUE(findViewByText(original));
    ASSERT_FALSE(findViewByText(otherName));

    // The desktop hands the running program the file.
    EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + shared.string()));
    advance(1);
    EXPECT_EQ(package()->currentCamera()->sensorName, otherName) << "the set-up is applied";
    EXPECT_TRUE(findViewByText(otherName)) << "and shown at once";
    EXPECT_FALSE(findViewByText(original));
    screenshot("opened-setup-file");
}

}
}

namespace test {
namespace {

// A look file graded elsewhere (a 2×2×2 lookup table warming the picture), written at the path.
void writeWarmLook(const std::filesystem::path& file)
{
    std::ofstream out(file);
    out << "TITLE \"Warm\"\nLUT_3D_SIZE 2\n";
    for (int b = 0; b < 2; ++b)
        for (int g = 0; g < 2; ++g)
            for (int r = 0; r < 2; ++r)
                out << std::min(1.0, r * 1.0 + 0.1) << ' ' << g * 0.95 << ' ' << b * 0.8 << '\n';
}

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(OpenedFilesJourney, ASecondLaunchOnTheHomeHandsItsLookToTheRunningProgramAndOneWithoutAFileShowsIt)
{
    // This program holds its home, as the program's entry has it do; each later launch brings its window up.
    auto claim = orv::claimProgramHome(orv::ProgramArguments {});
    ASSERT_EQ(claim.outcome, pf::HomeClaim::Outcome::claimed) << claim.message;
    int shown = 0;
    orv::openHandedOverFiles(*claim.claim, [&shown] { ++shown; });
    auto look = home() / "Warm Day.cube";
    writeWarmLook(look);

    // The program launched again on the same home with the look: it hands it over and ends at once.
    auto said = home() / "second.txt";
    auto second = ChildTest::startProgram(ORV_PROGRAM, { look.string() }, { { "ORVANE_HOME", home().string() } }, said);
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.wait(), 0) << contentsOf(said);
    advance(1);
    ASSERT_TRUE(findViewByText("SAVE FILTER")) << "the running program opens the look as if it had been given it";
    key("A", false, true);
    EXPECT_TRUE(type("Warm Day"));
    ASSERT_TRUE(tapText("SAVE FILTER"));
    advance(1);
    ASSERT_TRUE(tapText("OK")) << "the new look is confirmed";
    advance(0.5);

    EXPECT_EQ(shown, 1) << "the window came up with the look";

    // Launched again with nothing to hand over, as from the desktop's menu: the running program shows its window,
    // and that launch ends.
    auto third = ChildTest::startProgram(ORV_PROGRAM, {}, { { "ORVANE_HOME", home().string() } }, said);
    ASSERT_TRUE(third.started());
    EXPECT_EQ(third.wait(), 0) << contentsOf(said);
    EXPECT_NE(
        contentsOf(said).find("already running on " + home().string() + ": its window is shown"), std::string::npos)
        << contentsOf(said);
    advance(0.5);
    EXPECT_EQ(shown, 2) << "the running window was brought to the front";

    // The first program goes on, and what was handed to it is kept.
    tap(*viewfinder()->overlayView()->rightHandMenu()->filterButton());
    advance(1.5);
    EXPECT_TRUE(findViewByText("Warm Day")) << "the look handed over is listed";
}

// A look that turns every colour pure green, written at the path.
void writeGreenLook(const std::filesystem::path& file)
{
    std::ofstream out(file);
    out << "TITLE \"Green\"\nLUT_3D_SIZE 2\n";
    for (int k = 0; k < 8; ++k)
        out << "0 1 0\n";
}

// The share of the live picture's middle that is pure green, the look's colour, in samples of a grid.
double greenShare(const orv::ThreadSafeImageView& preview)
{
    auto frame = preview.renderedFrame();
    if (!frame)
        return -1;
    auto picture = frame->toImage();
    if (picture.isError())
        return -1;
    const auto& image = picture.value();
    int green = 0, samples = 0;
    for (int y = 1; y < 10; ++y)
        for (int x = 1; x < 10; ++x) {
            auto colour = image.pixelColor(image.pixelWidth() * x / 10, image.pixelHeight() * y / 10);
            ++samples;
            if (colour.red() < 0.06 && colour.blue() < 0.06 && colour.green() > 0.9)
                ++green;
        }
    return double(green) / samples;
}

TEST_F(OpenedFilesJourney, ALookOpenedAsAFileGradesTheNextPicture)
{
    auto preview = viewfinder()->previewView();
    ASSERT_TRUE(preview);
    EXPECT_LT(greenShare(*preview), 0.1) << "the camera's own picture, before the look";
    auto file = home() / "Green.cube";
    writeGreenLook(file);
    EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
    advance(1);
    ASSERT_TRUE(tapText("SAVE FILTER")) << "the name the file gives is kept";
    advance(1);
    ASSERT_TRUE(tapText("OK"));
    int shown = preview->imageCount();
    ASSERT_TRUE(waitFor([&] { return preview->imageCount() >= shown + 3; }));
    EXPECT_GT(greenShare(*preview), 0.8) << "the next pictures are graded, without a relaunch";
    screenshot("look-opened-grades-the-picture");
}

TEST_F(OpenedFilesJourney, ALookHandedOverOnTheGalleryWaitsForTheViewfinder)
{
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    ASSERT_TRUE(waitFor([&] { return topScreen() != viewfinder(); }));
    advance(1.5);
    auto file = home() / "Green.cube";
    writeGreenLook(file);
    EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
    advance(1);
    EXPECT_FALSE(findViewByText("SAVE FILTER")) << "the gallery is left as it is";
    tap(gfx::Point { 40, 20 }); // the gallery's home button, top left
    ASSERT_TRUE(waitFor([&] { return topScreen() == viewfinder(); })) << "the gallery closed";
    advance(1);
    ASSERT_TRUE(tapText("SAVE FILTER")) << "the viewfinder asks for the look's name";
    advance(1);
    EXPECT_TRUE(findViewContainingText("Green was added and is in use"));
    ASSERT_TRUE(tapText("OK"));
    auto preview = viewfinder()->previewView();
    int shown = preview->imageCount();
    ASSERT_TRUE(waitFor([&] { return preview->imageCount() >= shown + 3; }));
    EXPECT_GT(greenShare(*preview), 0.8);
}

TEST_F(OpenedFilesJourney, OpeningALookFileAsksForItsNameAndListsTheLook)
{
    auto file = home() / "Warm Day.cube";
    writeWarmLook(file);
    EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
    advance(1);
    ASSERT_TRUE(findViewByText("SAVE FILTER")) << "the program asks for the look's name";
    EXPECT_TRUE(findViewByText("Warm")) << "the name the file gives its table is offered";
    screenshot("opened-look-file");
    key("A", false, true);
    EXPECT_TRUE(type("Warm Day"));
    ASSERT_TRUE(tapText("SAVE FILTER"));
    advance(1);
    EXPECT_FALSE(findViewByText("SAVE FILTER"));
    EXPECT_TRUE(findViewByText("LOOK ADDED")) << "the new look is confirmed";
    EXPECT_TRUE(findViewContainingText("Warm Day was added and is in use"));
    std::string inUse;
    for (const auto& each : orv::CameraServiceAndUpdate::create()->fetchAllLuts())
        if (each->name() == "Warm Day")
            inUse = each->id();
    EXPECT_FALSE(inUse.empty());
    EXPECT_EQ(shell::GlobalSettingsiCloud::currentFilter().get(), inUse) << "the look opened is the look in use";
    ASSERT_TRUE(tapText("OK"));
    advance(0.5);

    // The looks screen lists it.
    tap(*viewfinder()->overlayView()->rightHandMenu()->filterButton());
    advance(1.5);
    screenshot("looks-with-imported-look");
    EXPECT_TRUE(findViewByText("Warm Day")) << "the imported look is listed under the name given";
}

}
}

namespace test {
namespace {

/// A 2×2×2 table that swaps red and blue, its columns separated as `separator` says; `entries` of its 8 entries.
void writeSwapTable(const std::filesystem::path& file, const std::string& separator, int entries = 8)
{
    std::ofstream out(file, std::ios::binary);
    out << "TITLE \"Swap\"\nLUT_3D_SIZE" << separator << "2\n";
    for (int k = 0; k < entries; ++k) {
        int r = k & 1, g = (k >> 1) & 1, b = k >> 2;
        out << separator.substr(0, 1) << b << separator << g << separator << r << "\r\n";
    }
}

std::vector<std::string> lookNames()
{
    std::vector<std::string> names;
    for (const auto& look : orv::CameraServiceAndUpdate::create()->fetchAllLuts())
        names.push_back(look->name());
    return names;
}

TEST_F(OpenedFilesJourney, AMissingFileGivenAtLaunchIsSaidToBeMissingAndAsksForNoName)
{
    auto missing = home() / "no" / "such.cube";
    launch(missing.string());
    ASSERT_TRUE(waitForLivePicture());
    advance(1);
    screenshot("missing-file-at-launch");
    EXPECT_FALSE(findViewByText("SAVE FILTER")) << "no name is asked for a file that is not there";
    auto said = findViewContainingText("does not exist");
    ASSERT_TRUE(said) << "the user is told";
    EXPECT_NE(shownText(*said).find(missing.string()), std::string::npos) << shownText(*said);
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    EXPECT_FALSE(findViewContainingText("does not exist"));

    // The same for a file the desktop hands over while the program runs.
    EXPECT_FALSE(ui::Application::shared().handleOpenURL("file://" + missing.string()));
    advance(1);
    EXPECT_FALSE(findViewByText("SAVE FILTER"));
    EXPECT_TRUE(findViewContainingText("does not exist"));
}

TEST_F(OpenedFilesJourney, ALookFileReadsWhateverWhiteSpaceSeparatesItsColumns)
{
    const std::string separators[] = { "\t", "  " };
    int index = 0;
    for (const auto& separator : separators) {
        SCOPED_TRACE(separator == "\t" ? "tabs" : "two spaces");
        auto name = "Swap " + std::to_string(++index);
        auto file = home() / (name + ".cube");
        writeSwapTable(file, separator);
        EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
        advance(1);
        ASSERT_TRUE(findViewByText("FILTER NAME")) << "the dialog asks for the look's name";
        EXPECT_FALSE(findViewByText("cube")) << "not the file's extension";
        key("A", false, true);
        EXPECT_TRUE(type(name));
        ASSERT_TRUE(tapText("SAVE FILTER"));
        advance(1);
        ASSERT_TRUE(tapText("OK")) << "the new look is confirmed";
        advance(0.5);
        std::shared_ptr<orv::LutObject> look;
        for (const auto& each : orv::CameraServiceAndUpdate::create()->fetchAllLuts())
            if (each->name() == name)
                look = each;
        ASSERT_TRUE(look) << "the look is stored";
        auto image = look->savedImage();
        ASSERT_TRUE(image);
        // Pure red lies at the right end of the first tile's top row: the table turns it blue.
        auto red = image->pixelColor(63, 0);
        EXPECT_LT(red.red(), 0.1);
        EXPECT_GT(red.blue(), 0.9) << "the look recolours as its table says";
    }
}

TEST_F(OpenedFilesJourney, AShortLookTableIsRefusedWithAMessageAndNotSaved)
{
    auto file = home() / "Short.cube";
    writeSwapTable(file, " ", 7);
    auto before = lookNames();
    EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
    advance(1);
    screenshot("short-look-refused");
    EXPECT_FALSE(findViewByText("SAVE FILTER")) << "a table that cannot become a look is not named";
    auto said = findViewContainingText("7 of the 8");
    ASSERT_TRUE(said) << "the user is told why";
    EXPECT_NE(shownText(*said).find("Short.cube"), std::string::npos) << shownText(*said);
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    EXPECT_EQ(lookNames(), before) << "nothing was saved";
}

// Run by the relaunch journey in a child of its own: the program holds its home as the entry has it (later launches
// hand over to it), with its camera running, says where the home is, and runs on until it is killed. A process of
// its own sharing its open files (the home's lock and socket among them) stands for the killed program while the
// kernel tears it down, which takes a while for one with much memory or a thread waiting on the disk.
class KilledHolderJourneyChild : public OpenedFilesJourney {
protected:
    void SetUp() override
    {
        if (!isChildTest())
            GTEST_SKIP() << "run by the relaunch journey only";
        OpenedFilesJourney::SetUp();
    }
};

TEST_F(KilledHolderJourneyChild, HoldsItsHomeUntilKilled)
{
    auto claim = orv::claimProgramHome(orv::ProgramArguments {});
    ASSERT_EQ(claim.outcome, pf::HomeClaim::Outcome::claimed) << claim.message;
    orv::openHandedOverFiles(*claim.claim, {});
    reportToParent(home().string());
    pid_t tearingDown = ::fork();
    if (tearingDown == 0)
        for (;;)
            ::pause();
    reportToParent(std::to_string(tearingDown));
    for (;;)
        ::pause();
}

TEST(RelaunchJourney, ALaunchRightAfterTheProgramWasKilledTakesItsHome)
{
    auto holder = ChildTest::start("KilledHolderJourneyChild.HoldsItsHomeUntilKilled");
    ASSERT_TRUE(holder.started());
    auto home = holder.nextReport();
    ASSERT_TRUE(home) << "the program ended before it held its home";
    auto tearingDown = holder.nextReport();
    ASSERT_TRUE(tearingDown);
    // Killed as a crash or the system ends it, and launched again at once, while the killed one is still going.
    ASSERT_TRUE(holder.signal(SIGKILL));
    auto picture = std::filesystem::path(*home) / "relaunched.png";
    auto said = std::filesystem::path(*home) / "relaunch.txt";
    auto relaunch = ChildTest::startProgram(
        ORV_PROGRAM, { "--snapshot", picture.string() }, { { "ORVANE_HOME", *home } }, said.string());
    ASSERT_TRUE(relaunch.started());
    // The kernel lets go of the killed program's files once the launch has opened the lock.
    auto opened = [&] {
        std::error_code error;
        for (const auto& entry :
            std::filesystem::directory_iterator("/proc/" + std::to_string(relaunch.pid()) + "/fd", error)) {
            std::error_code unreadable;
            if (std::filesystem::read_symlink(entry.path(), unreadable).filename() == ".orvane-instance.lock")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(waitUntil(opened, [] { ::usleep(500); }));
    ::kill(std::stoi(*tearingDown), SIGKILL);
    EXPECT_EQ(relaunch.wait(), 0) << contentsOf(said);
    EXPECT_EQ(contentsOf(said).find("already running"), std::string::npos) << contentsOf(said);
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the relaunched program ran on the home";
    EXPECT_EQ(holder.wait(), -1);
}

}
}
