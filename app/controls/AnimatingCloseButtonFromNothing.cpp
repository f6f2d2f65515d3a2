// The close button's strokes and their two animations.

#include "app/controls/AnimatingCloseButtonFromNothing.h"

#include "app/foundation/Dispatch.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include <numbers>

namespace orv {

namespace {

constexpr double strokeWidth = 22;
constexpr double strokeHeight = 2;
constexpr double springDamping = 0.2;
constexpr double springVelocity = 1;
const ui::AnimationOptions easeIn { ui::AnimationCurve::easeIn };

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

}

AnimatingCloseButtonFromNothing::AnimatingCloseButtonFromNothing(gfx::Rect frame)
    : StrokeGlyphButton(frame)
{
}

std::shared_ptr<AnimatingCloseButtonFromNothing> AnimatingCloseButtonFromNothing::create(gfx::Rect frame)
{
    // The constructor is protected, which std::make_shared could not reach, so the button is built
    // with new inside this static member.
    std::shared_ptr<AnimatingCloseButtonFromNothing> button(new AnimatingCloseButtonFromNothing(frame));
    button->prepare();
    const double w = frame.width(), h = frame.height();
    button->setBackgroundColor(gfx::Color::black());
    makeCircle(*button);
    button->setCurrentColor(button->colorToUse().value_or(appColor()));
    button->setHighlightColor(gfx::Color::lightGray());

    // The full stroke, centred across the button: for a 44 by 44 frame it starts at x 11, y 22 and
    // measures 22 by 2.
    button->m_middle = ui::View::create({ (w - strokeWidth) / 2, h / 2, strokeWidth, strokeHeight });
    button->m_middle->setBackgroundColor(button->colorToUse());
    // The strokes pass their touches to the button, as the platform's responder chain would.
    button->m_middle->setUserInteractionEnabled(false);
    verticallyCenterInSuperView(*button->m_middle); // Not in the button yet: it stays where it is.
    button->addSubview(button->m_middle);
    // The second stroke copies the first one's frame while that still has its full size. It has to
    // come before the collapse below, because animateToClosed() reads this frame as the size and
    // place to grow to.
    button->m_bottomLine = ui::View::create(button->m_middle->frame());
    button->m_bottomLine->setBackgroundColor(button->colorToUse());
    button->m_bottomLine->setUserInteractionEnabled(false);
    button->addSubview(button->m_bottomLine);
    button->m_bottomLine->setHidden(true);

    setBottomY(*button, y(*button->m_bottomLine));
    // Collapses the first stroke to no width at the centre line, x 22 in a 44-wide button, so that
    // it has nothing to show until animateToClosed() runs.
    setWidth(*button->m_middle, 0);
    setX(*button->m_middle, w / 2);
    button->setCornerRadius(h / 2);
    button->setClipsToBounds(true);

    std::weak_ptr<AnimatingCloseButtonFromNothing> weak = button;
    // The timer holds only a weak pointer, so waiting for it does not keep the button alive; if
    // the button is gone by then, nothing happens.
    delay(appearanceDelaySeconds, [weak] {
        if (auto self = weak.lock())
            self->animateToClosed();
    });
    button->setColorToUse(appColor());
    // Has to follow the accent colour set just above, since dravonColors() replaces it with black.
    if (shell::isDravon())
        button->dravonColors();
    return button;
}

void AnimatingCloseButtonFromNothing::dravonColors()
{
    setBackgroundColor(gfx::Color::clear());
    setColorToUse(gfx::Color::black());
}

void AnimatingCloseButtonFromNothing::updateColors()
{
    // Either stroke may still be null, as create() already sets colours before it makes them.
    if (m_middle)
        m_middle->setBackgroundColor(currentColor());
    if (m_bottomLine)
        m_bottomLine->setBackgroundColor(currentColor());
}

void AnimatingCloseButtonFromNothing::animateToClosed()
{
    // The blocks hold the strokes themselves and not the button, so both views last until the
    // animations are done, even if the button goes first.
    auto middle = m_middle, bottomLine = m_bottomLine;
    ui::View::animate(
        0.4, 0, easeIn, [middle, bottomLine] { middle->setFrame(bottomLine->frame()); },
        [middle, bottomLine](bool) {
            // The first stroke now has the same frame as this one, so showing it changes nothing
            // on screen until the two turn opposite ways.
            bottomLine->setHidden(false);
            ui::View::animateWithSpring(0.4, 0, springDamping, springVelocity, [middle, bottomLine] {
                middle->setTransform(gfx::AffineTransform::rotation(radians(45)));
                bottomLine->setTransform(gfx::AffineTransform::rotation(radians(-45)));
            });
        });
}

void AnimatingCloseButtonFromNothing::animateToOpen()
{
    auto middle = m_middle, bottomLine = m_bottomLine;
    // Read here because the blocks below do not capture the button.
    const double halfWidth = bounds().width() / 2;
    ui::View::animateWithSpring(
        0.3, 0.1, springDamping, springVelocity,
        [middle, bottomLine] {
            middle->setTransform(gfx::AffineTransform::identity());
            bottomLine->setTransform(gfx::AffineTransform::identity());
        },
        [middle, bottomLine, halfWidth](bool) {
            bottomLine->setHidden(true);
            ui::View::animateWithSpring(0.2, 0, springDamping, springVelocity, [middle, halfWidth] {
                // Only x and width change: in a 44-wide button the stroke ends at x 22 with width
                // 0, as create() left it, ready to grow again.
                middle->setFrame({ halfWidth, y(*middle), 0, height(*middle) });
            });
        });
}

}
