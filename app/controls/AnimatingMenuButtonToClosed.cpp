// The menu button's strokes and their fold.

#include "app/controls/AnimatingMenuButtonToClosed.h"

#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include <numbers>

namespace orv {

namespace {

constexpr double lineHeight = 3;
constexpr double springDamping = 0.2;
constexpr double springVelocity = 1;
const ui::AnimationOptions easeIn { ui::AnimationCurve::easeIn };

gfx::AffineTransform rotation(double degrees)
{
    return gfx::AffineTransform::rotation(degrees * std::numbers::pi / 180);
}

}

AnimatingMenuButtonToClosed::AnimatingMenuButtonToClosed(gfx::Rect frame)
    : StrokeGlyphButton(frame)
{
}

// The strokes are placed from the frame given here. A 60 by 60 button gets a spacing of 10 and
// strokes 30 wide, with their centres at y 20, 30 and 40.
std::shared_ptr<AnimatingMenuButtonToClosed> AnimatingMenuButtonToClosed::create(gfx::Rect frame)
{
    std::shared_ptr<AnimatingMenuButtonToClosed> button(new AnimatingMenuButtonToClosed(frame));
    button->prepare();
    const double h = frame.height();
    button->setBackgroundColor(gfx::Color::white());
    makeCircle(*button);
    if (button->colorToUse())
        button->setCurrentColor(*button->colorToUse());
    button->setHighlightColor(gfx::Color::lightGray());
    button->m_topLine = button->addLine();
    setCenterY(*button->m_topLine, h / 2 - button->spacing());
    button->m_middleLine = button->addLine();
    setCenterY(*button->m_middleLine, h / 2);
    button->m_bottomLine = button->addLine();
    setCenterY(*button->m_bottomLine, h / 2 + button->spacing());
    button->setColorToUse(gfx::Color::white());
    return button;
}

// Worked out from the current frame at each call, and used both by create() and by
// animateToMenu(), so the unfolded strokes return to where they were first laid out as long as the
// frame keeps its size.
double AnimatingMenuButtonToClosed::spacing() const
{
    return frame().width() / 6;
}

std::shared_ptr<ui::View> AnimatingMenuButtonToClosed::addLine()
{
    auto line = ui::View::create({ 0, 0, frame().width() / 2, lineHeight });
    line->setBackgroundColor(gfx::Color::black());
    line->setUserInteractionEnabled(false);
    addSubview(line);
    // Centring works against the superview, so the stroke must have been added first.
    horizontallyCenterInSuperView(*line);
    return line;
}

void AnimatingMenuButtonToClosed::toggleMenu()
{
    // The flag starts out true, so the first toggle folds the strokes into an X.
    if (m_isMenu)
        animateToClose();
    else
        animateToMenu();
}

void AnimatingMenuButtonToClosed::updateColors()
{
    // Walks over pointers to the members, which avoids copying the shared pointers; strokes that
    // are not made yet are skipped.
    for (auto* line : { &m_topLine, &m_middleLine, &m_bottomLine })
        if (*line)
            (*line)->setBackgroundColor(currentColor());
}

void AnimatingMenuButtonToClosed::animateToClose()
{
    auto top = m_topLine, middle = m_middleLine, bottom = m_bottomLine;
    const double centre = frame().height() / 2;
    ui::View::animate(
        m_animationDuration, 0, easeIn,
        [top, middle, bottom, centre] {
            // The middle stroke vanishes while the outer two meet on the centre line, so that the
            // turn by 45 degrees each way makes them cross there.
            setWidth(*middle, 0);
            setCenterY(*top, centre);
            setCenterY(*bottom, centre);
        },
        [top, bottom](bool) {
            ui::View::animateWithSpring(0.4, 0, springDamping, springVelocity, [top, bottom] {
                top->setTransform(rotation(45));
                bottom->setTransform(rotation(-45));
            });
        });
    m_isMenu = false;
}

void AnimatingMenuButtonToClosed::animateToMenu()
{
    auto top = m_topLine, middle = m_middleLine, bottom = m_bottomLine;
    // Taken before the animation starts, since the blocks capture the strokes and these numbers
    // but not the button.
    const double centre = frame().height() / 2, offset = spacing();
    ui::View::animateWithSpring(
        0.3, 0.1, springDamping, springVelocity,
        [top, middle, bottom] {
            top->setTransform(rotation(0));
            bottom->setTransform(rotation(0));
            // Read after the top stroke's turn has been undone, so that it is the width of the
            // flat stroke: 30 in a 60-wide button.
            setWidth(*middle, width(*top));
        },
        [top, middle, bottom, centre, offset](bool) {
            ui::View::animateWithSpring(0.2, 0, springDamping, springVelocity, [top, middle, bottom, centre, offset] {
                // The strokes part only once they lie flat. With a centre of 30 and an offset of
                // 10 they go back to y 20 and 40.
                setCenterY(*top, centre - offset);
                setCenterY(*bottom, centre + offset);
                setCenterY(*middle, centre);
            });
        });
    m_isMenu = true;
}

}
