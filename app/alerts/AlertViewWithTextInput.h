#pragma once
// AlertViewWithTextInput: the in-view alert that asks for one typed value.

#include "app/alerts/AlertView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextField.h"

namespace orv {

class CustomTextField;

/// The notification a host posts when the on-screen keyboard is about to show, with the keyboard's final frame (a
/// `gfx::Rect`, screen points) under `keyboardFrameEndUserInfoKey`.
inline constexpr const char* keyboardWillShowNotification = "KeyboardWillShow";
inline constexpr const char* keyboardFrameEndUserInfoKey = "KeyboardFrameEnd";

/// An alert with one text field between the message and the buttons. The first button hands the typed text to the
/// caller's check, which accepts it (the alert closes) or refuses it (the box shakes and the text stays); the last
/// button closes without a value. While the keyboard comes up the box moves above it. Main thread only.
class AlertViewWithTextInput : public AlertView {
public:
    /// Accepts (true) or refuses (false) the typed text.
    using Closure = std::function<bool(const std::string&)>;

    /// First button accepts (on a decimal pad every "," reads as "."), last button closes, buttons between do
    /// nothing; a single button keeps the plain dismissing action and never calls the closure.
    static std::shared_ptr<AlertViewWithTextInput> create(
        const std::string& title, const std::vector<std::string>& buttonTitles, Closure closure);
    static std::shared_ptr<AlertViewWithTextInput> create(const std::string& title,
        const std::vector<std::string>& buttonTitles, ui::KeyboardType keypadType, Closure closure);
    /// With a message line under the title.
    static std::shared_ptr<AlertViewWithTextInput> create(const std::string& title,
        const std::vector<std::string>& buttonTitles, const std::string& message, ui::KeyboardType keypadType,
        Closure closure);
    /// Button i runs check i with the text as typed (no comma replacement); the last button closes.
    static std::shared_ptr<AlertViewWithTextInput> create(const std::string& title,
        const std::vector<std::string>& buttonTitles, const std::string& message, ui::KeyboardType keypadType,
        std::vector<Closure> completionBlocks);

    const std::shared_ptr<ui::TextField>& inputLabel() const { return m_inputLabel; }
    void setInputLabel(std::shared_ptr<ui::TextField> field) { m_inputLabel = std::move(field); }

    /// A 200 by 30 field, no autocorrection, white on black at half alpha, made first responder.
    void addInputLabel();
    /// Ends the keyboard observation, fades out and leaves the superview 0.4 s later.
    void close();
    /// Moves the box so that its bottom edge lies above the keyboard, when the keyboard would cover it.
    void keyboardWillShow(const pf::Notification&);

    void reposition() override;
    /// Slides the box up from below the edge, and gives the field the keyboard 0.8 s later.
    void moveToPosition() override;

protected:
    AlertViewWithTextInput() = default;
    /// The width of the field the closure forms make.
    virtual double closureFieldWidth() const { return 200; }
    void buildWithClosure(const std::string& title, const std::vector<std::string>& buttonTitles, Closure);
    void buildWithBlocks(const std::string& title, const std::vector<std::string>& buttonTitles,
        const std::string& message, ui::KeyboardType keypadType, std::vector<Closure> completionBlocks);
    template <class T>
    static std::shared_ptr<T> make(
        const std::string& title, const std::vector<std::string>& buttonTitles, Closure closure)
    {
        std::shared_ptr<T> alert(new T());
        alert->buildWithClosure(title, buttonTitles, std::move(closure));
        return alert;
    }

private:
    void observeKeyboard();
    void check(const Closure&, bool replaceCommas);
    void centerFieldUnderTitle();

    std::shared_ptr<ui::TextField> m_inputLabel;
    pf::ObserverToken m_keyboardObservation;
};

}
