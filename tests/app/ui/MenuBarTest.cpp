// The title and bottom bars: the title's fade-in, the looks by device, the buttons' delegate calls and the restyles.

#include "tests/app/ui/ScreensFixture.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/ui/BottomMenu.h"
#include "app/ui/TopMenuBar.h"
#include "app/ui/VerticalDivider.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ControlEvents.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Stands in as delegate for both kinds of bar and logs into a single list, so a test checks the
// order of calls as well as which ones came.
struct Recorder : TopBarProtocol, BottomBarProtocol {
    std::vector<std::string> calls;
    void backWasTouched() override { calls.push_back("back"); }
    void showHelp() override { calls.push_back("help"); }
    void doneWasTouched() override { calls.push_back("done"); }
};

struct MenuBarTest : test::ScreensFixture {
    explicit MenuBarTest(const char* model = "iPhone8,1")
        : test::ScreensFixture(model)
    {
    }
    // Gives back a bar that is already in the window and reports to the recorder, ready to be
    // tapped.
    std::shared_ptr<TopMenuBar> showBar(const std::string& title)
    {
        auto bar = TopMenuBar::create(title);
        root->addSubview(bar);
        bar->delegate = recorder;
        return bar;
    }
    // The fixture owns the recorder for the whole test, so a bar's delegate stays valid while the
    // bar is tapped.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

struct NotchedMenuBarTest : MenuBarTest {
    NotchedMenuBarTest()
        : MenuBarTest("iPhone14,7")
    {
    }
};

// The title is centred in the bar, at 667 / 2 and 37 / 2. The fade is read from presentedAlpha,
// the opacity on screen at that moment: still 0 at 0.45 s, and complete by 0.95 s.
TEST_F(MenuBarTest, TheTitleFadesInHalfASecondAfterSetUp)
{
    auto bar = showBar("LOOKS");
    EXPECT_EQ(bar->frame(), gfx::Rect(0, 0, 667, 37));
    EXPECT_EQ(bar->backgroundColor(), darkerGrayBack());
    EXPECT_EQ(bar->shadow().radius, 3) << "a screen without a notch gets the shadow";
    EXPECT_EQ(bar->shadow().opacity, 0.5);
    EXPECT_EQ(bar->headerLabel()->alpha(), 0);
    EXPECT_EQ(bar->headerLabel()->center(), gfx::Point(333.5, 18.5));
    EXPECT_EQ(x(*bar->button()), 10);
    advance(0.45);
    EXPECT_EQ(bar->headerLabel()->presentedAlpha(), 0);
    advance(0.5);
    EXPECT_EQ(bar->headerLabel()->presentedAlpha(), 1);
}

// Compared with the default device, the button's left margin grows from 10 to 50 and the shadow is
// gone.
TEST_F(NotchedMenuBarTest, ANotchedScreenHasNoShadowAndAWiderMargin)
{
    auto bar = showBar("LOOKS");
    EXPECT_EQ(bar->shadow().opacity, 0);
    EXPECT_EQ(x(*bar->button()), 50);
}

TEST_F(MenuBarTest, ButtonsCallTheDelegate)
{
    auto bar = showBar("FRAME LINES");
    bar->addHelpButton();
    advance(1.0);
    EXPECT_FALSE(bar->button()->isHidden()) << "the help button leaves the arrow";
    tapView(*bar->button());
    advance(0.6);
    tapView(*bar->helpButton());
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "back", "help" }));
    EXPECT_NEAR(rightX(*bar->helpButton()), 667, 1e-6);

    auto closing = showBar("GLOBE");
    closing->addCloseButton();
    advance(1.0);
    EXPECT_TRUE(closing->button()->isHidden());
    // Emptied so that the second check sees the closing bar's call alone; both bars share the
    // recorder.
    recorder->calls.clear();
    // The close button is reached as the last subview added. It hides the arrow but reports the
    // same "back" call, so a delegate can't tell the two apart.
    auto close = closing->subviews().back();
    EXPECT_NEAR(close->frame().maxX(), 667, 1e-6);
    EXPECT_NEAR(close->center().y, 18.5, 1e-6);
    tapView(*close);
    EXPECT_EQ(recorder->calls, std::vector<std::string> { "back" });
}

// TopBarProtocol can be instantiated by itself, so its methods have default bodies and a delegate
// may override just those it needs. The bar must not act in the delegate's place: the root's
// subview count and the bar's superview are the evidence.
TEST_F(MenuBarTest, ADelegateThatTakesNothingHearsNothing)
{
    auto silent = std::make_shared<TopBarProtocol>();
    auto bar = TopMenuBar::create("LOOKS");
    root->addSubview(bar);
    bar->delegate = silent;
    bar->addHelpButton();
    advance(1.0);
    auto shown = root->subviews().size();
    tapView(*bar->button());
    tapView(*bar->helpButton());
    advance(0.6);
    EXPECT_EQ(root->subviews().size(), shown) << "nothing opens over the screen";
    EXPECT_EQ(bar->superview().get(), root.get()) << "and the bar stays";
    EXPECT_FALSE(bar->isHidden());
    // Repeats the tap with no delegate at all, which must be as harmless as one that ignores the
    // call.
    bar->delegate.reset();
    advance(0.6);
    tapView(*bar->button());
    advance(0.6);
    EXPECT_EQ(root->subviews().size(), shown) << "without a delegate the close button does nothing either";
    EXPECT_EQ(bar->superview().get(), root.get());
}

TEST_F(MenuBarTest, Restyles)
{
    auto bar = TopMenuBar::create(gfx::Rect(0, 0, 800, 37));
    // A bar created from a frame gets its title in this separate step, unlike one created from a
    // title.
    bar->setUp("PALETTE");
    // Gives the button a known width, so the title's new position can be checked with fixed
    // numbers. The title then runs from 65 to 65 + 675 = 740, leaving 60 free in a bar 800 wide.
    setWidth(*bar->button(), 35);
    bar->shiftHeaderleft();
    EXPECT_EQ(x(*bar->headerLabel()), 65);
    EXPECT_EQ(width(*bar->headerLabel()), 675);
    EXPECT_EQ(bar->headerLabel()->textAlignment(), gfx::TextAlignment::left);
    EXPECT_EQ(bar->headerLabel()->textColor(), offWhite());

    bar->switchToBlue();
    EXPECT_EQ(bar->button()->colorToUse(), brightBlue());
    bar->changeColor(gfx::Color::pureRed());
    EXPECT_EQ(bar->headerLabel()->textColor(), gfx::Color::pureRed());
    bar->editableTop();
    EXPECT_TRUE(bar->headerLabel()->isUserInteractionEnabled());
    EXPECT_EQ(height(*bar->headerLabel()), 30);
    // Half the height of 30, which gives the editable title fully round ends.
    EXPECT_EQ(bar->headerLabel()->cornerRadius(), 15);
}

TEST_F(MenuBarTest, TheBottomBarsButtonReportsToItsDelegate)
{
    auto bottom = BottomMenu::create("SAVE");
    root->addSubview(bottom);
    bottom->bottomBarProtocol = recorder;
    ASSERT_TRUE(bottom->doneButton());
    // The label object exists but is in no view; the text shown is the button's.
    EXPECT_FALSE(bottom->headerLabel()->superview()) << "the title never shows";
    EXPECT_EQ(centerX(*bottom->doneButton()), 333.5);
    EXPECT_EQ(bottom->doneButton()->titleColor(ui::controlStateNormal), appColor());
    EXPECT_EQ(bottom->doneButton()->titleColor(ui::controlStateHighlighted), dirtyOrange());
    // Dividers are counted by type, so the other subviews and their order don't matter.
    int dividers = 0;
    for (auto& child : bottom->subviews())
        dividers += std::dynamic_pointer_cast<VerticalDivider>(child) ? 1 : 0;
    EXPECT_EQ(dividers, 2);
    tapView(*bottom->doneButton());
    EXPECT_EQ(recorder->calls, std::vector<std::string> { "done" });

    bottom->addButton("ADD COLOUR");
    EXPECT_EQ(x(*bottom->addButton()), 10);

    auto empty = BottomMenu::create("");
    EXPECT_FALSE(empty->doneButton());
    EXPECT_TRUE(empty->subviews().empty());
}

}
