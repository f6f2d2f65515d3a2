// The frame-line editor: a new set-up stored at once, the screen's layout over the live picture, renaming, the line
// colour, the help pages, and opening from the frame-line list.

#include "tests/app/viewfinder/FrameLineEditorFixture.h"
#include "tests/app/viewfinder/OverlayFixture.h"

#include "app/controls/ColorpaletteButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/help/HelpOverlay.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewfinder/BasicFrameLines.h"
#include "app/viewfinder/FramelinesHolder.h"
#include "app/viewfinder/OverlaysViewController.h"
#include "app/viewkit/PaddingLabel.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ImageView.h"

using namespace orv;
using Type = NewFramelinesViewController::ButtonType;

namespace {

struct FrameLineEditorTest : test::FrameLineEditorFixture { };

TEST_F(FrameLineEditorTest, ANewSetUpIsStoredSwitchedOnTheMomentTheEditorIsMade)
{
    // Counts are compared with the one taken before, so the test does not depend on what the store
    // already holds.
    size_t before = user->returnAllFramelineMarkings().size();
    // Called without a record, the editor has to make its own, and it does so without waiting for
    // an edit.
    open();
    EXPECT_EQ(user->returnAllFramelineMarkings().size(), before + 1);
    EXPECT_FALSE(record().hasChanges()) << "saved, not only inserted";
    EXPECT_TRUE(record().currentMarkings());
    EXPECT_DOUBLE_EQ(record().aspectRatio(), 1.78);
    EXPECT_DOUBLE_EQ(record().scaling(), 1);
    // A set-up without a name shows its ratio and scaling in the title bar; once it has a name,
    // the name is shown instead.
    EXPECT_EQ(editor->topMenu()->headerLabel()->text(), "Aspect Ratio: 1.78:1 / Image Scaling: 100%");
    EXPECT_EQ(editor->aspectButton()->title(), "1.78");

    // Going straight back keeps it.
    navigation->popViewController(false);
    advance(1);
    EXPECT_EQ(user->returnAllFramelineMarkings().size(), before + 1);
}

TEST_F(FrameLineEditorTest, AStoredSetUpIsEditedInPlaceWithoutACopy)
{
    auto scope = stored("Scope");
    // Counted after stored() has saved its record, so that any increase could only come from the
    // editor.
    size_t before = user->returnAllFramelineMarkings().size();
    open(scope);
    // The same object is expected, not an equal one, so edits go straight into the record that was
    // passed in.
    EXPECT_EQ(editor->markings(), scope);
    EXPECT_EQ(user->returnAllFramelineMarkings().size(), before);
    // stored() switched this record off, whereas a set-up the editor makes itself starts switched
    // on.
    EXPECT_FALSE(scope->currentMarkings()) << "the editor never switches a set-up on or off";
    EXPECT_EQ(editor->topMenu()->headerLabel()->text(), "Scope");
}

TEST_F(FrameLineEditorTest, ThePictureFitsTheBandBetweenTheBarsAtTheFormatsShape)
{
    settings.aspect = 1.78;
    open();
    // The picture takes the full height of 288 and is 1.78 * 288 = 512.64 wide, which leaves (667
    // - 512.64) / 2 = 77.18 on each side. From y 37 it reaches down to 325, where the bottom bar
    // begins.
    test::expectRect(editor->previewView()->frame(), { 77.18, 37, 512.64, 288 });
    EXPECT_EQ(editor->frameLinesHolder()->frame(), editor->previewView()->frame());

    struct Case {
        std::optional<double> ratio;
        gfx::Rect rect;
        const char* why;
    };
    // The band is 667 by 288, a shape of about 2.316, and a format on either side of that is
    // limited by the other dimension. At 2.39 the height becomes 667 / 2.39 = 279.08, and the
    // picture stays at the top of the band instead of being centred in it.
    const Case cases[] = {
        { 1.78, { 77.18, 0, 512.64, 288 }, "narrower than the band: full height, centred across" },
        { 2.39, { 0, 0, 667, 279.08 }, "wider: full width" },
        { 667.0 / 288, { 0, 0, 667, 288 }, "exactly the band's shape fills it" },
        { std::nullopt, { 0, 0, 667, 288 }, "no format: the whole band" },
        { 0.0, { 0, 0, 667, 288 }, "a format of no width: the whole band" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The format changes while the editor is open, and the next frameGivenHeight() call has to
        // use the new one.
        settings.aspect = c.ratio;
        test::expectRect(editor->frameGivenHeight(288), c.rect);
    }
}

TEST_F(FrameLineEditorTest, TheBarHoldsFiveButtonsFromTheLeftAndThreeFromTheRight)
{
    open();
    struct Case {
        Type type;
        double x;
    };
    // 20 points apart on this screen (10 only where the usable height is exactly 320).
    const Case cases[] = {
        { Type::aspectRatio, 20 },
        { Type::scale, 85 },
        { Type::frameLines, 150 },
        { Type::shading, 215 },
        { Type::move, 280 },
        { Type::lineStyle, 472 },
        { Type::lineThickness, 537 },
        { Type::cross, 602 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto& button = *editor->button(c.type);
        // A 45-point button and a 20-point gap give the step of 65. The right-hand group is
        // measured from the other end: the last button ends at 602 + 45 = 647, 20 points before
        // the edge.
        EXPECT_EQ(button.frame(), gfx::Rect(c.x, 10, 45, 30));
        EXPECT_EQ(button.superview().get(), editor->bottomMenu().get());
    }
    // The palette is only 30 points wide and ends at 452, again 20 points before the line style
    // button at 472.
    EXPECT_EQ(editor->palette()->frame(), gfx::Rect(422, 10, 30, 30));
    EXPECT_EQ(editor->bottomMenu()->frame(), gfx::Rect(0, 325, 667, 50));
}

struct FrameLineEditorOnASmallPhone : test::FrameLineEditorFixture {
    FrameLineEditorOnASmallPhone()
        : FrameLineEditorFixture("iPhone8,4")
    {
    }
};

TEST_F(FrameLineEditorOnASmallPhone, AUsableHeightOf320SetsTheButtonsTenPointsApart)
{
    open();
    // With gaps of 10 the second button is at 20 + 45 + 10 = 75 and the fifth at 20 + 4 * 55 =
    // 240.
    EXPECT_DOUBLE_EQ(x(*editor->scaleButton()), 75);
    EXPECT_DOUBLE_EQ(x(*editor->moveButton()), 240);
    EXPECT_DOUBLE_EQ(rightX(*editor->crossButton()), 548) << "always 20 from the bar's right end";
    // The next button in from the right ends one button and one gap earlier: 548 - 45 - 10 = 493.
    EXPECT_DOUBLE_EQ(rightX(*editor->lineThicknessButton()), 493);
}

struct FrameLineEditorInTheSimulator : test::FrameLineEditorFixture {
    FrameLineEditorInTheSimulator()
        : FrameLineEditorFixture("simulator-iPhone15,2")
    {
    }
};

TEST_F(FrameLineEditorInTheSimulator, AStillPictureStandsInAndTheCameraIsNeverStarted)
{
    open();
    // The camera would start half a second after the screen appears, so the test waits well past
    // that before it looks.
    advance(1);
    loop.runUntilIdle();
    auto& camera = editor->previewView()->videoCamera();
    // It is enough that nothing runs: there may be no session at all, and then it must not be
    // asked.
    EXPECT_FALSE(camera->captureSession() && camera->captureSession()->isRunning());
    bool still = false;
    for (const auto& view : editor->previewView()->subviews())
        still = still || std::dynamic_pointer_cast<ui::ImageView>(view) != nullptr;
    EXPECT_TRUE(still);
}

TEST_F(FrameLineEditorTest, RenamingRefusesAnEmptyTitleAndSavesAnyOther)
{
    open();
    tapView(*editor->topMenu()->headerLabel());
    advance(1);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->headerLabel()->text(), "EDIT TITLE");

    enter("");
    // enter() presses the alert's first button, so this is a real attempt to save an empty name.
    EXPECT_TRUE(alert()) << "an empty title shakes the alert and keeps it open";
    EXPECT_EQ(record().name(), "");

    // The refused alert is still open, and the second name goes into it.
    enter("Scope");
    EXPECT_FALSE(alert());
    EXPECT_EQ(record().name(), "Scope");
    EXPECT_FALSE(record().hasChanges());
    EXPECT_EQ(editor->topMenu()->headerLabel()->text(), "Scope");

    tapView(*editor->topMenu()->headerLabel());
    advance(1);
    // The text is set directly here, because enter() would press the saving button and not
    // "CANCEL".
    alert()->inputLabel()->setText("Other");
    alert()->cancelButton()->didTouchUpInside()();
    advance(1);
    EXPECT_EQ(record().name(), "Scope") << "\"CANCEL\" changes nothing";
}

TEST_F(FrameLineEditorTest, ThePickedColourBecomesTheLineColourAndKeepsTheName)
{
    std::optional<gfx::Color> startedAt;
    std::function<void(const gfx::Color&)> picked;
    // The maker is shared by all editors, and TearDown() puts an empty one back. It keeps the
    // starting colour and the callback, so the test can play the colour screen's part and pick a
    // colour itself.
    NewFramelinesViewController::setColorPickerMaker(
        [&](gfx::Color start, std::function<void(const gfx::Color&)> closure) {
            startedAt = start;
            picked = std::move(closure);
            return ui::ViewController::create();
        });
    open();
    // The lines get a colour of their own first, otherwise the check of the starting colour could
    // not tell it from theirs.
    record().setLineColor(gfx::Color::fromHex(0x00ff00));
    tapView(*editor->topMenu()->headerLabel());
    advance(1);
    // The name is given before the colour is picked, so that a pick which overwrote it would show.
    enter("Green screen");

    tapView(*editor->palette());
    advance(1);
    // Calling an empty std::function throws, so the test stops here if the palette never asked for
    // a colour screen.
    ASSERT_TRUE(picked);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the colour screen is pushed";
    EXPECT_EQ(hexString(*startedAt), hexString(appColor())) << "it starts at the accent colour, not the lines'";

    picked(gfx::Color::fromHex(0xff0000));
    EXPECT_EQ(record().lineHex(), hexString(gfx::Color::fromHex(0xff0000)));
    EXPECT_FALSE(record().hasChanges());
    EXPECT_EQ(record().name(), "Green screen");
    // The drawn lines must match the record as well: storing the colour without redrawing would
    // fail only here.
    EXPECT_EQ(hexString(*editor->frameLinesHolder()->frameLines()->linesColor()), record().lineHex());
}

TEST_F(FrameLineEditorTest, WithoutAColourScreenThePaletteOnlySaysSo)
{
    open();
    std::string before = record().lineHex();
    // No maker is installed in this test, so the tap has no screen to push: the editor stays alone
    // in the navigation stack.
    tapView(*editor->palette());
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(record().lineHex(), before);
}

TEST_F(FrameLineEditorTest, HelpLabelsTheTitleFirstAndThenTheNineButtonsInItsOwnOrder)
{
    open();
    editor->showHelp();
    std::shared_ptr<HelpOverlay> overlay;
    for (const auto& view : editor->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<HelpOverlay>(view))
            overlay = found;
    ASSERT_TRUE(overlay);
    // Later subviews are drawn over earlier ones, so the last place in the list is the topmost.
    EXPECT_EQ(editor->view()->subviews().back(), overlay) << "above everything, the title bar included";
    EXPECT_EQ(overlay->frame(), editor->everythingHolder()->frame());

    const auto& pages = *overlay->helpSections();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].helpOrientation, HelpSection::HelpOrientation::top);
    ASSERT_EQ(pages[0].helpItems.size(), 1u);
    EXPECT_EQ(pages[0].helpItems[0].label->text(), "Edit title");
    EXPECT_EQ(pages[0].helpItems[0].originalButton, editor->topMenu()->headerLabel());

    EXPECT_EQ(pages[1].helpOrientation, HelpSection::HelpOrientation::bottom);
    // The texts follow the bar from left to right, with the palette between the frame offset and
    // the line style.
    const std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> expected {
        { "Change aspect ratio.", editor->aspectButton() },
        { "Change scaling.", editor->scaleButton() },
        { "Change frame style.", editor->frameLineButton() },
        { "Change shading.", editor->shadingButton() },
        { "Frame offset.", editor->moveButton() },
        { "Change line color", editor->palette() },
        { "Change line style", editor->lineStyleButton() },
        { "Change line width.", editor->lineThicknessButton() },
        { "Add center marker.", editor->crossButton() },
    };
    ASSERT_EQ(pages[1].helpItems.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pages[1].helpItems[i].label->text(), expected[i].first);
        // Each help item must point at the very view it explains, not at one that looks the same.
        EXPECT_EQ(pages[1].helpItems[i].originalButton, expected[i].second);
    }
}

TEST_F(FrameLineEditorTest, TheCameraRunsFromHalfASecondAfterAppearingUntilTheScreenLeaves)
{
    open();
    auto& camera = editor->previewView()->videoCamera();
    // The session starts on the camera's own threads, so the test pumps the loop until it runs
    // instead of waiting a fixed time.
    ASSERT_TRUE(
        test::pumpUntil(loop, [&] { return camera->captureSession() && camera->captureSession()->isRunning(); }));

    // Any screen pushed on top makes the editor disappear, which has to stop the camera although
    // the editor itself lives on.
    navigation->pushViewController(ui::ViewController::create(), false);
    advance(0.1);
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !camera->captureSession()->isRunning(); }));

    // Back and away again within half a second: the start that was due is dropped.
    navigation->popViewController(false);
    // The editor is visible again for only 0.2 of the 0.5 seconds, so its start is still waiting
    // when it is covered.
    advance(0.2);
    navigation->pushViewController(ui::ViewController::create(), false);
    // This goes past the moment at which the start was due, and only then does a session that is
    // not running prove that it was dropped.
    advance(1);
    loop.runUntilIdle();
    EXPECT_FALSE(camera->captureSession()->isRunning());
}

TEST_F(FrameLineEditorTest, TheListsAddButtonOpensTheInstalledEditor)
{
    // The list gets its editor through a maker that install() provides, so this comes before the
    // tap on the add button.
    NewFramelinesViewController::install();
    auto list = OverlaysViewController::create();
    // open() would make the editor the root, so the navigation is built by hand here with the list
    // at the bottom.
    navigation = ui::NavigationController::create(list);
    window->setRootViewController(navigation);
    advance(1);
    size_t before = user->returnAllFramelineMarkings().size();
    std::static_pointer_cast<StandardButton>(list->addButton())->didTouchUpInside()();
    advance(1);
    // Keeping the editor in the fixture's field lets TearDown() stop its camera before the run
    // loop goes.
    editor = std::dynamic_pointer_cast<NewFramelinesViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(user->returnAllFramelineMarkings().size(), before + 1);
    // TearDown() clears only the colour picker's maker, so the one installed for the list is
    // removed here.
    OverlaysViewController::setEditorMaker({});
}

}
