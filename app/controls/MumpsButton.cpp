// The face button's geometry and drawing, and the accent set-up the special icon buttons share.

#include "app/controls/MumpsButton.h"

#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

// Paints a face whose width follows the button's size and m_squeeze, worked out afresh by faceRect
// at each draw. create runs prepare and then accentSetUp, which takes any SimpleMenuButton. The
// icon rectangle set there comes from the frame at that moment, while draw works from bounds.
void accentSetUp(SimpleMenuButton& button)
{
    button.setColorToUse(appColor());
    button.setHighlightColor(dirtyOrange());
    button.setIconRect(gfx::Rect(0, 0, button.frame().width(), button.frame().height()));
    button.setNeedsDisplay();
}

MumpsButton::MumpsButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<MumpsButton> MumpsButton::create(gfx::Rect frame)
{
    std::shared_ptr<MumpsButton> button(new MumpsButton(frame));
    button->prepare();
    accentSetUp(*button);
    return button;
}

gfx::Rect MumpsButton::faceRect() const
{
    const double w = bounds().width(), h = bounds().height();
    // For a button 40 wide, a squeeze of 0.5 gives 27.5, and the initial squeeze of 0 gives 27.5 -
    // 5 = 22.5.
    const double face = 0.6875 * w + (m_squeeze - 0.5) * 10;
    return { (w - face) / 2, 0, face, h };
}

void MumpsButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    DrawingArguments arguments;
    arguments.fillColor = currentColor();
    arguments.faceRect = faceRect();
    arguments.rectangle = bounds();
    gfx::CurrentContextScope scope(context);
    drawArt("MenuButtons", makeSelector("drawMumps", { "fillColor", "faceRect", "rectangle" }), arguments);
}

}
