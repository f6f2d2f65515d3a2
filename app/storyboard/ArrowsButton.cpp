// The arrows button's drawing.

#include "app/storyboard/ArrowsButton.h"

#include "app/controls/MumpsButton.h"
#include "app/viewkit/ArtDrawing.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

ArrowsButton::ArrowsButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<ArrowsButton> ArrowsButton::create(gfx::Rect frame)
{
    std::shared_ptr<ArrowsButton> button(new ArrowsButton(frame));
    button->prepare();
    accentSetUp(*button);
    return button;
}

// The drawing pass hands in the whole bounds, which is the rectangle the arrows fill.
void ArrowsButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!colorToUse())
        return;
    DrawingArguments arguments;
    arguments.frame = bounds();
    arguments.fillColor = *colorToUse();
    gfx::CurrentContextScope scope(context);
    drawArt("MenuButtons", makeSelector("drawArrows", { "frame", "fillColor" }), arguments);
}

}
