/*
 * Exercises the controls of the frame-line editor: the sliding panel, the thickness and function
 * buttons, and the choice buttons that preview a style or marker. picture() comes first in tests
 * that touch or sample the screen, because it creates the window that touches and pixel() use.
 * Results are read from view properties and from rendered pixels, and advance() steps the
 * animations. At scale 1 a point is a pixel, so sampled positions can be worked out from the
 * frames.
 */
#include "app/viewfinder/BasicFrameLines.h"
#include "app/viewfinder/CenterPointSubButton.h"
#include "app/viewfinder/FrameLineButton.h"
#include "app/viewfinder/FrameLineMenuBottomSlider.h"
#include "app/viewfinder/FramelinesSubButton.h"
#include "app/viewfinder/LineThicknessButton.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/Label.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

namespace {

using Type = orv::FrameLineButton::FramelineButtonType;
using OptionPanelTest = test::OverlayFixture;

// Three ways of closing must end alike. Each round gets its own window and panel, because closing
// takes the panel out of its superview.
TEST_F(OptionPanelTest, ThePanelSlidesUpAndClosesFromItsClosingAreaItsButtonOrItsHost)
{
    struct Case {
        int how;
        const char* why;
    };
    const Case cases[] = { { 0, "a tap between the bars" }, { 1, "the close button" }, { 2, "the host's call" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto back = picture({ 800, 400 });
        auto panel = orv::FrameLineMenuBottomSlider::create({ 0, 0, 800, 400 });
        back->addSubview(panel);
        EXPECT_EQ(panel->greyHolder()->presentedFrame(), gfx::Rect(-1, 400, 802, 50)) << "starts below the bottom edge";
        advance(0.5);
        // The bar reaches one point past the panel on both sides, so the left and right strokes of
        // its one-point border fall outside the 800 visible points.
        EXPECT_EQ(panel->greyHolder()->frame(), gfx::Rect(-1, 350, 802, 50));
        EXPECT_EQ(panel->closingButton()->frame(), gfx::Rect(0, 0, 800, 350));
        EXPECT_EQ(panel->topBar()->frame(), gfx::Rect(0, 0, 800, 40));
        EXPECT_EQ(panel->titleLabel()->frame(), gfx::Rect(250, 0, 300, 40));
        EXPECT_EQ(panel->greyHolder()->borderWidth(), 1) << "no notch here";
        auto close = panel->closeButton();
        EXPECT_LE(orv::rightX(*close), 800);
        EXPECT_GE(orv::x(*close), 0);

        // Touches between the bars never reach what lies beneath.
        EXPECT_EQ(window->hitTest({ 400, 200 }), panel->closingButton());
        if (c.how == 0) {
            window->touchDown(1, { 400, 200 });
            window->touchUp(1, { 400, 200 });
        } else if (c.how == 1) {
            // The button's centre is in its own coordinates, while touches are given in the
            // window's, hence the conversion.
            auto point = close->convertPointTo(close->bounds().center(), nullptr);
            window->touchDown(1, point);
            window->touchUp(1, point);
        } else {
            panel->removeMe();
        }
        // The border and alpha take their final values at once, before time has moved. Only the
        // removal waits for the fade.
        EXPECT_EQ(panel->greyHolder()->borderWidth(), 0);
        EXPECT_EQ(panel->alpha(), 0);
        // The panel is still attached 0.75 s after closing and gone by 0.85 s, so a host may not
        // assume that it leaves at once.
        advance(0.75);
        EXPECT_TRUE(panel->superview());
        advance(0.1);
        EXPECT_FALSE(panel->superview());
    }
}

TEST_F(OptionPanelTest, ALineThicknessButtonDrawsItsWidthAndDimsWhilePressed)
{
    auto back = picture({ 100, 60 }, gfx::Color::black());
    int taps = 0;
    auto thin = orv::LineThicknessButton::create({ 0, 0, 40, 30 }, 1, [&] { ++taps; });
    // The line is centred on the 30-point height: a thickness of 8 covers 15 - 4 to 15 + 4, which
    // fills row 12 completely. The 1-point line half covers row 15, so its red is tested against a
    // threshold and not for the full colour.
    auto thick = orv::LineThicknessButton::create({ 50, 0, 40, 30 }, 8, [] {});
    back->addSubview(thin);
    back->addSubview(thick);
    EXPECT_EQ(*thin->highlightColor(), orv::appColor().withAlpha(0.5));
    // The thin line covers y 14.5 to 15.5, the thick bar 11 to 19; both run from x 5 to 30.
    EXPECT_GT(pixel(20, 15).red(), 0.4);
    EXPECT_COLOR(pixel(20, 13), gfx::Color::black());
    EXPECT_COLOR(pixel(70, 12), orv::appColor());
    // Columns 32 and 3 of the thick button lie on either side of the bar's run from 5 to 30, so
    // the black background shows there.
    EXPECT_COLOR(pixel(50 + 32, 15), gfx::Color::black());
    EXPECT_COLOR(pixel(50 + 3, 15), gfx::Color::black());

    // The dimming lasts from touch down to touch up, and the action has run once by the end of the
    // tap.
    window->touchDown(1, { 20, 15 });
    EXPECT_EQ(thin->alpha(), 0.5);
    window->touchUp(1, { 20, 15 });
    EXPECT_EQ(thin->alpha(), 1);
    EXPECT_EQ(taps, 1);

    // A new colour has to trigger a redraw by itself, as nothing else here asks for one.
    thick->setColorToUse(gfx::Color::pureRed());
    EXPECT_COLOR(pixel(70, 12), gfx::Color::pureRed());
}

TEST_F(OptionPanelTest, EditorButtonsKnowTheirEightFunctions)
{
    // The raw numbers 0 to 7 must map to the types with the same values. The first numbers
    // outside, 8 and -1, give an empty result, so callers have to check before dereferencing.
    for (std::int64_t raw = 0; raw < 8; ++raw)
        EXPECT_EQ(static_cast<std::int64_t>(*orv::FrameLineButton::framelineButtonType(raw)), raw);
    EXPECT_FALSE(orv::FrameLineButton::framelineButtonType(8));
    EXPECT_FALSE(orv::FrameLineButton::framelineButtonType(-1));
    EXPECT_EQ(orv::FrameLineButton::drawingName(Type::aspectRatio), "drawAspect");
    EXPECT_EQ(orv::FrameLineButton::drawingName(Type::cross), "drawCenterCross");
    EXPECT_EQ(orv::FrameLineButton::drawingName(Type::scale), "drawScale");
    // Having no marker is a choice with its own drawing, not an empty name.
    EXPECT_EQ(orv::CenterPointSubButton::drawingName(orv::FramelineMarkings::CenterMarker::none), "drawNoCross");
    EXPECT_EQ(orv::CenterPointSubButton::drawingName(orv::FramelineMarkings::CenterMarker::smallDot), "drawSmallDot");
}

TEST_F(OptionPanelTest, AnEditorButtonPaintsItsIconInTheAccentColourAndShowsAPress)
{
    auto back = picture({ 100, 60 }, gfx::Color::black());
    int taps = 0;
    // The button sits at (10, 10), so the pixels sampled below add 10 to positions inside it.
    auto button = orv::FrameLineButton::create({ 10, 10, 45, 30 }, Type::shading, [&] { ++taps; });
    button->setUpLabel("1.85");
    back->addSubview(button);
    EXPECT_EQ(button->iconRect(), button->bounds());
    EXPECT_TRUE(button->clipsToBounds());
    EXPECT_EQ(button->titleLabel()->font().pointSize(), 12);
    EXPECT_EQ(button->currentTitle(), "1.85");
    EXPECT_FALSE(button->text()) << "the base's text is left alone";
    // The shading icon is a filled frame round an open centre.
    EXPECT_COLOR(pixel(10 + 7, 10 + 15), orv::appColor());

    window->touchDown(1, { 30, 25 });
    EXPECT_EQ(button->alpha(), 0.5);
    window->touchUp(1, { 30, 25 });
    EXPECT_EQ(button->alpha(), 1);
    // No time is stepped between the two taps, so the second falls inside the half-second
    // interval. It is dropped and the count stays at 1.
    window->touchDown(1, { 30, 25 });
    window->touchUp(1, { 30, 25 });
    EXPECT_EQ(taps, 1) << "taps within half a second of the last are ignored";

    // One colour drives both the icon and the title, so both are checked after the change.
    button->setColorToUse(gfx::Color::pureRed());
    EXPECT_COLOR(pixel(10 + 7, 10 + 15), gfx::Color::pureRed());
    EXPECT_EQ(button->titleColor(ui::controlStateNormal), gfx::Color::pureRed());
    // The shading value becomes the opacity of a white background: 0.3 gives white at alpha 0.3.
    button->setShading(0.3);
    EXPECT_EQ(button->backgroundColor(), gfx::Color::white().withAlpha(0.3));
}

TEST_F(OptionPanelTest, ChoiceButtonsPreviewAStyleOrAMarker)
{
    auto back = picture({ 100, 60 }, gfx::Color::black());
    int taps = 0;
    auto style = orv::FramelinesSubButton::create(
        { 0, 0, 45, 30 }, orv::FramelineMarkings::Style::topAndBottom, [&] { ++taps; });
    back->addSubview(style);
    // The preview is inset by 2 points on all sides: 45 - 4 = 41 wide and 30 - 4 = 26 high.
    EXPECT_EQ(style->frameLines()->frame(), gfx::Rect(2, 2, 41, 26));
    EXPECT_EQ(style->frameLines()->style(), orv::FramelineMarkings::Style::topAndBottom);
    EXPECT_FALSE(style->frameLines()->centerCross()) << "a preview gets no set-up and so no marker";
    // The point (22, 3) lies on the preview, which starts at y 2. The button underneath must still
    // get the touch, so the preview may not take it.
    window->touchDown(1, { 22, 3 });
    EXPECT_EQ(style->alpha(), 0.5);
    window->touchUp(1, { 22, 3 });
    EXPECT_EQ(taps, 1);
    EXPECT_COLOR(pixel(22, 2), orv::appColor());

    // Without a type argument the button falls back to the cross.
    EXPECT_EQ(orv::CenterPointSubButton::create({ 0, 0, 45, 30 })->type(), orv::FramelineMarkings::CenterMarker::cross);
    auto none = orv::CenterPointSubButton::create({ 0, 0, 45, 30 }, orv::FramelineMarkings::CenterMarker::none, [] {});
    EXPECT_EQ(none->type(), orv::FramelineMarkings::CenterMarker::none);
    EXPECT_EQ(*none->highlightColor(), orv::appColor().withAlpha(0.5));
}

}
