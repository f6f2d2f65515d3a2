// The main menu: its grid on small and wide phones and on tablets, the touched entry reaching the delegate once,
// the close button, the sun-position entry and the tour over the entries.

#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/help/CoachMarksController.h"
#include "app/help/HelpCoachMarkBodyView.h"
#include "app/help/LogoCircle.h"
#include "app/help/MainMenuButton.h"
#include "app/help/OrvaneInstructions.h"
#include "app/help/ProMenuView.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace orv;

namespace {

// Keeps the choices in the order they arrive, so a choice reported twice shows up as a second
// element.
struct RecordingDelegate : MainMenuProtocol {
    std::vector<TesselMenuChoice> touched;
    void menuItemTouched(TesselMenuChoice choice) override { touched.push_back(choice); }
};

/// The outside addresses the review, sun-position and help entries need, set for the test's time: every entry is
/// offered.
struct ConfiguredAddresses {
    ConfiguredAddresses()
    {
        ::setenv("ORVANE_REVIEW_PAGE", "https://store.example/review", 1);
        ::setenv("ORVANE_MAKER_SITE", "https://site.example", 1);
    }
    ~ConfiguredAddresses()
    {
        ::unsetenv("ORVANE_REVIEW_PAGE");
        ::unsetenv("ORVANE_MAKER_SITE");
    }
};

// The temporary home and the addresses are members, so they are in place before any test body
// creates a menu. That order matters, because the menu settles which entries it offers when it is
// created.
struct MainMenuTest : test::ScreensFixture {
    test::TempHome home;
    ConfiguredAddresses addresses;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::vector<std::string> opened;

    MainMenuTest()
    {
        // No scheme can be opened, which stands for a device without the sun-position app. Its
        // entry then has the Discover title and leads to the web page.
        shell::setSchemeOpener([](std::string_view) { return false; });
        ui::Application::shared().setURLOpener([this](const std::string& url, std::function<void(bool)> done) {
            opened.push_back(url);
            if (done)
                done(true);
        });
    }
    // The opener holds a pointer to this fixture while the application object lives on, so it has
    // to be removed here.
    ~MainMenuTest() override { ui::Application::shared().setURLOpener({}); }

    // The second at the end lets the entries finish popping up, so tests start from a menu at
    // rest, with its final positions and full opacity.
    std::shared_ptr<ProMenuView> openMenu()
    {
        auto menu = ProMenuView::create(root->bounds());
        root->addSubview(menu);
        menu->delegate = delegate;
        advance(1);
        return menu;
    }
    // A missing entry is reported as a failure, but a reference still has to be returned, so the
    // first button stands in and the test runs on. The menu must therefore have at least one
    // button.
    MainMenuButton& entry(ProMenuView& menu, TesselMenuChoice choice)
    {
        for (auto& button : menu.buttons()) {
            if (button->simpleButtonType() == choice)
                return *button;
        }
        ADD_FAILURE() << "no entry " << int(choice);
        return *menu.buttons().front();
    }
};

TEST(MainMenuLayoutTest, ColumnsAndEntrySizesFollowTheDevice)
{
    struct Case {
        const char* model;
        gfx::Size screen;
        bool smallPhone;
        int columns;
        double entryHeight;
        const char* why;
    };
    const Case cases[] = {
        { "iPhone8,1", { 667, 375 }, true, 2, 100, "a phone at most 376 points high has two columns" },
        { "iPhone14,7", { 844, 390 }, false, 3, 100, "a wider phone has three" },
        { "iPad13,8", { 1366, 1024 }, false, 3, 130, "a tablet has three columns of taller entries" },
    };
    test::TempHome home;
    ConfiguredAddresses addresses;
    test::ManualRunLoop loop { 0 };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The order matters: the model is switched first, then the remembered device facts are
        // dropped so that they are worked out for the new model, and only then is the menu
        // created. The profile ends with the round.
        pf::ScopedDeviceProfile device(c.model);
        resetDeviceFactsForTesting();
        setIsIphone6OrSmaller(c.smallPhone);
        auto menu = ProMenuView::create({ 0, 0, c.screen.width, c.screen.height });
        ASSERT_EQ(menu->buttons().size(), 9u);
        EXPECT_EQ(menu->buttons()[0]->frame().size, (gfx::Size { 150, c.entryHeight }));
        // The free width is shared out evenly between and beside the columns. On the small phone
        // 667 - 40 = 627, less two entries of 150 leaves 327, so each of the three gaps is 109 and
        // the second entry starts at 109 + 150 + 109 = 368.
        double scroller = c.screen.width - 40;
        double gap = (scroller - 150 * c.columns) / (c.columns + 1);
        // The gap between rows never falls below 20. The small phone would get (375 - 300) / 5 =
        // 15 and is raised to 20, while the tablet gets (1024 - 390) / 5 = 126.8.
        double verticalGap = std::max(20.0, (c.screen.height - c.entryHeight * 3) / 5);
        EXPECT_DOUBLE_EQ(x(*menu->buttons()[1]), gap + (c.columns > 1 ? 150 + gap : 0));
        auto& last = *menu->buttons().back();
        // Division rounded up: nine entries need five rows in two columns and three rows in three.
        // On the small phone the last row then starts at 20 + 4 * 120 = 500, and the content is
        // 620 high.
        int rows = (9 + c.columns - 1) / c.columns;
        EXPECT_DOUBLE_EQ(y(last), verticalGap + (rows - 1) * (c.entryHeight + verticalGap));
        EXPECT_DOUBLE_EQ(menu->scroller()->contentSize().height, bottomY(last) + 20)
            << "the last row can be scrolled into view";
        EXPECT_EQ(menu->helpViews().size(), 9u);
        EXPECT_EQ(menu->helpButton()->superview(), nullptr) << "nothing on screen starts the tour";
    }
    // The last round left the facts of a tablet behind, so they are dropped again before other
    // tests ask for them.
    resetDeviceFactsForTesting();
}

TEST_F(MainMenuTest, EntriesShowTheirTitlesInCapitalsAndTheirIcons)
{
    auto menu = openMenu();
    using C = TesselMenuChoice;
    // The order on the screen is compared as a whole, since the tour's words are tied to it.
    std::vector<C> order;
    for (auto& button : menu->buttons())
        order.push_back(*button->simpleButtonType());
    EXPECT_EQ(order,
        (std::vector<C> { C::cameraSettings, C::iPro, C::bugReport, C::resetAll, C::shareSetup, C::orvaneRemote,
            C::review, C::brisel, C::calibration }));
    auto& sun = entry(*menu, C::brisel);
    // The title itself is in mixed case, and the capitals come from the label.
    EXPECT_EQ(sun.bottomLabel()->text(), "DISCOVER BRISEL PRO");
    EXPECT_EQ(entry(*menu, C::cameraSettings).bottomLabel()->text(), "ORVANE SETTINGS\n& PREFERNCES");
    EXPECT_EQ(entry(*menu, C::cameraSettings).bottomLabel()->numberOfLines(), 3);
    EXPECT_EQ(sun.logoCircle()->frame().size, (gfx::Size { 60, 60 }));
    EXPECT_FALSE(sun.logoCircle()->isUserInteractionEnabled()) << "touches reach the entry button";
    // Leaves a margin of 5 on each side of the circle of 60.
    EXPECT_EQ(*entry(*menu, C::review).logoCircle()->iconRect(), (gfx::Rect { 5, 5, 50, 50 }));
    for (auto& button : menu->buttons())
        EXPECT_NEAR(button->alpha(), 1, 1e-9) << "every entry has popped up";
}

TEST_F(MainMenuTest, ATouchedEntryReachesTheDelegateOnceAndTheMenuGoes)
{
    auto menu = openMenu();
    auto& adapters = entry(*menu, TesselMenuChoice::iPro);
    auto& other = entry(*menu, TesselMenuChoice::review);
    // The places are noted before the touch, because the exit moves the entries.
    double otherY = y(other);
    double adaptersY = y(adapters);
    tapView(adapters);
    // At 0.3 seconds the exit is under way but the delegate has heard nothing, so the second tap
    // falls into the time when a choice is already pending. By 0.5 seconds only the first choice
    // has arrived.
    advance(0.3);
    EXPECT_TRUE(delegate->touched.empty()) << "the delegate hears after the exit has begun";
    tapView(other);
    advance(0.2);
    EXPECT_EQ(delegate->touched, std::vector<TesselMenuChoice> { TesselMenuChoice::iPro });
    advance(1.2);
    EXPECT_EQ(delegate->touched.size(), 1u) << "a second touch while the menu leaves is not reported";
    // Half of 375 is 187.5. The buttons can still be measured after the menu has left the screen,
    // because the local pointer keeps the menu alive.
    EXPECT_NEAR(y(other), otherY + 375.0 / 2, 1) << "the other entries fall by half the menu's height";
    EXPECT_DOUBLE_EQ(y(adapters), adaptersY) << "the touched entry fades where it stands";
    EXPECT_EQ(menu->superview(), nullptr);
}

TEST_F(MainMenuTest, TheCloseButtonRemovesTheMenuWithoutAWord)
{
    auto menu = openMenu();
    EXPECT_DOUBLE_EQ(rightX(*menu->closeButton()), 667 - 10);
    tapView(*menu->closeButton());
    advance(1);
    EXPECT_EQ(menu->superview(), nullptr);
    EXPECT_TRUE(delegate->touched.empty());
}

TEST_F(MainMenuTest, TheSunEntryOpensTheMakersPageWhenTheAppIsMissing)
{
    // The site variable is set as well, to another address. The page opened below is on this one,
    // so the stored setting goes before the environment.
    GallerySettings::makerWebSite().set("https://maker.example");
    auto menu = openMenu();
    // The entry is the eighth, in the fourth row of two columns, and starts at 20 + 3 * 120 = 380
    // in the scroller. That is below a screen of 375, so it has to be scrolled into view before it
    // can be tapped.
    menu->scroller()->setContentOffset({ 0, 200 });
    advance(0.1);
    tapView(entry(*menu, TesselMenuChoice::brisel));
    advance(1);
    EXPECT_EQ(opened, std::vector<std::string> { "https://maker.example/app%20Pages/BriselPro.php" });
    // The entry opens the page itself and is still reported to the delegate like the others.
    EXPECT_EQ(delegate->touched, std::vector<TesselMenuChoice> { TesselMenuChoice::brisel });
}

TEST_F(MainMenuTest, WithoutTheSettingTheSunEntryOpensNothing)
{
    auto menu = openMenu();
    ::unsetenv("ORVANE_MAKER_SITE");
    // The menu was built while the variable was still set, and the jump looks the address up at
    // this moment, so removing the variable in between is enough to stop it.
    menu->jumpToBrisel();
    EXPECT_TRUE(opened.empty());
}

TEST_F(MainMenuTest, AnEntryLeftOutTakesItsWordsOutOfTheTour)
{
    ::unsetenv("ORVANE_REVIEW_PAGE");
    // The menu is opened after the variable is gone, since the entries are chosen when it is
    // created.
    auto menu = openMenu();
    using C = TesselMenuChoice;
    ASSERT_EQ(menu->buttons().size(), 8u);
    EXPECT_EQ(*menu->buttons()[6]->simpleButtonType(), C::brisel) << "the grid closes up over the review entry";
    menu->showHelp();
    auto tour = menu->orvaneInstructions();
    ASSERT_TRUE(tour);
    ASSERT_EQ(tour->coachMarksViews.size(), 7u) << "the review's words go with it; calibration still has none";
    ASSERT_EQ(tour->coachMarkText.size(), 7u);
    // Views, texts and highlights share one index. If the review's words had stayed in the list,
    // the seventh entry would be explained with the words of another.
    EXPECT_EQ(tour->coachMarksViews[6], menu->buttons()[6]);
    EXPECT_EQ(tour->coachMarkText[6], "Open Brisel Pro") << "each entry keeps its own words";
    ASSERT_TRUE(tour->coachMarksHilights);
    EXPECT_EQ((*tour->coachMarksHilights)[6], std::vector<std::string> { "Brisel Pro" });
}

TEST_F(MainMenuTest, TheTourExplainsTheEntriesItHasWordsFor)
{
    // Calibration, the ninth and last entry, is the one without words, so the first eight buttons
    // and texts match by position.
    auto menu = openMenu();
    menu->showHelp();
    auto tour = menu->orvaneInstructions();
    ASSERT_TRUE(tour);
    ASSERT_EQ(tour->coachMarksViews.size(), 8u) << "eight texts for nine entries: the tour ends after the eighth";
    EXPECT_EQ(tour->coachMarksViews[1], menu->buttons()[1]);
    EXPECT_EQ(tour->coachMarkText[1], "Add and calibrate supplementary lenses");
    ASSERT_TRUE(tour->coachMarksHilights);
    EXPECT_EQ((*tour->coachMarksHilights)[2], std::vector<std::string> { "bugs" });
    EXPECT_TRUE(tour->coachMarksController()->skipView) << "the menu's tour has its EXIT";

    tour->coachMarksController()->start(root);
    advance(0.5);
    saveScreenshot("main-menu-tour");
    // Asks for a second tour while the first is still running. The local pointer keeps the old
    // tour alive, so its address cannot be used again and the comparison is sound.
    menu->showHelp();
    EXPECT_NE(menu->orvaneInstructions(), tour) << "a new tour replaces the old one";
}

TEST_F(MainMenuTest, APictureOfTheMenu)
{
    openMenu();
    saveScreenshot("main-menu");
}

}

// The sun-position app installed: the entry opens it at the current place.
TEST(MainMenuSunAppTest, TheInstalledAppOpensAtTheCurrentPlace)
{
    test::TempHome home;
    test::ManualRunLoop loop { 0 };
    // Only the app's own scheme can be opened, which stands for a device that has the app
    // installed.
    shell::setSchemeOpener([](std::string_view url) { return url.starts_with("briselPro://"); });
    std::vector<std::string> opened;
    ui::Application::shared().setURLOpener(
        [&](const std::string& url, std::function<void(bool)>) { opened.push_back(url); });
    // Supplies a fixed link in place of the real position, so the opened address can be compared
    // exactly. It has to be handed on unchanged.
    TesselMenuView::setCurrentLocationLink(
        [] { return std::string("briselPro://?location=-0.1275,51.5&date=1:2:2026"); });
    // The menu is not added to any view, as the jump needs neither a screen nor a tap.
    auto menu = ProMenuView::create({ 0, 0, 667, 375 });
    menu->jumpToBrisel();
    EXPECT_EQ(opened, std::vector<std::string> { "briselPro://?location=-0.1275,51.5&date=1:2:2026" });
    // Both closures are shared by the whole process, and the opener refers to the local list, so
    // they are removed before the test ends.
    TesselMenuView::setCurrentLocationLink({});
    ui::Application::shared().setURLOpener({});
}

namespace {

struct WidePhoneMenuTest : test::ScreensFixture {
    WidePhoneMenuTest()
        : test::ScreensFixture("iPhone14,7")
    {
    }
    test::TempHome home;
};

TEST_F(WidePhoneMenuTest, APictureOfTheMenuInThreeColumns)
{
    shell::setSchemeOpener([](std::string_view) { return false; });
    // Set by hand before the menu is created, because this flag decides between two and three
    // columns.
    setIsIphone6OrSmaller(false);
    auto menu = ProMenuView::create(root->bounds());
    root->addSubview(menu);
    advance(1);
    // With three columns the fourth button opens the second row. On a screen 390 high the gap
    // would be (390 - 300) / 5 = 18 and is raised to the least value of 20.
    EXPECT_DOUBLE_EQ(y(*menu->buttons()[3]), y(*menu->buttons()[0]) + 100 + 20) << "the fourth entry starts row two";
    saveScreenshot("main-menu-wide");
}

}
