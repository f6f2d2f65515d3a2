/*
 * Composes a menu entry from a LogoCircle and a caption placed by the button's own size, and
 * answers presses by dimming the circle. The titled create() starts from the plain one, so both
 * kinds go through prepare().
 */
#include "app/help/MainMenuButton.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/DeviceFacts.h"
#include "app/help/LogoCircle.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"

#include <cctype>

namespace orv {

namespace {

std::string capitals(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}

MainMenuButton::MainMenuButton(gfx::Rect frame)
    : StandardButton(frame)
{
}

std::shared_ptr<MainMenuButton> MainMenuButton::create(gfx::Rect frame)
{
    std::shared_ptr<MainMenuButton> button(new MainMenuButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<MainMenuButton> MainMenuButton::create(gfx::Rect frame, const std::string& title, TesselMenuChoice type)
{
    auto button = create(frame);
    button->m_simpleButtonType = type;

    // The circle takes the height less 40 points. In a button 140 high it covers 0 to 100, while
    // the 50-point caption box ends at 145 and so starts at 95, overlapping the circle by 5
    // points.
    double side = frame.size.height - 40;
    button->m_logoCircle = LogoCircle::create({ 0, 0, side, side }, type);
    button->addSubview(button->m_logoCircle);
    setCenterX(*button->m_logoCircle, frame.size.width / 2);

    button->m_bottomLabel = StandardLabel::create(
        { 0, 0, frame.size.width + 100, 50 }, isIpad() ? 13 : 11, gfx::TextAlignment::center, capitals(title));
    button->addSubview(button->m_bottomLabel);
    button->m_bottomLabel->setTextColor(gfx::Color::white());
    setKerning(*button->m_bottomLabel, 2);
    button->m_bottomLabel->setNumberOfLines(3);
    // The caption is wider than the button, so centring it on half the button's width lets it
    // stick out 50 points at either side.
    setCenterX(*button->m_bottomLabel, frame.size.width / 2);
    setBottomY(*button->m_bottomLabel, frame.size.height + 5);
    return button;
}

void MainMenuButton::touchDownEffects()
{
    // An entry made without a title has no circle, so both touch methods check for it.
    if (m_logoCircle)
        m_logoCircle->setAlpha(0.8);
    bounceIn(*this);
}

void MainMenuButton::touchUpEffects()
{
    if (m_logoCircle)
        m_logoCircle->setAlpha(1);
}

}
