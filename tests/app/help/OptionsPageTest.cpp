// The options page: every switch writes its own setting and shows it again after a restart, the free-space row,
// the three-position switches' handler and a picture of the page.

#include "app/alerts/AlertView.h"
#include "app/controls/SevenSwitch.h"
#include "app/controls/StandardButton.h"
#include "app/controls/TrippleSwitch.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/DiskStatus.h"
#include "app/help/OptionsViewController.h"
#include "app/help/StorageBar.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Permissions.h"
#include "app/shell/SettingWrappers.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/PropertyListStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/decl/HostingController.h"
#include "platform/ui/Backlight.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orv;
using Synced = shell::GlobalSettingsiCloud;
using Device = shell::GlobalSettings;

namespace {

/// The running device as the default one, buzzing in the hand or not.
pf::DeviceProfile deviceWithHaptics(bool haptics)
{
    auto device = pf::currentDeviceProfile();
    // Only the haptics flag is replaced; the other facts stay those of the running machine, so a
    // test that depends on another one must set it itself.
    device.haptics = haptics;
    return device;
}

/// A backlight folder of the test's own: with one device, or empty.
void makeBacklightFolder(const std::filesystem::path& folder, bool withDevice)
{
    // The fixture's constructor has already put a device in this folder, and the loop over
    // machines reuses it, so it is emptied first; otherwise a leftover panel0 would make the case
    // without a backlight look like one with it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (withDevice) {
        std::filesystem::create_directories(folder / "panel0");
        std::ofstream(folder / "panel0" / "max_brightness") << "255\n";
    }
    // The tests call this before they make a page, because the set of rows is checked on the page
    // made afterwards.
    ui::setBacklightFolder(folder);
}

// Sets up a throwaway home, a backlight folder with one device, fixed disk figures and a profile
// with haptics, so the page shows its full set of rows whatever machine runs the tests. The order
// of the members matters: home comes first because the backlight path is built from it, and it is
// destroyed after the members declared below it.
struct OptionsPageTest : test::ScreensFixture {
    test::TempHome home;
    std::shared_ptr<ui::NavigationController> navigation;
    /// A machine that can do everything the page offers: every row is there.
    pf::ScopedDeviceProfile device { deviceWithHaptics(true) };
    std::filesystem::path backlights = home.path() / "backlight";
    // Read while the members are initialised, before the constructor's body points the folder
    // elsewhere, so it holds the value from before the test and the destructor can put it back.
    std::filesystem::path previousBacklights = ui::backlightFolder();

    OptionsPageTest()
    {
        // The figures are total, then free, in units of 1,000,000,000 bytes to the GB: 64 GB with
        // 12.5 GB free. A fixed source keeps the storage row's text the same on every machine.
        setDiskSpaceSource([] { return pf::Result<pf::DiskSpace>(pf::DiskSpace { 64'000'000'000, 12'500'000'000 }); });
        makeBacklightFolder(backlights, true);
    }
    // The folder, the disk source and the settings stores are set through free functions and
    // outlive the fixture, so each is put back here. This body runs before the members are
    // destroyed, so the temporary home still exists while the stores made by restart() are let go.
    ~OptionsPageTest() override
    {
        ui::setBacklightFolder(previousBacklights);
        setDiskSpaceSource({});
        shell::setSettingsStoresForTesting(nullptr, nullptr);
    }
    /// New store objects over the files written so far: what the next launch reads.
    void restart()
    {
        // Both stores are built over the files the current ones use. A setting that was changed in
        // memory but never reached its file would come back as its default and fail the checks
        // that follow a restart.
        shell::setSettingsStoresForTesting(pf::PropertyListStore::create(pf::UserDefaults::standard()->file()),
            pf::PropertyListStore::create(pf::KeyValueStore::defaultStore()->file()));
    }
    // Makes a new page and puts it at the root of a new navigation controller, replacing the one
    // before, so a loop can call this once per case. The controller is kept in the fixture because
    // tests push screens onto it and ask which one is on top. A second is let pass before the page
    // is handed over.
    std::shared_ptr<OptionsViewController> showPage()
    {
        auto page = OptionsViewController::create();
        navigation = ui::NavigationController::create(page);
        window->setRootViewController(navigation);
        advance(1);
        return page;
    }
};

// One row of the page as the test expects it. The stored value is a function, not a bool, because
// the same case is read several times: after the tap and again after a restart.
struct SwitchCase {
    const char* title;
    std::function<bool()> stored;
    bool byDefault;
    const char* why;
};

// Lists the switches from the top row to the bottom one. The tests pair entry i with switches()[i]
// and with the row at 80 * i points, so a row added to or moved on the page needs the same change
// here. The three access switches stay last, which a later check counts on.
std::vector<SwitchCase> switchCases()
{
    return {
        { "PAN AND TILT ANGLE INDICATOR", [] { return Synced::showTiltAndDirection().get(); }, true, "synced" },
        { "ROLL (DUTCH) ANGLE INDICATOR", [] { return Synced::steadicamLevel().get(); }, false, "synced" },
        { "SHOW TIPS ON STARTUP", [] { return Device::showTips().get(); }, true,
            "the device's own tips setting, not the synced one of the same name" },
        { "INCREASE SCREEN BRIGHTNESS ON LAUNCH", [] { return Synced::automaticBrightness().get(); }, true, "synced" },
        { "HANDSET BUZZ WHEN TAKING PICTURES", [] { return Synced::allowVibration().get(); }, true, "synced" },
        { "ALLOW CAMERA ACCESS", [] { return shell::isAuthorized(shell::Permission::camera); }, false,
            "the walkthrough's camera answer" },
        { "ALLOW SAVING TO THE PHOTO LIBRARY", [] { return shell::isAuthorized(shell::Permission::photoLibrary); },
            false, "the walkthrough's photo-library answer" },
        { "ALLOW MICROPHONE ACCESS", [] { return shell::isAuthorized(shell::Permission::microphone); }, false,
            "the walkthrough's microphone answer" },
    };
}

TEST_F(OptionsPageTest, EverySwitchWritesItsSettingAndReadsItBackAfterARestart)
{
    auto page = showPage();
    auto cases = switchCases();
    // Stops the test on a mismatch, since the loops below index both lists with the same number.
    ASSERT_EQ(page->switches().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].title);
        auto& toggle = *page->switches()[i];
        auto panel = toggle.superview();
        ASSERT_TRUE(panel);
        // Rows are 80 points high and stacked without gaps, so the third row, i = 2, starts at
        // 160.
        EXPECT_DOUBLE_EQ(y(*panel), 80.0 * double(i));
        bool titled = false;
        for (auto& child : panel->subviews()) {
            if (auto label = std::dynamic_pointer_cast<StandardLabel>(child))
                titled = titled || label->text() == cases[i].title;
        }
        EXPECT_TRUE(titled) << "the row shows its title in capitals";
        EXPECT_EQ(toggle.on(), cases[i].byDefault) << "the switch starts from the stored value";
        EXPECT_DOUBLE_EQ(rightX(toggle), width(*page->scroller()) - 20);

        // Brings the row on screen before the tap, 100 points below the top of the visible part:
        // row 7 lies at 560 and the offset becomes 460. For rows 0 and 1 the sum is negative (-100
        // and -20), and the clamp keeps the page at its top.
        page->scroller()->setContentOffset({ 0, std::max(0.0, 80.0 * double(i) - 100) });
        advance(0.1);
        tapView(toggle);
        advance(0.5);
        // One tap must turn the default around, whichever way it starts, so rows that begin on and
        // rows that begin off are covered by the same check.
        EXPECT_EQ(cases[i].stored(), !cases[i].byDefault) << cases[i].why;
    }
    EXPECT_TRUE(Synced::showTips().get()) << "the synced tips setting is untouched";

    restart();
    // The settings are read directly first, before a page exists on the new stores, so a failure
    // here points at the saving and one in the last loop at what the page shows.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].title);
        EXPECT_EQ(cases[i].stored(), !cases[i].byDefault);
    }
    // A second page is made because the first one's switches already show the tapped positions and
    // would prove nothing about reading the stored values.
    auto again = OptionsViewController::create();
    navigation->pushViewController(again, false);
    advance(1);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(again->switches()[i]->on(), !cases[i].byDefault) << cases[i].title;
}

TEST_F(OptionsPageTest, ASwitchForWhatTheMachineCannotDoIsLeftOutAndTheRowsBelowMoveUp)
{
    // Kept as std::string so that the comparison with the const char* titles further down compares
    // the text and not the pointers. Both must be spelled as in switchCases().
    const std::string brightness = "INCREASE SCREEN BRIGHTNESS ON LAUNCH";
    const std::string buzz = "HANDSET BUZZ WHEN TAKING PICTURES";
    struct Case {
        bool backlight;
        bool haptics;
        const char* why;
    };
    const Case cases[] = {
        { true, true, "a handset with a backlit screen" },
        { false, true, "no backlight: no brightness switch" },
        { true, false, "no haptics: no buzz switch" },
        { false, false, "a desktop monitor on a machine that cannot buzz" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        makeBacklightFolder(backlights, c.backlight);
        // Lives for one turn of the loop, over the fixture's own profile, and has to be in place
        // before the page is made.
        pf::ScopedDeviceProfile profile(deviceWithHaptics(c.haptics));
        // The setting starts on, so it is turned off here; a page that reset it to its default
        // while leaving the row out would be caught by the check at the end of the loop.
        Synced::allowVibration().set(false);
        auto page = showPage();
        // The rows that remain are the full list without those the machine cannot serve, in
        // unchanged order, so their index also gives their new position.
        std::vector<std::string> expected;
        for (const auto& each : switchCases())
            if ((each.title != brightness || c.backlight) && (each.title != buzz || c.haptics))
                expected.push_back(each.title);
        ASSERT_EQ(page->switches().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            auto panel = page->switches()[i]->superview();
            ASSERT_TRUE(panel);
            EXPECT_DOUBLE_EQ(y(*panel), 80.0 * double(i)) << "row " << i << " has moved up into the gap";
            bool titled = false;
            for (auto& child : panel->subviews())
                if (auto label = std::dynamic_pointer_cast<StandardLabel>(child))
                    titled = titled || label->text() == expected[i];
            EXPECT_TRUE(titled) << expected[i];
        }
        // Each absent row takes 80 points off the content: 880 with all of them, 800 with one
        // missing and 720 with both.
        double missing = double(!c.backlight) + double(!c.haptics);
        EXPECT_DOUBLE_EQ(page->scroller()->contentSize().height, 880 - 80 * missing);
        // Camera, photo library and microphone are the last three switches, so the camera's is
        // third from the end: index 5 of 8 in the full list, index 3 of 6 when two rows are
        // missing.
        EXPECT_EQ(page->accessSwitch(shell::Permission::camera), page->switches()[expected.size() - 3])
            << "the access switches are still found";
        EXPECT_FALSE(Synced::allowVibration().get()) << "a row left out keeps its synced setting";
        if (!c.backlight && !c.haptics)
            saveScreenshot("options-page-desktop");
    }
}

TEST_F(OptionsPageTest, TheRowsEndWithTheGalleryButtonStorageAndDescription)
{
    auto page = showPage();
    EXPECT_EQ(page->topMenu() != nullptr, true);
    // The eleven are the eight switches followed by the gallery button, the storage row and the
    // description.
    EXPECT_DOUBLE_EQ(page->scroller()->contentSize().height, 880) << "eleven rows of 80 points";
    EXPECT_EQ(page->freeSpaceLabel()->text(), "FREE DEVICE SPACE\n12  GB OF 64 GB") << "12.5 rounds half to even";
    EXPECT_EQ(page->freeSpaceBar()->trackTintColor(), warningRed()) << "more than 10 GB free";
    // The bar shows the used part, worked out before rounding: 64 - 12.5 = 51.5 of 64.
    EXPECT_NEAR(page->freeSpaceBar()->progress(), 51.5 / 64, 1e-9);
    EXPECT_EQ(page->infoLabel()->numberOfLines(), 4);
    EXPECT_FALSE(page->infoLabel()->text().empty());

    // Scrolls to the very end, the content's height less the visible height, because the gallery
    // button lies below the switches and has to be on screen to be tapped.
    page->scroller()->setContentOffset({ 0, 880 - height(*page->scroller()) });
    advance(0.1);
    tapView(*page->gallerySettingsButton());
    advance(1);
    EXPECT_NE(navigation->topViewController(), page) << "the gallery settings screen is pushed";
    EXPECT_TRUE(std::dynamic_pointer_cast<decl::HostingController>(navigation->topViewController()));
}

TEST_F(OptionsPageTest, TheStorageRowFollowsTheVolume)
{
    struct Case {
        int64_t total;
        int64_t free;
        const char* text;
        bool accent;
        double progress;
        const char* why;
    };
    // Together with the 12.5 of the test above, these fix the rounding and the colour limit: 12.5
    // goes to 12 and 13.5 to 14, each to its even neighbour, and a free space of exactly 10 GB
    // still counts as low. With a total of 0 the used share cannot be a division by the total, so
    // 0 is expected.
    const Case cases[] = {
        { 64'000'000'000, 10'000'000'000, "FREE DEVICE SPACE\n10  GB OF 64 GB", true, 54.0 / 64,
            "exactly 10 GB free is the accent colour" },
        { 64'000'000'000, 13'500'000'000, "FREE DEVICE SPACE\n14  GB OF 64 GB", false, 50.5 / 64, "13.5 rounds up" },
        { 0, 0, "FREE DEVICE SPACE\n0  GB OF 0 GB", true, 0, "a volume that reports no size shows an empty bar" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The source refers to the case and does not copy it, so it may be asked only while the
        // array lives. The next turn replaces it, and the fixture's destructor clears the last
        // one.
        setDiskSpaceSource([&] { return pf::Result<pf::DiskSpace>(pf::DiskSpace { c.total, c.free }); });
        auto page = showPage();
        EXPECT_EQ(page->freeSpaceLabel()->text(), c.text);
        EXPECT_EQ(page->freeSpaceBar()->trackTintColor(), c.accent ? appColor() : warningRed());
        EXPECT_NEAR(page->freeSpaceBar()->progress(), c.progress, 1e-9);
    }
}

TEST_F(OptionsPageTest, ThreePositionSwitchesWriteTheGalleryPreferences)
{
    auto page = showPage();
    // The third argument picks the preference that the handler writes: 0 is the last gallery view,
    // 1 where media is saved and 2 the burnt-in metadata. The control comes back without a parent,
    // so whoever asks for it adds it to a view.
    auto lastView = page->addControl({ 0, 0, 300, 30 }, { "A", "B", "C" }, 0, 0);
    EXPECT_EQ(lastView->superview(), nullptr);
    // The given frame would end at 300; the page moves the control so that it ends 20 points from
    // the scroller's right edge, in line with the switches.
    EXPECT_DOUBLE_EQ(rightX(*lastView), width(*page->scroller()) - 20);
    // The handler is called directly with the new position, so what it stores is tested without a
    // tap.
    page->xmSegmentedControl(*lastView, 2);
    EXPECT_EQ(Synced::lastGalleryView().get(), 2);
    auto burn = page->addControl({ 0, 0, 300, 30 }, { "A", "B", "C" }, 2, 0);
    page->xmSegmentedControl(*burn, 1);
    EXPECT_EQ(Synced::burnMetadata().get(), 1);

    auto media = page->addControl({ 0, 0, 300, 30 }, { "A", "B", "C" }, 1, 0);
    // Limited access is refused just like denied or not yet asked; only the authorized status
    // further down lets the choice through.
    for (auto status : { shell::AuthorizationStatus::notDetermined, shell::AuthorizationStatus::denied,
             shell::AuthorizationStatus::limited }) {
        SCOPED_TRACE(shell::rawValue(status));
        shell::setAuthorizationStatus(shell::Permission::photoLibrary, status);
        // Moves the control first, as a press would, so that the check below sees the handler put
        // it back and not a control that never moved.
        media->setSelectedSegment(0);
        page->xmSegmentedControl(*media, 0);
        EXPECT_EQ(Synced::whereToSaveMedia().get(), 1) << "not written without photo-library access";
        EXPECT_EQ(media->selectedSegment(), 1) << "back on the program's own gallery";
    }
    // The three refusals each add an alert to the page's view and none is dismissed here, so they
    // add up.
    std::size_t alerts = 0;
    for (auto& child : page->view()->subviews())
        alerts += std::dynamic_pointer_cast<AlertView>(child) ? 1 : 0;
    EXPECT_EQ(alerts, 3u);
    shell::setAuthorizationStatus(shell::Permission::photoLibrary, shell::AuthorizationStatus::authorized);
    page->xmSegmentedControl(*media, 2);
    EXPECT_EQ(Synced::whereToSaveMedia().get(), 2);

    // The button starts without text, so the words checked below can only come from
    // updateMetadataButton(), which reads the setting anew at each call: FULL for its starting
    // value and MINIMAL once it is false.
    auto metadataMode = StandardButton::create({ 0, 0, 80, 30 }, "", appColor());
    page->setExportChoicesButton(metadataMode);
    page->updateMetadataButton();
    EXPECT_EQ(metadataMode->text(), "FULL");
    Synced::twoPercentFat().set(false);
    page->updateMetadataButton();
    EXPECT_EQ(metadataMode->text(), "MINIMAL");
}

TEST_F(OptionsPageTest, APictureOfThePage)
{
    auto page = showPage();
    saveScreenshot("options");
    page->scroller()->setContentOffset({ 0, 880 - height(*page->scroller()) });
    advance(0.1);
    saveScreenshot("options-end");
}

}

namespace {

// The control is kept alive past its page on purpose. If its delegate held the page strongly,
// page, view and control would keep one another alive, and the weak pointer would not expire at
// the end of the block.
TEST_F(OptionsPageTest, AThreePositionSwitchDoesNotKeepThePageAlive)
{
    std::weak_ptr<OptionsViewController> gone;
    std::shared_ptr<TrippleSwitch> control;
    {
        auto page = OptionsViewController::create();
        page->loadViewIfNeeded();
        control = page->addControl({ 0, 0, 300, 30 }, { "A", "B", "C" }, 0, 0);
        page->view()->addSubview(control);
        gone = page;
    }
    EXPECT_TRUE(gone.expired());
    // The delegate is still called after the page is gone, so it must cope with that by itself.
    // Position 1 differs from the starting 0, so a write would show.
    control->delegate->xmSegmentedControl(*control, 1);
    EXPECT_EQ(Synced::lastGalleryView().get(), 0) << "a press after the page went changes nothing";
}

}
