/*
 * Runs an endless slide of two identical icons by chaining animations: each pass puts both icons
 * at their starting places, animates them one width to the right and, on completion, begins the
 * next pass.
 */
#include "app/help/StreamingIcon.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

StreamingIcon::StreamingIcon(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<StreamingIcon> StreamingIcon::create(gfx::Rect frame)
{
    std::shared_ptr<StreamingIcon> icon(new StreamingIcon(frame));
    icon->m_leftIcon = PlainIcon::create(icon->bounds(), SimpleButtonType::remoteButton, briselColor());
    icon->addSubview(icon->m_leftIcon);
    setRightX(*icon->m_leftIcon, 0);
    icon->m_rightIcon = PlainIcon::create(icon->bounds(), SimpleButtonType::remoteButton, briselColor());
    icon->addSubview(icon->m_rightIcon);
    icon->setClipsToBounds(true);
    // The first pass starts before the caller can add the icon to a window, so it must be in one
    // by the time that pass completes or the loop ends there.
    icon->animateAcross();
    return icon;
}

void StreamingIcon::animateAcross()
{
    // At width 40 the left icon goes from -40 to 0 and the right one from 0 to 40; the last
    // picture equals the first, so this jump back is not seen.
    setRightX(*m_leftIcon, 0);
    setX(*m_rightIcon, 0);
    std::weak_ptr<StreamingIcon> weak = std::static_pointer_cast<StreamingIcon>(shared_from_this());
    double across = bounds().size.width;
    ui::View::animate(
        3, 0, ui::AnimationOptions { ui::AnimationCurve::linear },
        [weak, across] {
            if (auto self = weak.lock()) {
                setX(*self->m_leftIcon, 0);
                setX(*self->m_rightIcon, across);
            }
        },
        [weak](bool) {
            // Once off screen the slide stops; a later `animateAcross()` starts it again.
            auto self = weak.lock();
            if (self && self->window())
                self->animateAcross();
        });
}

}
