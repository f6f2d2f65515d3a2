// The standard button's looks, touch effects and tap handling.

#include "app/controls/StandardButton.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/Dispatch.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/ViewLook.h"

#include "platform/ui/Label.h"

namespace orv {

namespace {

// An action is known by its target and name together. Registering and removing must build the same
// pair, which is why the keys come from these helpers.
ui::ActionKey touchDownKey(const void* target)
{
    return { target, "didTouchDown:" };
}

ui::ActionKey touchUpInsideKey(const void* target)
{
    return { target, "didTouchUpInside:" };
}

}

StandardButton::StandardButton(gfx::Rect frame)
    : ui::Button(ui::ButtonType::custom, frame)
{
}

// Runs after construction rather than inside the constructor because it ends in the virtual
// `setup()`, and a virtual call made while the base is being constructed would not reach a
// subclass's override.
void StandardButton::prepare()
{
    makeSubviews();
    m_customColor = gfx::Color::clear();
    addAction(
        ui::touchDown,
        [](ui::Control& sender, ui::ControlEvent) {
            // The cast holds because the action is registered on this very button, so the sender
            // is a StandardButton.
            auto& button = static_cast<StandardButton&>(sender);
            button.didTouchDown(button);
        },
        touchDownKey(this));
    // Written straight to the field, so no touch-up-inside action is registered and a tap reports
    // nothing until `setDidTouchUpInside` is called.
    m_didTouchUpInside = [] {};
    setup();
}

std::shared_ptr<StandardButton> StandardButton::create(gfx::Rect frame)
{
    std::shared_ptr<StandardButton> button(new StandardButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<StandardButton> StandardButton::create(gfx::Rect frame, const std::string& title)
{
    auto button = create(frame);
    button->setFrame(frame);
    button->setUpLabel(title);
    return button;
}

std::shared_ptr<StandardButton> StandardButton::create(
    gfx::Rect frame, const std::string& title, gfx::Color buttonColor)
{
    auto button = create(frame);
    button->applyTitleAndColor(frame, title, buttonColor);
    return button;
}

// The type is left as it was and the title turns white. A later `updateButtonColors()`, which the
// colour and type setters run, replaces that white with black when filled or with the custom
// colour when outlined.
void StandardButton::applyTitleAndColor(gfx::Rect frame, const std::string& title, gfx::Color buttonColor)
{
    setFrame(frame);
    setUpLabel(title);
    m_customColor = buttonColor;
    titleColor(gfx::Color::white());
    setFrame(frame);
    setUpLabel(title);
    setBackgroundColor(buttonColor);
}

std::shared_ptr<StandardButton> StandardButton::create(
    gfx::Rect frame, const std::string& title, gfx::Color buttonColor, StandArdButtonType type)
{
    auto button = create(frame, title);
    // Type and colour go straight into the fields, so neither shows until `updateButtonColors()`
    // below. That call has to stay after both.
    button->m_standardButtonType = type;
    button->m_customColor = buttonColor;
    makeRounded(*button);
    button->setFrame(frame);
    button->setUpLabel(title);
    button->updateButtonColors();
    return button;
}

std::shared_ptr<StandardButton> StandardButton::createToggle(
    gfx::Rect frame, const std::string& title, gfx::Color buttonColor, bool isOn)
{
    auto button = create(frame, title);
    button->m_isToggleButton = true;
    button->m_isOn = isOn;
    button->m_customColor = buttonColor;
    makeRounded(*button);
    // The look is derived from the state once: with `isOn` false the button starts outlined, with
    // a clear background and its title in the custom colour.
    button->m_standardButtonType = isOn ? StandArdButtonType::filled : StandArdButtonType::outlined;
    button->updateButtonColors();
    button->setUpLabel(title);
    return button;
}

// A plain button only remembers the value. On a toggle the type setter repaints the background
// too, which also wipes out the pressed look.
void StandardButton::setOn(bool on)
{
    m_isOn = on;
    if (m_isToggleButton)
        setStandardButtonType(on ? StandArdButtonType::filled : StandArdButtonType::outlined);
}

void StandardButton::setCustomColor(std::optional<gfx::Color> color)
{
    // None is stored as none, not as clear, so readers of `customColor()` can still tell that no
    // colour is set.
    m_customColor = color;
    updateButtonColors();
}

void StandardButton::setDisabled(bool disabled)
{
    // The flag is kept besides the interaction switch because the end of the tap lockout reads it
    // to decide whether touches come back.
    m_disabled = disabled;
    setAlpha(disabled ? 0.2 : 1.0);
    setUserInteractionEnabled(!disabled);
}

void StandardButton::setStandardButtonType(StandArdButtonType type)
{
    m_standardButtonType = type;
    updateButtonColors();
}

// The registered action does not capture the closure. It reads the stored one at tap time, so
// assigning another closure takes effect without a new registration.
void StandardButton::setDidTouchUpInside(std::function<void()> closure)
{
    m_didTouchUpInside = std::move(closure);
    if (m_didTouchUpInside) {
        addAction(
            ui::touchUpInside,
            [](ui::Control& sender, ui::ControlEvent) {
                auto& button = static_cast<StandardButton&>(sender);
                button.didTouchUpInside(button);
            },
            touchUpInsideKey(this));
    } else {
        removeAction(touchUpInsideKey(this), ui::touchUpInside);
    }
}

void StandardButton::setText(std::optional<std::string> text)
{
    m_text = std::move(text);
    setTitle(m_text);
}

// Without a colour (a caller assigned none) the looks use clear, so nothing shows but nothing fails either.
void StandardButton::updateButtonColors()
{
    gfx::Color color = m_customColor.value_or(gfx::Color::clear());
    switch (m_standardButtonType) {
    case StandArdButtonType::filled:
        setBackgroundColor(color);
        titleColor(gfx::Color::black());
        // A toggle going from outlined to filled still carries its border, and this takes it away.
        setBorderWidth(0);
        break;
    case StandArdButtonType::outlined:
        addBorder(*this, color);
        // Clears the fill left by the filled look or by a press.
        setBackgroundColor(gfx::Color::clear());
        titleColor(color);
        break;
    }
}

// Sets the font to 14 points each time, so a size chosen with `fontSize()` has to be applied again
// after this call.
void StandardButton::setUpLabel(const std::string& title)
{
    titleLabel()->setFont(uiFont(shell::defaultFont(14)));
    titleLabel()->setTextAlignment(gfx::TextAlignment::center);
    titleLabel()->setAdjustsFontSizeToFitWidth(true);
    setText(title);
}

void StandardButton::multipleLines()
{
    titleLabel()->setNumberOfLines(0);
}

void StandardButton::fontSize(double pointSize)
{
    titleLabel()->setFont(uiFont(shell::defaultFont(pointSize)));
}

void StandardButton::titleColor(const gfx::Color& color)
{
    setTitleColor(color, ui::controlStateNormal);
    setTitleColor(colorByChangingAlphaTo(color, 0.5), ui::controlStateHighlighted);
}

void StandardButton::titleText(const std::string& text)
{
    setTitle(text);
}

// Only the background changes and `m_customColor` stays untouched, so the release can restore the
// idle look from it.
void StandardButton::touchDownEffects()
{
    gfx::Color color = m_customColor.value_or(gfx::Color::clear());
    switch (m_standardButtonType) {
    case StandArdButtonType::filled:
        setBackgroundColor(darkerColor(color, 0.2));
        break;
    case StandArdButtonType::outlined:
        setBackgroundColor(colorByChangingAlphaTo(color, 0.2));
        break;
    }
}

// Title colours and border are not part of the press, so the background is all that needs
// restoring.
void StandardButton::touchUpEffects()
{
    switch (m_standardButtonType) {
    case StandArdButtonType::filled:
        setBackgroundColor(m_customColor.value_or(gfx::Color::clear()));
        break;
    case StandArdButtonType::outlined:
        setBackgroundColor(gfx::Color::clear());
        break;
    }
}

void StandardButton::didTouchDown(ui::Button&)
{
    touchDownEffects();
}

void StandardButton::didTouchUpInside(ui::Button&)
{
    // Without a closure the tap causes no lockout, no toggle and no release look.
    if (!m_didTouchUpInside)
        return;
    // Locked before anything else runs, so the closure already finds the button closed to further
    // taps.
    setUserInteractionEnabled(false);
    // Turns touches back on unless the tap disabled the button meanwhile; a button gone by then needs nothing.
    std::weak_ptr<StandardButton> weak = std::static_pointer_cast<StandardButton>(shared_from_this());
    // If the closure calls `setDisabled(true)` during the tap, the check half a second later finds
    // the flag set and leaves touches off. Otherwise they return then.
    delay(tapLockoutSeconds, [weak] {
        if (auto button = weak.lock())
            button->setUserInteractionEnabled(!button->isDisabled());
    });
    // The toggle flips before the closure is called, so the closure reads the new `isOn()`. A
    // button that was off reports true.
    if (m_isToggleButton)
        setOn(!m_isOn);
    else
        touchUpEffects();
    // Calls a copy because the closure may assign or clear `didTouchUpInside` while it runs, which
    // would otherwise destroy the function being executed.
    auto closure = m_didTouchUpInside;
    closure();
}

void StandardButton::makeSquare()
{
    setCornerRadius(0);
    setClipsToBounds(false);
}

// Independent of the type. The filled branch of `updateButtonColors()` sets the border width back
// to 0, so call this after the last change of colour or type.
void StandardButton::outline(const gfx::Color& color)
{
    setBorderColor(color);
    setBorderWidth(1);
}

}
