#pragma once
// MultiLineText: the storyboard's full-screen text entry: a dimmed screen with a bar holding a growing text field
// and "DONE", kept just above the keyboard.

#include "app/controls/StandardButton.h"
#include "app/storyboard/NextGrowingTextView.h"

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// "DONE" hands a non-empty text to the completion (nothing is trimmed) and closes the entry; a tap on the dimmed
/// area closes it without a call. The entry removes itself when it closes and is not reused. Main thread only.
class MultiLineText : public ui::View {
public:
    static std::shared_ptr<MultiLineText> create(gfx::Rect frame, std::function<void(const std::string&)> completion);
    static std::shared_ptr<MultiLineText> create(
        gfx::Rect frame, const std::string& initialText, std::function<void(const std::string&)> completion);

    const std::shared_ptr<NextGrowingTextView>& growingTextField() const { return m_growingTextField; }
    const std::shared_ptr<ui::View>& holderView() const { return m_holderView; }
    const std::shared_ptr<StandardButton>& saveButton() const { return m_saveButton; }
    const std::shared_ptr<ui::View>& tapView() const { return m_tapView; }
    double keyboardHeight() const { return m_keyboardHeight; }

    /// Re-lays the bar above the keyboard after a keyboard or text-height change, animated over 0.25 s.
    void reposition();
    /// The keyboard's end frame, when the report carries one; without it the layout stays.
    void keyboardWillShow(std::optional<gfx::Rect> endFrame);
    void keyboardWillHide(std::optional<gfx::Rect> endFrame);

private:
    MultiLineText(gfx::Rect frame, std::function<void(const std::string&)> completion);
    void build();
    void done();

    std::shared_ptr<NextGrowingTextView> m_growingTextField;
    std::shared_ptr<ui::View> m_holderView;
    std::shared_ptr<StandardButton> m_saveButton;
    std::shared_ptr<ui::View> m_tapView;
    double m_keyboardHeight { 0 };
    std::function<void(const std::string&)> m_completionHandler;
};

}
