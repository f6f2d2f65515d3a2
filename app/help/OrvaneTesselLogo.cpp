// The edition logo views.

#include "app/help/OrvaneTesselLogo.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/help/OrvaneProLogo.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<OrvaneTesselLogo> OrvaneTesselLogo::create(gfx::Rect frame)
{
    return std::shared_ptr<OrvaneTesselLogo>(new OrvaneTesselLogo(frame));
}

OrvaneTesselLogo::OrvaneTesselLogo(gfx::Rect frame)
    : ui::View(frame)
{
    // The colour is chosen once, at construction, and OrvaneProLogo gets it through this
    // constructor as well.
    setBackgroundColor(isIphoneX() ? universalGreyBack() : colorWithBrightnessFactor(universalGreyBack(), 1.2));
}

// Height decides the size and width only the position: a view of 300 by 100 gives h = 80 and the
// rectangle { 70, 10, 160, 80 }. At a width of 100, x becomes -30. The view must be higher than 20
// points for the size to be positive.
gfx::Rect OrvaneTesselLogo::wordmarkRect() const
{
    double w = bounds().width();
    double h = bounds().height() - 20;
    return { (w - 2 * h) / 2, 10, 2 * h, h };
}

const char* OrvaneTesselLogo::wordmarkSelector() const
{
    return "drawOrvaneTesselLogo";
}

void OrvaneTesselLogo::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    DrawingArguments arguments;
    arguments.frame = wordmarkRect();
    arguments.fillColor = gfx::Color::white();
    // drawArt() is given no context, so this scope makes ours the current one; it must live until
    // the drawing is done.
    gfx::CurrentContextScope scope(context);
    // The virtual selector is what lets a derived logo reuse this drawing with its own wordmark.
    drawArt("OrvaneIcons", makeSelector(wordmarkSelector(), { "frame", "fillColor" }), arguments);
}

std::shared_ptr<OrvaneProLogo> OrvaneProLogo::create(gfx::Rect frame)
{
    return std::shared_ptr<OrvaneProLogo>(new OrvaneProLogo(frame));
}

OrvaneProLogo::OrvaneProLogo(gfx::Rect frame)
    : OrvaneTesselLogo(frame)
{
}

const char* OrvaneProLogo::wordmarkSelector() const
{
    return "drawOrvaneLogo";
}

}
