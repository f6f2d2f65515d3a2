/*
 * Builds a button whose title is shown by a scrolling label laid over it. The factories build on
 * one another: the large one calls the titled one, which calls the plain one and then
 * setUpLabel(). A button from the plain factory therefore has no label until setUpLabel() is
 * called, and titleText() drops its text until then.
 */
#include "app/controls/CameraAndLensesButton.h"

#include "app/controls/MarqueeLabel.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"

namespace orv {

CameraAndLensesButton::CameraAndLensesButton(gfx::Rect frame)
    : StandardButton(frame)
{
}

std::shared_ptr<CameraAndLensesButton> CameraAndLensesButton::create(gfx::Rect frame)
{
    std::shared_ptr<CameraAndLensesButton> button(new CameraAndLensesButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<CameraAndLensesButton> CameraAndLensesButton::create(gfx::Rect frame, const std::string& title)
{
    auto button = create(frame);
    button->setFrame(frame);
    button->setUpLabel(title);
    return button;
}

std::shared_ptr<CameraAndLensesButton> CameraAndLensesButton::createLarge(
    gfx::Rect largeFrame, const std::string& title)
{
    auto button = create(largeFrame, title);
    // Replaces the device-dependent size that setUpLabel() has just chosen, so it must come after
    // the titled factory.
    button->m_scrollingTitleLabel->setFont(uiFont(shell::defaultFont(26)));
    button->m_scrollingTitleLabel->setTextColor(appColor());
    return button;
}

void CameraAndLensesButton::setUpLabel(const std::string& title)
{
    // The label takes the button's bounds as they are now, which is why the titled factory sets
    // the frame first.
    m_scrollingTitleLabel = MarqueeLabel::createWithDuration(bounds(), 30, 20);
    addSubview(m_scrollingTitleLabel);
    m_scrollingTitleLabel->setAnimationDelay(2);
    m_scrollingTitleLabel->setFont(uiFont(shell::defaultFont(isIpad() ? 18 : 14)));
    m_scrollingTitleLabel->setTextAlignment(gfx::TextAlignment::center);
    m_scrollingTitleLabel->setText(title);
    m_scrollingTitleLabel->setTextColor(appColor());
}

void CameraAndLensesButton::titleText(const std::string& text)
{
    if (m_scrollingTitleLabel)
        m_scrollingTitleLabel->setText(text);
}

}
