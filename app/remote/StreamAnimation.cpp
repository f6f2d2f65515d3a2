// The teaser's animation.

#include "app/remote/StreamAnimation.h"

#include "app/remote/PulsingRings.h"
#include "app/remote/Unicorn.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

// Layers a picture over pulsing rings and adds two half-width copies above its sides. create()
// calls build() once the object is complete, because build() goes through the virtual
// addUnicorn().
std::shared_ptr<StreamAnimation> StreamAnimation::create(gfx::Rect frame)
{
    std::shared_ptr<StreamAnimation> animation(new StreamAnimation(frame));
    animation->build();
    return animation;
}

StreamAnimation::StreamAnimation(gfx::Rect frame)
    : ui::View(frame)
{
}

void StreamAnimation::build()
{
    const double w = bounds().width();
    m_rings = PulsingRings::create(0.75 * w, colorFromHexString("e5eae6"), 8);
    m_rings->setSpeed(0.5);
    addSubview(m_rings);
    m_rings->start();

    m_picture = Unicorn::create({ 0, 0, w / 2, w / 4 });
    addSubview(m_picture);
    centerInSuperView(*m_picture);
    m_rings->setCenter(m_picture->center());

    auto left = addUnicorn();
    // In a view 400 wide the picture spans x 100 to 300, so the small ones are centred on x 100
    // and 300, halfway between the view's top and the picture's top.
    left->setCenter({ x(*m_picture), y(*m_picture) / 2 });
    auto right = addUnicorn();
    right->setCenter({ rightX(*m_picture), y(*m_picture) / 2 });
}

std::shared_ptr<Unicorn> StreamAnimation::addUnicorn()
{
    auto small = Unicorn::create({ 0, 0, bounds().width() / 4, bounds().width() / 8 });
    addSubview(small);
    return small;
}

}
