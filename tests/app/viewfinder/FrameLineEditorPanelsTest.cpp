// The frame-line editor's option panels: every choice saved at once and drawn, the rows of controls, the typed
// ratio and scale, the scale slider, and moving the frame.

#include "tests/app/viewfinder/FrameLineEditorFixture.h"
#include "tests/app/viewfinder/OverlayFixture.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewfinder/BasicFrameLines.h"
#include "app/viewfinder/CenterCross.h"
#include "app/viewfinder/FramelinesHolder.h"
#include "app/viewfinder/ScaleSlider.h"
#include "app/viewfinder/ShadedCutOut.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ValueTrackingSlider.h"

#include <functional>

using namespace orv;
using Type = NewFramelinesViewController::ButtonType;
using Markings = FramelineMarkings;

namespace {

struct FrameLineEditorPanelsTest : test::FrameLineEditorFixture {
    FramelinesHolder& holder() { return *editor->frameLinesHolder(); }
    // slider() is null until a first panel has been opened, so that is tested before asking
    // whether the panel still has a superview.
    bool panelOpen() { return editor->slider() && editor->slider()->superview(); }
};

TEST_F(FrameLineEditorPanelsTest, EachChoiceIsSavedAtOnceRedrawnAndLeavesThePanelOpen)
{
    struct Case {
        Type type;
        const char* title;
        // A zero-based index into barControls(), which keeps only the controls of the grey bar in
        // the order they were added.
        int control;
        // The lambdas capture nothing and get the running test as an argument, so the table can be
        // built before any editor is open.
        std::function<void(FrameLineEditorPanelsTest&)> check;
        const char* why;
    };
    const Case cases[] = {
        { Type::aspectRatio, "ASPECT RATIO", 4,
            [](FrameLineEditorPanelsTest& t) {
                // The frame checked below works out as 512 / 2 = 256 high, which leaves (288 -
                // 256) / 2 = 16 above it. The inset of one point on each side then gives y 17,
                // width 510 and height 254.
                EXPECT_DOUBLE_EQ(t.record().aspectRatio(), 2);
                EXPECT_EQ(t.editor->aspectButton()->title(), "2");
                EXPECT_EQ(t.editor->topMenu()->headerLabel()->text(), "Aspect Ratio: 2:1 / Image Scaling: 100%");
                // 2:1 in the 512 by 288 picture of a 16:9 format fills its width, inset by a point.
                test::expectRect(t.holder().frameLines()->frame(), { 1, 17, 510, 254 });
            },
            "\"2.0\"" },
        { Type::aspectRatio, "ASPECT RATIO", 3,
            [](FrameLineEditorPanelsTest& t) {
                EXPECT_DOUBLE_EQ(t.record().aspectRatio(), 1.85);
                EXPECT_EQ(t.editor->aspectButton()->title(), "1.85");
            },
            "\"1.85\"" },
        { Type::frameLines, "FRAMELINE SHAPE", 3,
            [](FrameLineEditorPanelsTest& t) {
                EXPECT_EQ(t.record().style(), Markings::Style::corners);
                EXPECT_EQ(t.holder().frameLines()->style(), Markings::Style::corners);
            },
            "corner brackets" },
        { Type::shading, "ASPECT RATIO SHADNG", 2,
            [](FrameLineEditorPanelsTest& t) {
                // The record keeps the shading as a named step, while the cut-out gets it as an
                // opacity, so 50% must arrive as 0.5.
                EXPECT_EQ(t.record().shading(), Markings::Shading::percent50);
                EXPECT_DOUBLE_EQ(t.holder().shadedCutOut()->opacity(), 0.5);
            },
            "50%" },
        { Type::lineThickness, "LINE THICKNESS", 4,
            [](FrameLineEditorPanelsTest& t) {
                EXPECT_EQ(t.record().lineWidth(), 5);
                EXPECT_DOUBLE_EQ(t.holder().frameLines()->lineWidth(), 5);
            },
            "the thickest line" },
        { Type::cross, "CENTER CROSS", 1,
            [](FrameLineEditorPanelsTest& t) {
                EXPECT_EQ(t.record().centerMarker(), Markings::CenterMarker::cross);
                EXPECT_EQ(t.holder().centerCross()->style(), Markings::CenterMarker::cross);
            },
            "the large cross" },
        { Type::cross, "CENTER CROSS", 7,
            [](FrameLineEditorPanelsTest& t) {
                // Controls 0 to 4 of this panel are the markers and 5 to 9 the thicknesses, so
                // control 7 is the third thickness, 3. It has its own field in the record, apart
                // from the frame lines' width.
                EXPECT_EQ(t.record().centerMarkerLineWidth(), 3);
                EXPECT_EQ(t.record().lineWidth(), 2) << "the frame lines keep their width";
            },
            "the marker's own thickness" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Opening without a record stores a new set-up with default values, so no row sees the
        // choices of an earlier one. The last row needs this: it expects a line width of 2 after
        // another row has chosen 5.
        open();
        auto panel = openPanel(c.type);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->titleLabel()->text(), c.title);
        // at() throws on an index past the last control, where plain indexing would read outside
        // the vector.
        tapAndSettle(barControls().at(size_t(c.control)));
        EXPECT_FALSE(record().hasChanges()) << "saved the moment it was chosen";
        c.check(*this);
        EXPECT_TRUE(panelOpen());
        // A choice leaves the panel up, so it is closed by hand, with time to leave the screen,
        // before the next row opens another.
        panel->removeMe();
        advance(1);
    }
}

TEST_F(FrameLineEditorPanelsTest, EachPanelsControlsStandInOneRowFromTheSafeMargin)
{
    struct Case {
        Type type;
        // The expected left edges, one for each control, so the length of the list also fixes how
        // many controls the panel has.
        std::vector<double> xs;
        const char* why;
    };
    // Ratios and markers stand 65 points apart, so the seventh ratio control is at 10 + 6 * 65 =
    // 400. In the cross panel the step from the last marker to the first thickness is 115 points,
    // and the thicknesses then follow every 60.
    const Case cases[] = {
        { Type::aspectRatio, { 10, 75, 140, 205, 270, 335, 400 }, "six ratios, then \"CUSTOM\"" },
        { Type::shading, { 10, 105, 200, 295, 390 }, "text buttons every 95 points" },
        { Type::cross, { 10, 75, 140, 205, 270, 385, 445, 505, 565, 625 }, "markers, a gap, thicknesses" },
        { Type::lineThickness, { 10, 70, 130, 190, 250 }, "thickness buttons every 60 points" },
    };
    // One editor serves all rows, because the test only reads positions and chooses nothing.
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto panel = openPanel(c.type);
        auto controls = barControls();
        // Both lists are indexed together below, so a different count has to end the test before
        // the loop.
        ASSERT_EQ(controls.size(), c.xs.size());
        for (size_t i = 0; i < controls.size(); ++i)
            EXPECT_DOUBLE_EQ(x(*controls[i]), c.xs[i]) << i;
        panel->removeMe();
        advance(1);
    }
    auto panel = openPanel(Type::shading);
    std::vector<std::string> titles;
    // The cast is unchecked and the title is dereferenced, so this relies on each control of the
    // shading bar being a StandardButton with a title.
    for (const auto& control : barControls())
        titles.push_back(*std::static_pointer_cast<StandardButton>(control)->title());
    EXPECT_EQ(titles, (std::vector<std::string> { "0%", "25%", "50%", "75%", "100%" }));
}

TEST_F(FrameLineEditorPanelsTest, TheLineStyleButtonSwitchesAtOnceWithoutAPanel)
{
    open();
    // A new set-up starts with solid lines, so the first tap gives dashed and the second goes back
    // to solid. tapAndSettle() waits after each tap, otherwise the second could fall into the
    // lockout of the first.
    tapAndSettle(editor->lineStyleButton());
    EXPECT_EQ(record().lineStyle(), Markings::LineStyle::dashed);
    EXPECT_EQ(holder().frameLines()->lineStyle(), Markings::LineStyle::dashed);
    EXPECT_FALSE(record().hasChanges());
    // This editor has not opened a panel yet, so the pointer is still null and not merely left
    // over from a closed one.
    EXPECT_FALSE(editor->slider()) << "no panel opens";
    tapAndSettle(editor->lineStyleButton());
    EXPECT_EQ(record().lineStyle(), Markings::LineStyle::solid);
}

TEST_F(FrameLineEditorPanelsTest, ATypedRatioIsOneNumberOrTwoSeparatedByAColon)
{
    struct Case {
        const char* text;
        // An empty optional means that the text is refused.
        std::optional<double> ratio;
        const char* why;
    };
    // The ends are trimmed before the number is read: " 4:3x" becomes "4:3" and gives 1.333, and
    // "-1" becomes "1", so a sign at the front cannot produce a negative ratio. Characters inside
    // stay and make the text unreadable, as in "2,35"; the scale entry, in contrast, takes a comma
    // as a point.
    const Case cases[] = {
        { "16:9", 16.0 / 9, "a ratio" },
        { "2.39:1", 2.39, "a ratio with decimals" },
        { "2.39", 2.39, "a decimal" },
        { " 4:3x", 4.0 / 3, "characters at the ends are dropped" },
        { "4:3:2", 4.0 / 3, "further pieces are ignored" },
        { "-1", 1.0, "the minus sign goes with the other end characters" },
        { "", std::nullopt, "empty" },
        { "abc", std::nullopt, "letters only" },
        { "0", std::nullopt, "zero" },
        { "4:0", std::nullopt, "a second number of zero" },
        { "16:", std::nullopt, "nothing after the colon" },
        { ":", std::nullopt, "a lone colon" },
        { "1.5.2", std::nullopt, "two points" },
        { "2,35", std::nullopt, "a comma inside does not read" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto ratio = NewFramelinesViewController::ratioFromText(c.text);
        // Both sides must agree on whether there is a ratio, because the comparison below
        // dereferences the expected one too.
        ASSERT_EQ(ratio.has_value(), c.ratio.has_value());
        if (ratio) {
            EXPECT_DOUBLE_EQ(*ratio, *c.ratio);
        }
    }
}

TEST_F(FrameLineEditorPanelsTest, TheCustomRatioIsUsedOrRefusedAndThePanelStaysOpen)
{
    open();
    openPanel(Type::aspectRatio);
    // "CUSTOM" is the last control of the bar, after the six fixed ratios.
    tapAndSettle(barControls().back());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->headerLabel()->text(), "CUSTOM RATIO");
    enter("4:0");
    EXPECT_TRUE(alert()) << "refused: the alert stays open";
    // The refused text leaves the new set-up's default ratio in place.
    EXPECT_DOUBLE_EQ(record().aspectRatio(), 1.78);
    // The alert from the refused entry is still up, so enter() finds it again and types over its
    // text.
    enter("16:9");
    EXPECT_FALSE(alert());
    // The ratio is stored in full, 1.777..., while the button shows it rounded to 1.78, the same
    // title as for the default. Only the record can tell the two apart.
    EXPECT_DOUBLE_EQ(record().aspectRatio(), 16.0 / 9);
    EXPECT_EQ(editor->aspectButton()->title(), "1.78");
    EXPECT_FALSE(record().hasChanges());
    EXPECT_TRUE(panelOpen());
}

TEST_F(FrameLineEditorPanelsTest, AScaleEntryBetweenTenAndAHundredPercentIsUsedAndClosesThePanel)
{
    struct Case {
        const char* text;
        std::optional<double> scaling;
        const char* why;
    };
    // Both limits are excluded: 10 and 100 themselves are refused. An accepted entry is stored as
    // a fraction, so "12,5" is read as 12.5 and becomes 0.125.
    const Case cases[] = {
        { "10", std::nullopt, "ten is too small" },
        { "100", std::nullopt, "a hundred is too large" },
        { "150", std::nullopt, "outside" },
        { "abc", std::nullopt, "letters" },
        { "12,5", 0.125, "a comma reads as a point" },
        { "50", 0.5, "half" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh editor for each row brings the scaling back to 1 and replaces the one whose
        // alert a refused entry left open.
        open();
        openPanel(Type::scale);
        // A plain pointer is enough, because the panel's bar owns the row and the pointer is not
        // used after the entry that may close the panel.
        ScaleSlider* row = nullptr;
        for (const auto& view : editor->slider()->greyHolder()->subviews())
            if (auto found = std::dynamic_pointer_cast<ScaleSlider>(view))
                row = found.get();
        ASSERT_TRUE(row);
        tapAndSettle(row->scaleButton());
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->headerLabel()->text(), "ADD SCALE");
        enter(c.text);
        if (c.scaling) {
            EXPECT_FALSE(alert());
            EXPECT_FALSE(panelOpen());
            EXPECT_NEAR(record().scaling(), *c.scaling, 1e-7);
            EXPECT_FALSE(record().hasChanges());
        } else {
            EXPECT_TRUE(alert());
            EXPECT_TRUE(panelOpen());
            // A refused entry changes neither the record nor the screen: alert and panel stay, and
            // the scaling is still the default.
            EXPECT_DOUBLE_EQ(record().scaling(), 1);
        }
    }
}

TEST_F(FrameLineEditorPanelsTest, SlidingTheScaleToItsLeftEndStoresNoScaling)
{
    open();
    openPanel(Type::scale);
    std::shared_ptr<ScaleSlider> row;
    for (const auto& view : editor->slider()->greyHolder()->subviews())
        if (auto found = std::dynamic_pointer_cast<ScaleSlider>(view))
            row = found;
    ASSERT_TRUE(row);
    // The row fills the 667-point screen less 10 points on each side, which leaves 647.
    EXPECT_EQ(row->frame(), gfx::Rect(10, 5, 647, 40));
    auto& bar = *row->slider();
    // A new set-up is scaled at 100%, so the thumb starts at the right end and the drag has the
    // whole bar to cross.
    EXPECT_FLOAT_EQ(bar.value(), 1);
    EXPECT_EQ(row->scaleButton()->text(), "100%");
    EXPECT_TRUE(bar.popUpView()->isHidden());

    // Converting to a null view gives window coordinates, the ones in which press(), move() and
    // lift() are given their points.
    gfx::Point thumb = bar.convertPointTo(bar.thumbRect(bar.value()).center(), nullptr);
    press(thumb);
    advance(0.1);
    // The finger goes 700 points to the left, further than the 647-point row is wide, so the value
    // must stop at the bar's minimum and not run past it.
    for (double dx = 0; dx >= -700; dx -= 50) {
        move({ thumb.x + dx, thumb.y });
        advance(0.05);
    }
    lift({ thumb.x - 700, thumb.y });
    advance(0.5);
    // The slider can store 0, although a typed 10 is already too small.
    EXPECT_DOUBLE_EQ(record().scaling(), 0);
    EXPECT_EQ(row->scaleButton()->text(), "0%");
    EXPECT_FALSE(record().hasChanges());
    EXPECT_TRUE(bar.popUpView()->isHidden()) << "the value shows on the button only";
}

struct PanelsWithANotch : test::FrameLineEditorFixture {
    PanelsWithANotch()
        : FrameLineEditorFixture("iPhone14,7")
    {
    }
};

TEST_F(PanelsWithANotch, RowsAndArrowsKeepFiftyPointsFromTheEdges)
{
    open();
    openPanel(Type::aspectRatio);
    auto controls = barControls();
    ASSERT_EQ(controls.size(), 7u);
    EXPECT_DOUBLE_EQ(x(*controls.front()), 50);
    // The spacing is the same as on the phone without a notch, only the margin differs: 50 + 6 *
    // 65 = 440.
    EXPECT_DOUBLE_EQ(x(*controls.back()), 440);
    editor->slider()->removeMe();
    advance(1);

    openPanel(Type::move);
    // These starting values fail the checks at the end if the loops find no matching button: 1e9
    // is not 50, and 0 is not the panel's width less 50.
    double leftmost = 1e9;
    double centerEnd = 0;
    // The arrows are direct subviews of the panel, while the text buttons sit in its grey bar, so
    // the two are searched for in different places.
    for (const auto& view : editor->slider()->subviews())
        if (std::dynamic_pointer_cast<SimpleMenuButton>(view))
            leftmost = std::min(leftmost, x(*view));
    for (const auto& control : barControls())
        if (std::static_pointer_cast<StandardButton>(control)->title() == "CENTER")
            centerEnd = rightX(*control);
    EXPECT_DOUBLE_EQ(leftmost, 50);
    EXPECT_DOUBLE_EQ(centerEnd, width(*editor->slider()) - 50);
}

struct MovePanel : FrameLineEditorPanelsTest {
    std::string readout() { return editor->positionReadout()->text(); }
    /// The panel's arrow buttons: up, down, left, right.
    std::vector<std::shared_ptr<SimpleMenuButton>> arrows()
    {
        // Only buttons of the back-button type count as arrows; another SimpleMenuButton on the
        // panel is passed over. The order is that of the subviews, and the tests rely on it when
        // they index the result.
        std::vector<std::shared_ptr<SimpleMenuButton>> found;
        for (const auto& view : editor->slider()->subviews())
            if (auto arrow = std::dynamic_pointer_cast<SimpleMenuButton>(view);
                arrow && arrow->simpleButtonType() == SimpleButtonType::backButton)
                found.push_back(arrow);
        return found;
    }
    std::shared_ptr<ui::View> textButton(const std::string& title)
    {
        // The whole title is compared, which keeps "CENTER" apart from "CENTER V" and "CENTER H".
        // Without a match the result is null, and callers use it unchecked.
        for (const auto& control : barControls())
            if (std::static_pointer_cast<StandardButton>(control)->title() == title)
                return control;
        return nullptr;
    }
};

TEST_F(MovePanel, ArrowsNudgeByAPointOfThePicturesHeightAndTheCentreButtonsReset)
{
    // Set before the editor opens, this makes the picture 1.78 * 288 = 512.64 points wide, the
    // width used in the sideways check below.
    settings.aspect = 1.78;
    open();
    openPanel(Type::move);
    // The record holds offsets from the centre, so a stored 0 reads as 50%.
    EXPECT_EQ(readout(), "FRAMELINE OFFSET: H: 50%   V: 50%");
    auto arrow = arrows();
    ASSERT_EQ(arrow.size(), 4u);
    EXPECT_DOUBLE_EQ(y(*arrow[0]), bottomY(*editor->topMenu()));
    EXPECT_DOUBLE_EQ(x(*arrow[2]), 10);
    EXPECT_DOUBLE_EQ(rightX(*arrow[3]), 657);
    EXPECT_DOUBLE_EQ(rightX(*textButton("CENTER")), 657);

    // A copy of the frame before the first nudge, against which both moves are measured.
    gfx::Rect centred = holder().frameLines()->frame();
    tapAndSettle(arrow[0]);
    // One tap is 1/288 of the picture's height, and up is negative.
    EXPECT_DOUBLE_EQ(record().positionV(), -1.0 / 288);
    EXPECT_NEAR(holder().frameLines()->frame().minY(), centred.minY() - 1, 1e-9) << "up by exactly one point";
    EXPECT_FALSE(record().hasChanges());
    tapAndSettle(arrow[3]);
    EXPECT_DOUBLE_EQ(record().positionH(), 1.0 / 288);
    // The sideways step is the same fraction, 1/288, but it applies to the width, so the frame
    // moves 512.64 / 288 = 1.78 points and not one.
    EXPECT_NEAR(holder().frameLines()->frame().minX(), centred.minX() + 512.64 / 288, 1e-9);

    tapAndSettle(textButton("CENTER V"));
    EXPECT_DOUBLE_EQ(record().positionV(), 0);
    // The vertical button leaves the sideways offset alone, so that one still holds its nudge.
    EXPECT_DOUBLE_EQ(record().positionH(), 1.0 / 288);
    tapAndSettle(textButton("CENTER H"));
    EXPECT_DOUBLE_EQ(record().positionH(), 0);

    // Down and left give both offsets a value again, so that "CENTER" has two to clear.
    tapAndSettle(arrow[1]);
    tapAndSettle(arrow[2]);
    tapAndSettle(textButton("CENTER"));
    EXPECT_DOUBLE_EQ(record().positionH(), 0);
    EXPECT_DOUBLE_EQ(record().positionV(), 0);
    EXPECT_EQ(readout(), "FRAMELINE OFFSET: H: 50%   V: 50%");
}

TEST_F(MovePanel, ADragMovesTheFrameByTheFingersWayOverTheUsableScreen)
{
    open();
    // Starting away from the centre shows that a drag adds to the stored offset and does not
    // replace it.
    record().setValue("positionH", 0.05);
    openPanel(Type::move);
    // Between the panel's bars, where a tap would close it.
    gfx::Point start { 200, 150 };
    press(start);
    advance(0.05);
    // Five steps of 20 points, with the loop advanced after each, so the frame follows during the
    // drag and not only on release.
    for (double dx = 20; dx <= 100; dx += 20) {
        move({ start.x + dx, start.y });
        advance(0.05);
    }
    // The finger's 100 points count as a share of the 667-point screen, not of the picture: 0.05 +
    // 0.15 is about 0.2.
    EXPECT_NEAR(record().positionH(), 0.05 + 100.0 / 667, 1e-9);
    EXPECT_NEAR(record().positionV(), 0, 1e-9);
    // The stored share is applied to the 512-point picture, so the frame's centre lies about 102
    // points right of the middle. The frame therefore moves less than the finger: 100 points of
    // drag shift it by about 77.
    EXPECT_NEAR(holder().frameLines()->frame().midX(), holder().bounds().midX() + 512 * record().positionH(), 1e-9)
        << "redrawn at the new place";
    EXPECT_FALSE(record().hasChanges()) << "each step is saved";
    // The finger lifts where the last move ended, so any change of the offset after this would
    // come from the release itself.
    lift({ start.x + 100, start.y });
    advance(1);
    EXPECT_NEAR(record().positionH(), 0.05 + 100.0 / 667, 1e-9) << "releasing keeps the last position";
    EXPECT_TRUE(panelOpen()) << "a drag is not a tap";
    EXPECT_NE(readout(), "FRAMELINE OFFSET: H: 50%   V: 50%");
}

}
