// The trim handles and the time balloon, drawn by the video-editing drawings.

#include "app/videoedit/SASliderLeft.h"

#include "app/videoedit/SAResizibleBubble.h"
#include "app/videoedit/SASliderRight.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

namespace {
// Paints the range slider's two trim handles and its time balloon with drawings looked up by name
// in one shared set. Each draw fills in a DrawingArguments, makes its context the current one and
// asks for a drawing by selector. The right handle inherits the left one's colours and drawing
// code and supplies just its own selector. Changing a handle's colour marks it for redraw, and the
// next draw reads the stored value.
constexpr const char* videoEditElements = "VideoEditElements";
}

SASliderLeft::SASliderLeft(gfx::Rect frame)
    : ui::View(frame)
{
}

// Both colours start out equal, so animateBack has a colour to return to even if setHilightColor
// is not called.
void SASliderLeft::setUp(gfx::Color color)
{
    setBackgroundColor(gfx::Color::clear());
    m_colorToUse = color;
    m_hilightColor = color;
    setNeedsDisplay();
}

std::shared_ptr<SASliderLeft> SASliderLeft::create(gfx::Rect frame, gfx::Color color)
{
    std::shared_ptr<SASliderLeft> handle(new SASliderLeft(frame));
    handle->setUp(color);
    return handle;
}

std::shared_ptr<SASliderRight> SASliderRight::create(gfx::Rect frame, gfx::Color color)
{
    std::shared_ptr<SASliderRight> handle(new SASliderRight(frame));
    handle->setUp(color);
    return handle;
}

// An empty colour makes the handle invisible, since draw then returns before painting.
void SASliderLeft::setColorToUse(std::optional<gfx::Color> color)
{
    m_colorToUse = color;
    setNeedsDisplay();
}

// Leaves m_hilightColor alone; animateBack relies on that to restore the handle.
void SASliderLeft::animateToBlack()
{
    setColorToUse(darkGrey());
}

void SASliderLeft::animateBack()
{
    setColorToUse(m_hilightColor);
}

void SASliderLeft::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_colorToUse)
        return;
    DrawingArguments arguments;
    // The drawing fills a rectangle half as wide as it is high: the handle's own shape.
    arguments.frame = { 0, 0, bounds().height() / 2, bounds().height() };
    arguments.fillColor = *m_colorToUse;
    // drawArt takes no context, so the drawing paints into the current one; the scope must last
    // until that call returns.
    gfx::CurrentContextScope scope(context);
    drawArt(videoEditElements, makeSelector(selectorName(), { "bubbleFrame", "fillCollor" }), arguments);
}

std::shared_ptr<SAResizibleBubble> SAResizibleBubble::create(gfx::Rect frame)
{
    auto bubble = std::shared_ptr<SAResizibleBubble>(new SAResizibleBubble(frame));
    bubble->setBackgroundColor(gfx::Color::clear());
    return bubble;
}

void SAResizibleBubble::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    DrawingArguments arguments;
    arguments.frame = bounds();
    gfx::CurrentContextScope scope(context);
    drawArt(videoEditElements, makeSelector("drawPopUpBubble", { "bubbleFrame" }), arguments);
}

}
