#pragma once
// StandardButton: the text button of the code-built screens and the base of all the program's buttons.

#include "platform/ui/Button.h"

#include <functional>
#include <optional>
#include <string>

namespace orv {

/// A titled button, filled with its colour or outlined in it, with a pressed look, an optional two-state toggle, a
/// dimmed disabled form, and one closure for a completed tap. After each reported tap it takes no touches for half
/// a second. Setters apply the look at once; the factories store their values and apply the look explicitly.
/// Main thread only.
class StandardButton : public ui::Button {
public:
    enum class StandArdButtonType { filled, outlined };

    static std::shared_ptr<StandardButton> create(gfx::Rect frame);
    static std::shared_ptr<StandardButton> create(gfx::Rect frame, const std::string& title);
    /// A white title on the colour, neither rounded nor outlined.
    static std::shared_ptr<StandardButton> create(gfx::Rect frame, const std::string& title, gfx::Color buttonColor);
    /// The look of the type, rounded to a capsule.
    static std::shared_ptr<StandardButton> create(
        gfx::Rect frame, const std::string& title, gfx::Color buttonColor, StandArdButtonType type);
    /// A capsule that flips between filled (on) and outlined (off) with every completed tap.
    static std::shared_ptr<StandardButton> createToggle(
        gfx::Rect frame, const std::string& title, gfx::Color buttonColor, bool isOn);

    bool isToggleButton() const { return m_isToggleButton; }
    void setToggleButton(bool value) { m_isToggleButton = value; }
    bool isOn() const { return m_isOn; }
    /// On a toggle button the look follows: filled when on, outlined when off.
    virtual void setOn(bool);
    const std::optional<gfx::Color>& customColor() const { return m_customColor; }
    virtual void setCustomColor(std::optional<gfx::Color>);
    bool isDisabled() const { return m_disabled; }
    /// Dims to alpha 0.2 and takes no touches, or back to alpha 1 with touches.
    void setDisabled(bool);
    StandArdButtonType standardButtonType() const { return m_standardButtonType; }
    void setStandardButtonType(StandArdButtonType);
    const std::function<void()>& didTouchUpInside() const { return m_didTouchUpInside; }
    /// A closure registers the touch-up-inside handling (once however often assigned); an empty one removes it.
    void setDidTouchUpInside(std::function<void()>);
    const std::optional<std::string>& text() const { return m_text; }
    /// The normal-state title; none removes it.
    void setText(std::optional<std::string>);

    virtual void updateButtonColors();
    virtual void setUpLabel(const std::string& title);
    void multipleLines();
    void fontSize(double pointSize);
    using ui::Button::titleColor;
    /// The normal-state title colour, and the same at alpha 0.5 while pressed.
    void titleColor(const gfx::Color&);
    /// Shows the text as the title without changing `text`.
    virtual void titleText(const std::string&);
    virtual void touchDownEffects();
    virtual void touchUpEffects();
    /// The touch-down action.
    virtual void didTouchDown(ui::Button& sender);
    /// The touch-up-inside action: lockout, toggle or release look, then the closure.
    virtual void didTouchUpInside(ui::Button& sender);
    void makeSquare();
    void outline(const gfx::Color&);

    static constexpr double tapLockoutSeconds = 0.5;

protected:
    explicit StandardButton(gfx::Rect frame);
    /// The common start of every factory: subviews, clear colour, the touch-down action, the stored empty closure
    /// (not registered) and the `setup()` hook. Subclass factories call it right after construction.
    void prepare();
    /// The titled, coloured set-up on a prepared button: the title, a white title colour and the background.
    void applyTitleAndColor(gfx::Rect frame, const std::string& title, gfx::Color buttonColor);
    /// The hook `prepare()` runs last.
    virtual void setup() { }
    /// Stores without the setter's reaction, for factories.
    void storeCustomColor(std::optional<gfx::Color> color) { m_customColor = color; }
    void storeOn(bool on) { m_isOn = on; }
    void storeStandardButtonType(StandArdButtonType type) { m_standardButtonType = type; }
    void storeText(std::optional<std::string> text) { m_text = std::move(text); }

    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }

private:
    bool m_isToggleButton { false };
    bool m_isOn { false };
    std::optional<gfx::Color> m_customColor;
    bool m_disabled { false };
    StandArdButtonType m_standardButtonType { StandArdButtonType::filled };
    std::function<void()> m_didTouchUpInside;
    std::optional<std::string> m_text;
};

}
