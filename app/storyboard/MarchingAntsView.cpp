// MarchingAntsView: the dash phase as an animated value, stroked every frame.

#include "app/storyboard/MarchingAntsView.h"

#include "app/viewkit/Palette.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Animation.h"

#include <cmath>

namespace orv {

namespace {

// The crawl has no end: one long linear run over as many dash periods covers the view's whole life.
constexpr double periods = 1e6;
constexpr double periodSeconds = 1.75;
constexpr double dashPeriod = 8;

}

MarchingAntsView::MarchingAntsView(gfx::Rect frame)
    : View(frame)
    , m_dotColor(appColor())
{
}

std::shared_ptr<MarchingAntsView> MarchingAntsView::create(gfx::Rect frame)
{
    return std::shared_ptr<MarchingAntsView>(new MarchingAntsView(frame));
}

void MarchingAntsView::setDotColor(gfx::Color color)
{
    m_dotColor = color;
    setNeedsDisplay();
}

// A running crawl is kept, so a relayout while resizing does not restart it.
void MarchingAntsView::setup()
{
    setUserInteractionEnabled(false);
    if (animation("lineDashPhase"))
        return;
    auto crawl = ui::BasicAnimation::create("animatedValue");
    crawl->from = 0.0;
    crawl->to = periods * dashPeriod;
    crawl->setDuration(periods * periodSeconds);
    addAnimation(crawl, "lineDashPhase");
}

void MarchingAntsView::drawPresentation(gfx::GraphicsContext& context)
{
    double phase = std::fmod(presentedNumber("animatedValue", 0), dashPeriod);
    gfx::BezierPath border = gfx::BezierPath::rect(bounds());
    border.setLineWidth(1);
    context.saveState();
    context.setStrokeColor(m_dotColor);
    context.setLineDash(phase, { 4, 4 });
    border.stroke(context);
    context.restoreState();
}

}
