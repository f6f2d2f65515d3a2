#pragma once
// AlertView: the message box a code-built screen lays over its own view, with a title, a message and text buttons.

#include "platform/graphics/AttributedString.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class PickerView;
class PickerViewDelegate;
}

namespace orv {

class StandardButton;
class StandardLabel;

/// A full-screen dimmed backdrop with a rounded box holding a title, a message and one or more buttons. It fades in
/// the moment it is made; the caller only adds it to a view of its screen. The last button dismisses it (fade out,
/// then `completionHandler`); the other buttons act only when a completion or a list of closures was given, and then
/// run their closure and close. A closing alert is removed from its superview 0.4 s after the press. Button actions
/// hold the alert weakly, so it lives exactly as long as its superview holds it. Main thread only.
class AlertView : public ui::View {
public:
    using Action = std::function<void()>;

    /// Only the dismissing (last) button acts.
    static std::shared_ptr<AlertView> create(
        const std::string& title, const std::vector<std::string>& buttonTitles, const std::string& message);
    /// The first button (or the only one) runs `completion`, then closes.
    static std::shared_ptr<AlertView> create(const std::string& title, const std::vector<std::string>& buttonTitles,
        const std::string& message, Action completion);
    /// Button i, for every button but the last, runs block i, then closes; extra blocks are never run, and a button
    /// without a block just closes.
    static std::shared_ptr<AlertView> create(const std::string& title, const std::vector<std::string>& buttonTitles,
        const std::string& message, std::vector<Action> completionBlocks);

    const std::shared_ptr<ui::View>& alertView() const { return m_alertView; }
    const std::shared_ptr<StandardLabel>& headerLabel() const { return m_headerLabel; }
    const std::shared_ptr<StandardLabel>& mainLabel() const { return m_mainLabel; }
    /// The action buttons in title order, then the dismissing button.
    const std::vector<std::shared_ptr<StandardButton>>& buttons() const { return m_buttons; }
    double buttonHeight() const { return m_buttonHeight; }
    const std::shared_ptr<StandardButton>& cancelButton() const { return m_cancelButton; }
    /// Run by the dismissing button right after the fade-out begins; does nothing by default.
    Action completionHandler = [] {};

    /// The size of the box (its origin is ignored).
    virtual gfx::Rect alertRect() const;
    /// Lays out the message and the buttons and fits the box around them, centred in the backdrop.
    virtual void reposition();
    /// `reposition()`, then the box springs up from below the bottom edge to the centre.
    virtual void moveToPosition();

protected:
    AlertView();
    /// The common construction: backdrop, box, labels and buttons, then the fade-in. Subclass factories run it
    /// first; `alertRect()` of the class being made sizes the box.
    void build(const std::string& title, const std::vector<std::string>& buttonTitles);
    /// The message text, then `moveToPosition()`.
    void applyMessage(const std::string& message);
    void applyCompletion(Action completion);
    void applyCompletionBlocks(std::vector<Action> completionBlocks);
    /// Fades out and leaves the superview 0.4 s later.
    void fadeOutAndRemoveSelf();
    /// The box is moved below the bottom edge and springs back to where it was.
    void springIn(double duration, double dampingRatio, double initialVelocity);
    /// A one-column wheel 10 points under the title, as wide as the box and 220 points high, fed by the delegate.
    std::shared_ptr<ui::PickerView> addWheel(const std::shared_ptr<ui::PickerViewDelegate>&);
    /// A wheel row's text: white, in the program's font at 15 points.
    static gfx::AttributedString wheelRowTitle(const std::string&);
    /// A 1-point line along the top of a stacked button.
    static void addTopLine(ui::View& button);

    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }
    template <class T> std::weak_ptr<T> weakSelf() { return self<T>(); }

private:
    std::shared_ptr<ui::View> m_alertView;
    std::shared_ptr<StandardLabel> m_headerLabel;
    std::shared_ptr<StandardLabel> m_mainLabel;
    std::vector<std::shared_ptr<StandardButton>> m_buttons;
    double m_buttonHeight { 40 };
    std::shared_ptr<StandardButton> m_cancelButton;
};

}
