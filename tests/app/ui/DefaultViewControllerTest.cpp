// The base screen: its layout on a notched phone, a plain phone and a tablet, its back action, the spinner, the
// navigation helpers, the temporary files, the look import prompt, the library recovery and the disk warning.

#include "tests/app/ui/ScreensFixture.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/AppFacts.h"
#include "app/foundation/DiskStatus.h"
#include "app/ui/BaseScreenServices.h"
#include "app/ui/BottomMenu.h"
#include "app/ui/CustomNavigationController.h"
#include "app/ui/DefaultViewController.h"
#include "app/ui/Spinner.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "tests/app/ui/ShownTexts.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Collects the direct children that are a T or derive from it, without searching deeper. The order
// of subviews() is kept, so back() on the result is the matching child that lies last in the view.
template <class T> std::vector<std::shared_ptr<T>> subviewsOf(const ui::View& view)
{
    std::vector<std::shared_ptr<T>> found;
    for (auto& child : view.subviews()) {
        if (auto typed = std::dynamic_pointer_cast<T>(child))
            found.push_back(typed);
    }
    return found;
}

// Shows a base screen in a navigation controller on a simulated device. The model string given to
// the constructor selects the device, so the derived fixtures differ from this one in nothing but
// that string.
struct BaseScreenTest : test::ScreensFixture {
    explicit BaseScreenTest(const char* model = "iPhone8,1")
        : test::ScreensFixture(model)
    {
    }
    void TearDown() override
    {
        // The services and the disk space source outlive a test, and the lambdas that tests
        // install capture their locals by reference. Clearing both here keeps a later test from
        // calling into a stack frame that is gone.
        BaseScreenServices::shared() = {};
        setDiskSpaceSource({});
    }
    // Puts a new screen at the root of a new navigation controller and lets 0.1 s pass before the
    // caller looks at it. Layout and spinner tests rely on this, since they read frames that
    // depend on the window.
    std::shared_ptr<DefaultViewController> showScreen()
    {
        auto screen = DefaultViewController::create();
        navigation = ui::NavigationController::create(screen);
        window->setRootViewController(navigation);
        advance(0.1);
        return screen;
    }
    // Null until showScreen() has run, so a test has to call that before using the controller.
    std::shared_ptr<ui::NavigationController> navigation;
};

struct NotchedPhoneTest : BaseScreenTest {
    NotchedPhoneTest()
        : BaseScreenTest("iPhone14,7")
    {
    }
};

struct TabletTest : BaseScreenTest {
    TabletTest()
        : BaseScreenTest("iPad13,8")
    {
    }
};

TEST_F(BaseScreenTest, APlainPhoneUsesTheWholeScreen)
{
    // The flag is first set to the wrong value. The later expectation of true therefore shows that
    // bringing up the screen works it out again from the screen's size.
    setIsIphone6OrSmaller(false);
    auto screen = showScreen();
    EXPECT_EQ(screen->view()->frame(), gfx::Rect(0, 0, 667, 375));
    EXPECT_EQ(screen->everythingHolder()->frame(), gfx::Rect(0, 0, 667, 375));
    EXPECT_TRUE(screen->everythingHolder()->clipsToBounds());
    EXPECT_EQ(screen->view()->backgroundColor(), universalGreyBack());
    EXPECT_TRUE(isIphone6OrSmaller()) << "a 375-point short side is a small phone";
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(screen->supportedInterfaceOrientations(), unsigned(ui::orientationLandscapeRight));
    // Both frames run down to the bottom edge at 375: a top of 40 leaves a height of 335, and a
    // top of 37 leaves 338.
    EXPECT_EQ(screen->everythingFrameWithToolBar(), gfx::Rect(0, 40, 667, 335));
    EXPECT_EQ(screen->mainContentFrameWithTopMenu(), gfx::Rect(0, 37, 667, 338));
    EXPECT_EQ(bottomBarHeight(), 40);
}

TEST_F(NotchedPhoneTest, TheHolderKeepsClearOfTheNotchAndHomeIndicator)
{
    auto screen = showScreen();
    EXPECT_EQ(screen->view()->frame(), gfx::Rect(0, 0, 844, 390));
    // The 47-point inset is taken off both sides and 21 points off the bottom, which leaves a
    // holder of 750 × 369. The view itself still covers the full 844 × 390.
    EXPECT_EQ(screen->everythingHolder()->frame(), gfx::Rect(47, 0, 844 - 94, 390 - 21));
    EXPECT_FALSE(isIphone6OrSmaller());
    EXPECT_EQ(bottomBarHeight(), 40);
}

TEST_F(TabletTest, ATabletHolderSpansTheLongSide)
{
    auto screen = showScreen();
    // Only the bottom gives way here: the height is 1024 - 20 = 1004, while the width stays at the
    // full 1366.
    EXPECT_EQ(screen->everythingHolder()->frame(), gfx::Rect(0, 0, 1366, 1024 - 20));
    EXPECT_EQ(bottomBarHeight(), 50);
}

// The same back action has to choose its way out by how the screen was shown. The 0.6 s after each
// touch leaves time for the transition to finish before the result is read.
TEST_F(BaseScreenTest, BackPopsAPushedScreenAndDismissesAPresentedOne)
{
    auto root = showScreen();
    auto pushed = DefaultViewController::create();
    navigation->pushViewController(pushed, false);
    advance(0.1);
    pushed->backWasTouched();
    advance(0.6);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    auto modal = DefaultViewController::create();
    root->present(modal, false);
    advance(0.1);
    ASSERT_EQ(root->presentedViewController(), modal);
    modal->backWasTouched();
    advance(0.6);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(BaseScreenTest, NavigationHelpers)
{
    auto a = showScreen();
    auto b = DefaultViewController::create();
    auto c = DefaultViewController::create();
    navigation->setViewControllers({ a, b, c }, false);
    auto fresh = DefaultViewController::create();
    // Only the top screen is exchanged: c goes, while a and b keep their places beneath the new
    // one.
    replaceCurrentViewController(*navigation, fresh, false);
    advance(0.1);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>> { a, b, fresh }));

    // The stack holds three screens, so popping three would leave no root, and the request is
    // ignored as a whole, not cut down to two. Popping two is the largest count that works, and it
    // leaves just a.
    popViewControllers(*navigation, 3, false);
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "as many as the stack holds: nothing";
    popViewControllers(*navigation, 0, false);
    EXPECT_EQ(navigation->viewControllers().size(), 3u) << "none: the top stays";
    popViewControllers(*navigation, 2, false);
    advance(0.1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    auto custom = CustomNavigationController::create(DefaultViewController::create());
    EXPECT_EQ(custom->viewControllers().size(), 1u);

    auto single = DefaultViewController::create();
    // With a single screen on the stack the root itself is replaced, so the stack never needs a
    // second entry to fall back on.
    replaceCurrentViewController(*navigation, single, false);
    advance(0.1);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>> { single }));

    auto b2 = DefaultViewController::create();
    navigation->pushViewController(b2, false);
    advance(0.1);
    // Both screens on the stack are of the requested class. The search prefers the one nearest the
    // top, which is already showing, so nothing is popped; a search from the root would have ended
    // at single.
    popToViewController<DefaultViewController>(*navigation, false);
    EXPECT_EQ(navigation->viewControllers().back(), b2) << "the last screen of the class is the top itself";
}

TEST_F(BaseScreenTest, TheSpinnerShowsAndHides)
{
    auto screen = showScreen();
    // Stopping must do no harm when no spinner was ever added; the call at the end of the test
    // checks the same after one has already been removed.
    screen->stopSpinner();
    screen->addSpinner();
    auto spinner = screen->spinner();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->superview(), screen->view());
    EXPECT_EQ(screen->view()->subviews().back(), spinner);
    EXPECT_EQ(spinner->frame(), screen->view()->bounds());
    advance(0.5);
    // This reads the alpha as presented at this moment, so it shows that the fade-in is over after
    // 0.5 s and not merely that 1 is its target.
    EXPECT_EQ(spinner->presentedAlpha(), 1);
    EXPECT_EQ(spinner->animationImageView()->frame().size, gfx::Size(100, 100));
    EXPECT_EQ(spinner->animationImageView()->center(), centerPoint(*spinner));
    EXPECT_EQ(top(*spinner->titleLabel()), bottomY(*spinner->animationImageView()) + 10);

    screen->stopSpinner();
    EXPECT_FALSE(screen->spinner());
    // The local pointer keeps the spinner alive after the screen has let go of it, which is what
    // allows its missing superview to be checked.
    EXPECT_FALSE(spinner->superview()) << "gone at once, without a visible fade";
    screen->stopSpinner();
}

TEST_F(BaseScreenTest, ASpinnerLetsTouchesThroughUntilItHasAFeedbackLine)
{
    auto screen = showScreen();
    int taps = 0;
    auto button = StandardButton::create(gfx::Rect(10, 10, 100, 40), "UNDER");
    button->setDidTouchUpInside([&] { ++taps; });
    // The button goes in before the spinner, so the spinner covers it. The first tap can reach the
    // button only if the spinner lets touches pass.
    screen->view()->addSubview(button);
    screen->addSpinner();
    advance(0.5);
    tapView(*button);
    EXPECT_EQ(taps, 1);
    advance(0.6);

    auto [label, cancel] = screen->spinner()->addFeedbackLabel("Uploading 1 of 3");
    EXPECT_EQ(label->text(), "Uploading 1 of 3");
    EXPECT_EQ(cancel->text(), "CANCEL UPLOADS");
    EXPECT_EQ(top(*cancel), bottomY(*label) + 20);
    // The tap repeats the earlier one at the same place; adding the feedback line is what makes
    // the count stay at 1.
    tapView(*button);
    EXPECT_EQ(taps, 1) << "the spinner now takes every touch";
}

TEST_F(BaseScreenTest, TheDiskWarningAppearsBelowTenGigabytes)
{
    struct Case {
        int64_t freeBytes;
        bool warns;
        const char* number;
        const char* why;
    };
    // Gigabytes are decimal here, so 9,500,000,000 bytes read as 9.5. The comparison is strict,
    // which is why exactly 10,000,000,000 bytes gives no alert.
    const Case cases[] = {
        { 10'000'000'000, false, "", "exactly 10 GB: no alert" },
        { 9'500'000'000, true, "9.5", "below: the alert with the plain number" },
        { 9'876'543'210, true, "9.87654321", "every digit, not rounded" },
        { 0, true, "0.0", "nothing read counts as 0" },
    };
    auto screen = showScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The source is replaced in each round and only the free bytes vary; the total stays at 64
        // GB.
        setDiskSpaceSource([&] { return pf::Result<pf::DiskSpace>(pf::DiskSpace { 64'000'000'000, c.freeBytes }); });
        screen->checkDiskSpace();
        auto alerts = subviewsOf<AlertView>(*screen->view());
        ASSERT_EQ(alerts.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(alerts[0]->headerLabel()->text(), "DISK ALERT");
            EXPECT_EQ(alerts[0]->mainLabel()->text(),
                std::string("Looks like you only have ") + c.number
                    + " GB left on this device. Try freeing some disk space before taking pictures");
            // All cases share one screen, so each alert is taken away before the next round;
            // otherwise the count of one would no longer hold.
            alerts[0]->removeFromSuperview();
        }
    }
}

TEST_F(BaseScreenTest, RecoveryReportsWhatItFound)
{
    auto screen = showScreen();
    struct Case {
        int found;
        const char* message;
    };
    const Case cases[] = {
        { 3,
            "We found 3 files. We will try and put them in the original folders, but if not you'll find them in a "
            "folder marked RECOVERED." },
        { 0, "We found no missing files." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        BaseScreenServices::shared().recoverAllFiles = [&] { return c.found; };
        bool completed = false;
        screen->recoverLostImages([&] { completed = true; });
        // The spinner is checked before the clock moves. The callback and the alert are looked for
        // only after 0.2 s, by which time the spinner has to be gone again.
        ASSERT_TRUE(screen->spinner());
        EXPECT_EQ(screen->spinner()->titleLabel()->text(), "Updating library. Please be patient.");
        advance(0.2);
        EXPECT_TRUE(completed);
        EXPECT_FALSE(screen->spinner());
        auto alerts = subviewsOf<AlertView>(*screen->view());
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->headerLabel()->text(), "Missing Files");
        EXPECT_EQ(alerts[0]->mainLabel()->text(), c.message);
        alerts[0]->removeFromSuperview();
    }
}

TEST_F(BaseScreenTest, AnImportedLookFileIsNamedAndStored)
{
    auto screen = showScreen();
    // The lambda below captures this variable by reference, so assigning a new path decides what
    // the next checkImportedFile() call finds.
    std::optional<std::filesystem::path> pending;
    std::vector<std::string> stored;
    auto& services = BaseScreenServices::shared();
    services.curvesLoaded = [&] { return pending; };
    // Stands in for the store: it records each request and reports failure for one particular
    // name, so the test can bring about both outcomes through the text it types.
    services.new3dCubeFilter = [&](const std::filesystem::path& file, const std::string& name) {
        stored.push_back("cube " + file.filename().string() + " " + name);
        return name != "Unstorable";
    };
    // Only a file with the stem Night has a title. Broken.cube gets an empty string, which covers
    // the prompt that has nothing to suggest.
    services.cubeFileTitle = [](const std::filesystem::path& file) {
        return file.stem() == "Night" ? std::string("Night Exterior") : std::string();
    };
    // Unlike the cube service this one returns nothing, so a curves import has no failure result
    // to pass on. The different prefix in the record tells which of the two services was called.
    services.newCurves = [&](const std::filesystem::path& file, const std::string& name) {
        stored.push_back("curves " + file.filename().string() + " " + name);
    };

    screen->checkImportedFile();
    EXPECT_TRUE(subviewsOf<AlertViewWithTextInput>(*screen->view()).empty()) << "nothing pending";

    pending = "/tmp/look.saf";
    screen->checkImportedFile();
    EXPECT_TRUE(subviewsOf<AlertViewWithTextInput>(*screen->view()).empty()) << "a saf file gets no prompt";

    // The upper-case extension checks that the file type is recognised whatever its case.
    pending = "/tmp/Night.CUBE";
    screen->checkImportedFile();
    auto prompts = subviewsOf<AlertViewWithTextInput>(*screen->view());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]->headerLabel()->text(), "FILTER NAME") << "the dialog asks for a name, not the extension";
    EXPECT_EQ(prompts[0]->inputLabel()->text(), "Night Exterior") << "the table's own title is offered";
    prompts[0]->inputLabel()->setText("");
    // The prompt gets a second to settle before its button is tapped.
    advance(1.0);
    tapView(*prompts[0]->buttons()[0]);
    EXPECT_TRUE(stored.empty()) << "an empty name is refused";
    // The same prompt is used again, so refusing the empty name must leave it open with its button
    // still working.
    prompts[0]->inputLabel()->setText("Night");
    advance(0.6);
    tapView(*prompts[0]->buttons()[0]);
    // Comparing the whole list, and not just its last entry, also proves that the refused tap
    // stored nothing.
    EXPECT_EQ(stored, std::vector<std::string> { "cube Night.CUBE Night" });
    advance(0.5);
    auto told = subviewsOf<AlertView>(*screen->view());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back()->headerLabel()->text(), "LOOK ADDED") << "the new look is confirmed";
    EXPECT_NE(told.back()->mainLabel()->text().find("Night"), std::string::npos);

    // A look the store could not keep is said so.
    pending = "/tmp/Broken.cube";
    screen->checkImportedFile();
    // The list is fetched again because the earlier one still holds the first prompt; back() then
    // gives the one added most recently.
    prompts = subviewsOf<AlertViewWithTextInput>(*screen->view());
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back()->inputLabel()->text(), "") << "a table without a title offers no name";
    prompts.back()->inputLabel()->setText("Unstorable");
    advance(1.0);
    tapView(*prompts.back()->buttons()[0]);
    advance(0.5);
    told = subviewsOf<AlertView>(*screen->view());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back()->headerLabel()->text(), "LOOK NOT IMPORTED");

    pending = "/tmp/Warm.acv";
    screen->checkImportedFile();
    prompts = subviewsOf<AlertViewWithTextInput>(*screen->view());
    // A count of one shows that the prompts of the earlier imports have left the screen by now.
    ASSERT_EQ(prompts.size(), 1u);
    prompts[0]->inputLabel()->setText("Warm");
    advance(1.0);
    tapView(*prompts[0]->buttons()[0]);
    EXPECT_EQ(stored.back(), "curves Warm.acv Warm");

    // A table that cannot become a look is refused with the reason, and no name is asked for it.
    services.cubeFileProblem = [](const std::filesystem::path&) -> std::optional<std::string> {
        // A size of 2 calls for 2 × 2 × 2 = 8 colours, hence the 7 of 8. The stub reports a
        // problem for every path, so it is installed only after the imports that are meant to
        // succeed.
        return "The table holds 7 of the 8 colours its size of 2 calls for.";
    };
    advance(1.0);
    // The count is compared before and after, so the check doesn't depend on whether an earlier
    // prompt is still on the screen.
    auto before = subviewsOf<AlertViewWithTextInput>(*screen->view()).size();
    pending = "/tmp/Short.cube";
    screen->checkImportedFile();
    advance(0.5);
    EXPECT_EQ(subviewsOf<AlertViewWithTextInput>(*screen->view()).size(), before) << "no name is asked";
    auto refusals = subviewsOf<AlertView>(*screen->view());
    ASSERT_FALSE(refusals.empty());
    EXPECT_EQ(refusals.back()->headerLabel()->text(), "LOOK NOT IMPORTED");
    // The message has to name the file as well as the reason, so the user can tell which import
    // was refused.
    EXPECT_NE(refusals.back()->mainLabel()->text().find("Short.cube"), std::string::npos);
    EXPECT_NE(refusals.back()->mainLabel()->text().find("7 of the 8"), std::string::npos);
    services.cubeFileProblem = {};
}

TEST_F(BaseScreenTest, WithoutTheSunAppOnlyItsPopUpShows)
{
    auto screen = showScreen();
    std::shared_ptr<ui::View> popUp;
    int links = 0;
    // The assignment inside the return keeps a pointer for the test and hands the same view to the
    // screen, so the superview check below is about the very view that was made.
    BaseScreenServices::shared().makeBriselPopUp = [&](gfx::Rect frame) { return popUp = ui::View::create(frame); };
    BaseScreenServices::shared().briselLink = [&](std::optional<double>, double, double) {
        ++links;
        return std::string("briselPro://?location=1,2");
    };
    screen->openInBriselPro(pf::Date::fromSecondsSince1970(1.7e9), 51.5, -0.1);
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->superview(), screen->view());
    EXPECT_EQ(popUp->frame(), screen->view()->frame());
    // The link service counts its calls, and zero shows that no link is built when only the pop-up
    // is shown.
    EXPECT_EQ(links, 0);
}

TEST_F(BaseScreenTest, LinksToFilesInTheTemporaryFolder)
{
    test::TempHome home;
    auto screen = showScreen();
    auto folder = home.path();
    auto source = folder / "source.txt";
    ASSERT_FALSE(pf::writeFileAtomically(source, std::string_view("new")).isError());

    auto link = screen->createLinkToFile(source, "shared.txt");
    ASSERT_TRUE(link);
    EXPECT_EQ(pf::readTextFile(*link).value(), "new");
    // The second call uses the same name, so it can succeed only if the link already there doesn't
    // get in the way.
    EXPECT_TRUE(screen->createLinkToFile(source, "shared.txt")) << "an earlier link is replaced";
    EXPECT_FALSE(screen->createLinkToFile(source, "../escape.txt")) << "a name cannot leave the temporary folder";
    // A source that doesn't exist gives an empty result and not a link that leads nowhere.
    EXPECT_FALSE(screen->createLinkToFile(folder / "missing.txt", "other.txt"));
    (void)pf::removeItem(*link);
}

TEST_F(BaseScreenTest, Screenshot)
{
    auto screen = showScreen();
    auto bar = TopMenuBar::create("CAMERA SETTINGS");
    screen->view()->addSubview(bar);
    bar->addHelpButton();
    auto bottom = BottomMenu::create("SAVE");
    bottom->addButton("ADD COLOUR");
    // The menu's lower edge is set to 375, the height of this phone's screen in landscape.
    setBottomY(*bottom, 375);
    screen->view()->addSubview(bottom);
    auto holderLabel = StandardLabel::create(gfx::Rect(0, 0, 400, 30), 15, "Screen content");
    screen->everythingHolder()->addSubview(holderLabel);
    centerInSuperView(*holderLabel);
    auto spinner = Spinner::create(gfx::Rect(0, 0, 260, 220), "Updating library. Please be patient.");
    screen->view()->addSubview(spinner);
    // At 260 points wide the spinner reaches from x = 390 to 650. That keeps it inside the
    // 667-point screen and to the right of the middle, where the label is centred.
    spinner->setCenter({ 520, 200 });
    advance(1.2);
    saveScreenshot("base-screen");
    for (const char* text :
        { "CAMERA SETTINGS", "SAVE", "ADD COLOUR", "Screen content", "Updating library. Please be patient." })
        EXPECT_TRUE(test::showsText(*window, text)) << text;
}

}

namespace orv {
namespace {

TEST_F(BaseScreenTest, ASharedFileSaysWhereItWent)
{
    test::TempHome home;
    auto folder = home.path() / "Chosen";
    std::filesystem::create_directories(folder);
    auto file = home.path() / "Storyboard.pdf";
    ASSERT_FALSE(pf::writeFileAtomically(file, std::string_view("%PDF-1.4")).isError());
    ui::FileChooser::setBackend(
        [folder](const ui::FileChooserRequest&, ui::FileChooser::Completion done) { done(folder); });
    std::vector<MessageAlert> shown;
    // The presenter writes into a local list and is set for the whole process. It is therefore
    // cleared, like the chooser, before the assertions, so neither outlasts the test even if one
    // of them ends it early.
    setMessageAlertPresenter([&](const MessageAlert& alert) { shown.push_back(alert); });
    auto screen = showScreen();
    screen->exportPDF(file);
    advance(3);
    ui::FileChooser::setBackend({});
    setMessageAlertPresenter({});
    // The file must really be in the chosen folder; the message alone would not prove that it was
    // saved.
    EXPECT_TRUE(pf::fileExists(folder / "Storyboard.pdf"));
    ASSERT_EQ(shown.size(), 1u) << "the user is told";
    EXPECT_EQ(shown[0].title, "EXPORTED");
    EXPECT_EQ(shown[0].message, "Saved in " + folder.string() + ":\nStoryboard.pdf");
}

}
}
