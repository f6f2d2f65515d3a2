// The storyboard's drawing views on one screen, written to the build folder for a person to look at.

#include "app/storyboard/Canvas.h"
#include "app/storyboard/DrawingToolBar.h"
#include "app/storyboard/StoryBoardView.h"
#include "app/storyboard/TextBoxEditor.h"

#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Style = orv::Canvas::DrawingStyle;
using StoryboardScreenshotTest = test::LooksFixture;

// A stand-in shot: a dusk sky over a dark field, with a sun.
gfx::Image landscape(gfx::Size size)
{
    // Paints back to front. For a height of 285 the sky's gradient ends at 185.25 while the field
    // starts at 176.7, so the field covers the seam. The sun spans 114 to 174 and stays just above
    // the field.
    return gfx::ImageRenderer(size, 1).image([&](gfx::GraphicsContext& context) {
        std::vector<gfx::GradientStop> sky { { gfx::Color::fromHex(0x1d3557), 0 },
            { gfx::Color::fromHex(0xe9a36b), 1 } };
        context.drawLinearGradient(sky, { 0, 0 }, { 0, size.height * 0.65 }, gfx::gradientDrawsAfterEnd);
        context.setFillColor(gfx::Color::fromHex(0xffd27f));
        context.fillPath(gfx::BezierPath::oval({ size.width * 0.7, size.height * 0.4, 60, 60 }));
        context.setFillColor(gfx::Color::fromHex(0x2b3a2e));
        context.fillRect({ 0, size.height * 0.62, size.width, size.height * 0.38 });
    });
}

}

TEST_F(StoryboardScreenshotTest, CanvasAndToolBar)
{
    // This flag is global to the process, not part of the window, and is put back by the reset at
    // the end of the test.
    orv::setIsIphone6OrSmaller(false);
    pf::DeviceProfile retina = pf::currentDeviceProfile();
    retina.scale = 2;
    // Doubles the scale until the test's scope ends, which covers every view created below as well
    // as the final rendering.
    pf::ScopedDeviceProfile crisp(retina);
    window = ui::Window::create({ 812, 375 }, 2);
    window->tick(now());
    auto screen = ui::View::create({ 0, 0, 812, 375 });
    screen->setBackgroundColor(orv::universalGreyBack());
    window->addSubview(screen);
    // The canvas takes window rows 40 to 325 and the tool bar the 50 rows below it. The strokes
    // are given in window points, so a touch at y 240 lies at 200 within the canvas.
    auto canvas = orv::Canvas::create({ 0, 40, 812, 285 }, landscape({ 812, 285 }));
    screen->addSubview(canvas);
    auto bar = orv::DrawingToolBar::create({ 0, 325, 812, 50 }, canvas);
    bar->setBackgroundColor(orv::universalGreyBack());
    screen->addSubview(bar);
    advance(1 / 60.0);

    // A pencil squiggle, a half-transparent filled rectangle, an outlined circle and an erased gap.
    canvas->brush()->width = 12;
    press({ 60, 240 });
    // Forty steps of 6 points run from x 66 to 300. The sine's argument reaches 10, about one and
    // a half waves, and y stays between 200 and 280.
    for (int i = 1; i <= 40; ++i)
        move({ 60.0 + i * 6, 240 - 40 * std::sin(i / 4.0) });
    lift({ 300, 240 });
    canvas->brush()->color = gfx::Color::fromHex(0xe22d58);
    canvas->brush()->alpha = 0.5;
    canvas->setDrawingStyle(Style::filledRectangle);
    drag({ 360, 90 }, { 470, 170 }, 6);
    canvas->brush()->color = gfx::Color::fromHex(0x35aed6);
    canvas->brush()->alpha = 1;
    canvas->setDrawingStyle(Style::outlineCircle);
    drag({ 520, 80 }, { 620, 180 }, 6);
    canvas->setDrawingStyle(Style::eraser);
    canvas->brush()->width = 28;
    // Straight down through the squiggle at x 180, from above its highest point to below its
    // lowest, so the gap cuts the line completely.
    drag({ 180, 150 }, { 180, 300 }, 20);
    // A camera-move board stamped at the canvas's size.
    auto board = orv::StoryBoardView::create(
        canvas->bounds(), orv::StoryBoardView::StoryboardType::zoomIn, gfx::Color::white().withAlpha(0.9));
    // Rendered at 2 to match the window's scale; at 1 the arrows would look soft beside the
    // strokes.
    canvas->addImage(board->renderImage(2));
    // A text box placed by the editor and stamped onto the drawing.
    auto editor = orv::TextBoxEditor::create(screen->bounds(), "INT. FIELD - DUSK", canvas->frame(),
        [&](const gfx::Image& image) { canvas->addImage(image); });
    screen->addSubview(editor);
    advance(0.5);
    editor->moveBox({ 0, 0 }, { 470, 190 });
    editor->moveHandle(editor->dragHandle()->center(), { 60, 10 });
    advance(1 / 60.0);
    // DONE runs the closure, which stamps the text onto the canvas. The wait after it lets the
    // editor leave the screen, otherwise it would still be in the picture.
    tapView(*editor->doneButton());
    advance(0.5);
    canvas->setDrawingStyle(Style::outlineRectangle);
    canvas->brush()->color = gfx::Color::white();
    canvas->brush()->width = 8;
    // The brush was changed directly and not through the bar, so the bar is told to take over the
    // new values before the picture is taken.
    bar->updateFromBrush();
    advance(1 / 60.0);

    // The one automatic check: the strokes and stamps went through the undo history. How they look
    // is left to the viewer of the file.
    EXPECT_TRUE(canvas->canUndo());
    writeScreenshot(window->render(), "storyboard-canvas.png");
    orv::resetDeviceFactsForTesting();
}
