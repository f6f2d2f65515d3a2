// The film-strip view's drawing.

#include "app/viewkit/FilmstripIcon.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

FilmstripIcon::FilmstripIcon(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<FilmstripIcon> FilmstripIcon::create(gfx::Rect frame)
{
    std::shared_ptr<FilmstripIcon> icon(new FilmstripIcon(frame));
    icon->setBackgroundColor(gfx::Color::black().withAlpha(0.4));
    icon->setNeedsDisplay();
    return icon;
}

void FilmstripIcon::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    DrawingArguments arguments;
    // The whole bounds are used, not the rectangle passed in, so the strip keeps its proportions
    // when only a part is redrawn.
    arguments.frame = bounds();
    arguments.fillColor = colorByChangingAlphaTo(appColor(), 0.9);
    // `drawArt` takes no context and paints into the current one, so this scope must be open
    // before the call and last until it returns.
    gfx::CurrentContextScope scope(context);
    drawArt("MenuButtons", makeSelector("drawFillmStrip", { "frame", "fillColor" }), arguments);
}

}
