// The adapter button's drawing.

#include "app/controls/TelephotoButton.h"

#include "app/controls/MumpsButton.h"
#include "app/viewkit/ArtDrawing.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

TelephotoButton::TelephotoButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<TelephotoButton> TelephotoButton::create(gfx::Rect frame)
{
    // The subviews and the touch-down action come from `prepare()`, so it must run before the
    // button is handed out.
    std::shared_ptr<TelephotoButton> button(new TelephotoButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<TelephotoButton> TelephotoButton::create(gfx::Rect frame, std::function<void()> closure)
{
    auto button = create(frame);
    accentSetUp(*button);
    // Written to the field without a redraw request; false selects the tele drawing.
    button->m_wideAngle = false;
    button->setDidTouchUpInside(std::move(closure));
    return button;
}

void TelephotoButton::setWideAngle(std::optional<bool> wideAngle)
{
    m_wideAngle = wideAngle;
    setNeedsDisplay();
}

void TelephotoButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Without an icon rectangle there is nowhere to lay out the art, so nothing is painted.
    if (!iconRect())
        return;
    DrawingArguments arguments;
    arguments.frame = *iconRect();
    arguments.fillColor = currentColor();
    gfx::CurrentContextScope scope(context);
    // True picks `drawWide`, while false and none both pick `drawTele`. The names listed match the
    // two arguments filled in above, so a further argument needs adding in both places.
    drawArt("MenuButtons",
        makeSelector(m_wideAngle.value_or(false) ? "drawWide" : "drawTele", { "frame", "fillColor" }), arguments);
}

}
