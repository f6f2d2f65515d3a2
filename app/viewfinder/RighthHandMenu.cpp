/*
 * Fills a column with tool buttons, passes their touches to a delegate and colours them by the
 * state of their tools. `build()` creates the buttons, then places and colours them; both later
 * steps dereference every button member, so they must follow the creation. Apart from streaming,
 * which the host sets, the active states are read afresh from the settings in `updateButtons()`,
 * so a changed setting shows after the next call.
 */
#include "app/viewfinder/RighthHandMenu.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/SettingsEnumerations.h"
#include "app/viewfinder/OverlayMenuProtocol.h"
#include "app/viewfinder/ThirdsType.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Assert.h"

namespace orv {

using shell::GlobalSettingsiCloud;

std::shared_ptr<RighthHandMenu> RighthHandMenu::create(gfx::Rect frame)
{
    auto menu = std::shared_ptr<RighthHandMenu>(new RighthHandMenu(frame));
    menu->build();
    return menu;
}

RighthHandMenu::RighthHandMenu(gfx::Rect frame)
    : View(frame)
    , m_offColor(appColor())
{
}

// Takes the delegate's operation as a member pointer, so one function serves all the buttons. The
// locked pointer keeps the delegate alive during the call.
void RighthHandMenu::report(void (OverlayMenuProtocol::*operation)())
{
    if (auto delegate = m_delegate.lock())
        ((*delegate).*operation)();
}

void RighthHandMenu::build()
{
    // `addButton()` reads this for both sides of each square, so it is set before the first button
    // is made.
    m_buttonWidth = 30;
    std::weak_ptr<RighthHandMenu> weak = std::static_pointer_cast<RighthHandMenu>(shared_from_this());
    // Makes a touch closure for one operation. The menu owns the buttons and they hold these
    // closures, so the menu is captured weakly to avoid a cycle.
    auto reporter = [weak](void (OverlayMenuProtocol::*operation)()) {
        return [weak, operation] {
            if (auto menu = weak.lock())
                menu->report(operation);
        };
    };
    m_exposureButton
        = addButton(SimpleButtonType::brightnessButton, reporter(&OverlayMenuProtocol::openExposureSlider));
    m_remoteButton = addButton(SimpleButtonType::remoteButton, reporter(&OverlayMenuProtocol::remoteTouched));
    m_peopleButton = addButton(SimpleButtonType::peopleButton, reporter(&OverlayMenuProtocol::standinTouched));
    m_filterButton = addButton(SimpleButtonType::lut, reporter(&OverlayMenuProtocol::filterTouched));
    m_frameLinesButton = addButton(SimpleButtonType::gridButton, reporter(&OverlayMenuProtocol::wireframesTouched));
    m_lensAdapter = addButton(SimpleButtonType::iPro, reporter(&OverlayMenuProtocol::openIpro));
    m_snailButton = addButton(SimpleButtonType::snail, reporter(&OverlayMenuProtocol::snailTouched));
    rePositionButtons();
    updateButtons();
}

// The button is left at y 0. One added from outside is not in the lists of `rePositionButtons()`
// and `updateButtons()`, so its caller has to place and recolour it.
std::shared_ptr<SimpleMenuButton> RighthHandMenu::addButton(SimpleButtonType type, std::function<void()> closure)
{
    auto button = SimpleMenuButton::create({ 0, 0, m_buttonWidth, m_buttonWidth }, type);
    button->setColorToUse(m_offColor);
    onTouchUpInside(button, [closure = std::move(closure)](ui::Control&) { closure(); });
    addSubview(button);
    return button;
}

void RighthHandMenu::setStreaming(bool streaming)
{
    m_streaming = streaming;
    updateButtons();
}

void RighthHandMenu::rePositionButtons()
{
    double spacing = isIphone6OrSmaller() ? 5 : (isIpad() ? 40 : 15);
    double next = spacing;
    // This list sets the order on screen, not the order of creation. With a spacing of 15 and
    // 30-point buttons the tops fall at 15, 60, 105 and so on to 285, and the menu becomes 315
    // high.
    for (auto* button : { &m_exposureButton, &m_filterButton, &m_peopleButton, &m_frameLinesButton, &m_snailButton,
             &m_remoteButton, &m_lensAdapter }) {
        setX(**button, 0);
        setY(**button, next);
        next = bottomY(**button) + spacing;
    }
    // The height comes from the adapter button, so that button has to stay last in the list above.
    setHeight(*this, bottomY(*m_lensAdapter));
}

void RighthHandMenu::updateButtons()
{
    ORV_ASSERT_MAIN_THREAD();
    auto colour = [this](bool active) { return active ? hilightBlue() : m_offColor; };
    // Read once, so that the adapter button's colour and its visibility agree.
    bool adapter = shell::usingSupplementarylens(GlobalSettingsiCloud::currentSupplimentaryLens().get());
    ui::View::animate(0.4, [&] {
        m_remoteButton->setColorToUse(colour(m_streaming));
        m_peopleButton->setColorToUse(colour(GlobalSettingsiCloud::showSilhouette().get()));
        m_exposureButton->setColorToUse(
            colour(GlobalSettingsiCloud::currentExposureSettings().get() == shell::ExposureSettings::simple_Exposure));
        m_frameLinesButton->setColorToUse(colour(shell::thereAreFrameMarkings()));
        m_filterButton->setColorToUse(colour(GlobalSettingsiCloud::useFilter()));
        m_lensAdapter->setColorToUse(colour(adapter));
        m_lensAdapter->setHidden(!adapter);
        m_snailButton->setColorToUse(colour(thirdsOverlayType() != ThirdsType::none));
    });
    rePositionButtons();
}

}
