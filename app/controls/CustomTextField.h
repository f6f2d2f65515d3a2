#pragma once
// CustomTextField: the one-line text field of the code-built screens, which can check what was typed.

#include "platform/ui/TextField.h"

#include <functional>
#include <optional>
#include <string>

namespace orv {

/// White text on a faint white backdrop with a 10 by 8 point inner margin and a white clear button. With a check
/// (`checkText`) and a receiver (`onCompletion`), Return and the end of editing test the text: an accepted text goes
/// to the receiver (once per confirmation) and the keyboard closes; a refused one shakes the field. The validating
/// factories make the field its own delegate. Main thread only.
class CustomTextField : public ui::TextField, public ui::TextFieldDelegate {
public:
    enum class ReturnType { float_ = 0, string = 1, int_ = 2 };
    static std::optional<ReturnType> returnTypeFromRawValue(int);

    using Check = std::function<bool(const std::string&)>;
    /// Any text but the empty one.
    static bool StringCheck(const std::string&);
    /// The whole text is a decimal number (locale-independent: a comma is no separator).
    static bool FloatCheck(const std::string&);
    /// The whole text is a 64-bit decimal integer with an optional sign.
    static bool IntCheck(const std::string&);

    static std::shared_ptr<CustomTextField> create(gfx::Rect frame);
    /// The type's check and keyboard.
    static std::shared_ptr<CustomTextField> create(
        gfx::Rect frame, ReturnType returnType, std::function<void(const std::string&)> completion);
    static std::shared_ptr<CustomTextField> create(
        gfx::Rect frame, Check checker, std::function<void(const std::string&)> completion);

    Check checkText;
    std::function<void(const std::string&)> onCompletion;
    std::function<void()> onEditing;

    /// Nothing without both a check and a receiver; else delivers and resigns, or shakes.
    void checkTextAndReturn();
    /// The text when it passes the check; none (and a shake) when it fails; none without a check.
    std::optional<std::string> checkTextAndShake();

    gfx::Rect textRect(gfx::Rect bounds) const override;
    gfx::Rect editingRect(gfx::Rect bounds) const override;

    void textFieldDidBeginEditing(ui::TextField&) override;
    bool textFieldShouldChange(ui::TextField&, ui::TextRange, const std::string&) override;
    void textFieldDidEndEditing(ui::TextField&) override;
    bool textFieldShouldReturn(ui::TextField&) override;

protected:
    explicit CustomTextField(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void becomeOwnDelegate();
    bool m_delivering { false };
};

}
