// The hexagon decoration: its rings, their opening springs and their turn away.

#include "app/calibration/Hexagons.h"

#include "app/animation/TimingCurves.h"
#include "app/animation/ViewAnimation.h"
#include "app/foundation/Dispatch.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/ImageView.h"

namespace orv {

namespace {

constexpr int ringCount = 5;
/// Seconds after a turn starts when `isAnimating` goes back to false.
constexpr double turnFlagSeconds = 1.2;

}

std::shared_ptr<Hexagons> Hexagons::create(double width)
{
    auto view = std::shared_ptr<Hexagons>(new Hexagons(width));
    view->build(width);
    return view;
}

Hexagons::Hexagons(double width)
    : ui::View({ 0, 0, width, width })
{
    setBackgroundColor(gfx::Color::clear());
}

void Hexagons::build(double width)
{
    for (int i = 0; i < ringCount; ++i) {
        // For a width of 200 the sides are 200, 180, 160, 140 and 120, and the alphas 0, 0.2, 0.4,
        // 0.6 and 0.8.
        auto ring = HexagonView::create(width * (1 - 0.1 * i));
        ring->setAlpha(0.2 * i);
        addSubview(ring);
        centerInSuperView(*ring);
        m_hexagons.push_back(ring);
        // The picture takes its size from the ring's frame, so this has to come before the ring is
        // scaled down; it then shrinks and springs open along with the ring that holds it.
        if (i == ringCount - 1) {
            m_centerImage = ui::ImageView::create(ring->frame());
            m_centerImage->setContentMode(ui::ContentMode::scaleAspectFit);
            ring->addSubview(m_centerImage);
            centerInSuperView(*m_centerImage);
        }
        scale(*ring, 0.2);
        std::weak_ptr<ui::View> weak = ring;
        ui::View::animateWithSpring(1.0, 0.1 * i, 0.55, 0.3, [weak] {
            if (auto view = weak.lock())
                view->setTransform(gfx::AffineTransform::identity());
        });
    }
}

void Hexagons::rotateAway()
{
    std::size_t n = m_hexagons.size();
    // The index below starts at n - 2, which is unsigned and would wrap round with fewer than two
    // rings.
    if (n < 2)
        return;
    std::weak_ptr<ui::View> weakSelf = weak_from_this();
    // With five rings this visits indexes 3, 2, 1 and 0, starting after 0, 0.125, 0.25 and 0.375
    // s; index 4, which carries the picture, is left still.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        auto ring = m_hexagons[n - 2 - i];
        m_isAnimating = true;
        orv::animate(*ring, 1.0, double(i) / 8, UIPropertyEasing::easeOutExpo(), [ring] { rotate(*ring, 120); });
        delay(turnFlagSeconds, [weakSelf] {
            if (auto self = std::static_pointer_cast<Hexagons>(weakSelf.lock()))
                self->m_isAnimating = false;
        });
    }
}

}
