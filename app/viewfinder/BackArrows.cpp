/*
 * Paints black and a burst of faint arrows everywhere in the view except a centred hole. The hole
 * is worked out from the bounds and the current scale at each drawing, so nothing is cached: the
 * setters and the layout pass merely ask for a redraw. One ray of arrows is laid out once per
 * drawing and then turned about the centre for each of the others.
 */
#include "app/viewfinder/BackArrows.h"

#include "app/foundation/NumberRounding.h"
#include "app/shell/Model.h"
#include "app/viewkit/ArtDrawing.h"
#include "platform/core/Assert.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<BackArrows> BackArrows::create(gfx::Rect frame)
{
    return create(frame, ScaleSource {});
}

std::shared_ptr<BackArrows> BackArrows::create(gfx::Rect frame, ScaleSource scale)
{
    std::shared_ptr<BackArrows> view(new BackArrows(frame, std::move(scale)));
    view->setBackgroundColor(gfx::Color::clear());
    view->setNeedsDisplay();
    return view;
}

// An empty source falls back to the model, which is asked at every use rather than once, so a
// later drawing sees the scale of that moment.
BackArrows::BackArrows(gfx::Rect frame, ScaleSource scale)
    : ui::View(frame)
    , m_scale(scale ? std::move(scale) : ScaleSource { [] { return shell::Model::sharedInstance()->scale(); } })
{
}

void BackArrows::setRemoteScale(std::optional<double> scale)
{
    ORV_ASSERT_MAIN_THREAD();
    m_remoteScale = scale;
    updateMask();
}

void BackArrows::layoutSubviews()
{
    setNeedsDisplay();
}

void BackArrows::addArrows()
{
    ORV_ASSERT_MAIN_THREAD();
    setNeedsDisplay();
}

// A 400 x 300 view at scale 0.5 has a hole of 200 x 150 at (100, 75). The height comes from the
// width, not from the view's own height.
gfx::Rect BackArrows::holeRect() const
{
    double s = m_remoteScale ? *m_remoteScale : m_scale();
    double w = bounds().width() * s;
    double h = w / devicePictureAspectRatio;
    return { (bounds().width() - w) / 2, (bounds().height() - h) / 2, w, h };
}

void BackArrows::updateMask()
{
    ORV_ASSERT_MAIN_THREAD();
    setNeedsDisplay();
}

std::vector<gfx::Rect> BackArrows::rayArrows() const
{
    double w = bounds().width();
    gfx::Rect ray { bounds().midX() - w / 10 / 2, bounds().midY() - w / 2, w / 10, w };
    std::vector<gfx::Rect> arrows;
    double factor = 0.1;
    // Starts at the centre and goes down. With a view 400 wide the sides are 4, 8, up to 40, and
    // the tops lie 0, 14 and 32 points below the centre.
    double top = ray.minY() + ray.height() / 2;
    for (int i = 0; i < arrowsPerRay; ++i) {
        double side = ray.width() * factor;
        arrows.push_back({ ray.midX() - side / 2, top, side, side });
        top += side + 10;
        factor += 0.1;
    }
    return arrows;
}

void BackArrows::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    gfx::Rect area = bounds();
    // Black around the hole, and the arrows only there.
    auto around = gfx::BezierPath::rect(holeRect());
    // Under the even-odd rule the hole lies inside two rectangles and stays unfilled, while the
    // rest lies inside one.
    around.append(gfx::BezierPath::rect(area));
    around.setUsesEvenOddFillRule(true);
    context.saveState();
    context.setFillColor(gfx::Color::black());
    context.fillPath(around);
    // The same path as a clip keeps the arrows out of the hole.
    context.clipToPath(around);
    // The arrows of one ray do not overlap, so each drawn at a fifth of white shows as the ray drawn whole at a
    // fifth would; where rays cross, the later one lies over the earlier.
    auto arrows = rayArrows();
    DrawingArguments arguments;
    arguments.fillColor = gfx::Color::white().withAlpha(0.2);
    for (int k = 0; k < rays; ++k) {
        // Saved for each ray so that the turns do not add up.
        context.saveState();
        // Moves the centre to the origin for the turn and back again; ray 5 is turned by 5 * 18 =
        // 90 degrees.
        context.translate(area.midX(), area.midY());
        context.rotate(degreesToRadians(k * 360.0 / rays));
        context.translate(-area.midX(), -area.midY());
        for (const auto& arrow : arrows) {
            arguments.frame = arrow;
            drawArt("OrvanePro", "drawBackArrowWithFrame:fillColor:", arguments);
        }
        context.restoreState();
    }
    context.restoreState();
}

}
