// The banner of a received shot.

#include "app/remote/LittleAlert.h"

#include "app/foundation/Dispatch.h"
#include "app/foundation/StringHelpers.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

// Builds a rounded banner with a centred label and plays its whole appearance as a chain of
// animations. animateIn() takes the current position as the resting place, so the caller must add
// the banner to its parent and position it first. The animation blocks hold the banner weakly and
// do not keep it alive.
std::shared_ptr<LittleAlert> LittleAlert::create(gfx::Rect frame, const std::string& text)
{
    return std::shared_ptr<LittleAlert>(new LittleAlert(frame, text));
}

LittleAlert::LittleAlert(gfx::Rect frame, const std::string& text)
    : ui::View(frame)
{
    m_label = StandardLabel::create({ 0, 0, frame.width() * 0.8, frame.height() }, 15, uppercased(text));
    m_label->setNumberOfLines(2);
    addSubview(m_label);
    m_label->setTextAlignment(gfx::TextAlignment::center);
    m_label->setTextColor(gfx::Color::black());
    centerInSuperView(*m_label);
    setBackgroundColor(appColor());
    roundCorner(*this, 5);
}

void LittleAlert::animateIn()
{
    // Resting at y 750 with a height of 50, the banner jumps to 800 at once, rises to 750 and
    // finally falls back to 800.
    const double restingY = y(*this);
    const double drop = height(*this);
    setY(*this, restingY + drop);
    std::weak_ptr<LittleAlert> weak = std::static_pointer_cast<LittleAlert>(shared_from_this());
    ui::AnimationOptions easeOut { ui::AnimationCurve::easeOut };
    ui::View::animate(
        0.5, 0, easeOut,
        [weak, restingY] {
            if (auto self = weak.lock())
                setY(*self, restingY);
        },
        [weak, restingY, drop, easeOut](bool) {
            delay(2, [weak, restingY, drop, easeOut] {
                // A banner that is gone by the end of the stay starts no second animation.
                if (!weak.lock())
                    return;
                ui::View::animate(
                    1.0, 0, easeOut,
                    [weak, restingY, drop] {
                        if (auto self = weak.lock())
                            setY(*self, restingY + drop);
                    },
                    [weak](bool) {
                        if (auto self = weak.lock())
                            self->removeFromSuperview();
                    });
            });
        });
}

}
