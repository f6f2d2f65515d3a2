#pragma once
// PopupDialog: a modal card with a title and message (or a screen of the caller's) above a row or column of buttons.

#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Label;
class PopupDialogButton;
class View;

enum class PopupButtonAlignment { vertical, horizontal };
/// How the card comes in; the first is the default.
enum class PopupTransitionStyle { bounceUp, bounceDown, zoomIn, fadeIn };

/// How a popup dialog is arranged and may be dismissed.
struct PopupDialogOptions {
    PopupButtonAlignment buttonAlignment { PopupButtonAlignment::vertical };
    PopupTransitionStyle transitionStyle { PopupTransitionStyle::bounceUp };
    double preferredWidth { 340 };
    bool tapOutsideDismisses { true };
    bool panDismisses { true };
};

/// Presented over the whole window (the presenter stays on screen) with a dimmed backdrop and a white card of
/// `preferredWidth` points (less a 20-point margin on narrow windows), centred. The card holds the content on top
/// (title and message, or the view of a content screen sized by its sizeThatFits for the card's width, else its
/// preferredContentSize, else its frame) and the buttons below it: stacked, each its own height, or side by side in
/// equal widths at the tallest one's height. A tap on the backdrop and a downward drag of more than 100 points (or a
/// flick) dismiss the dialog when allowed. Once a dismissal has started, buttons do nothing. Main thread only.
class PopupDialog : public ViewController {
public:
    using Options = PopupDialogOptions;

    static std::shared_ptr<PopupDialog> create(std::string title, std::string message, Options = {});
    static std::shared_ptr<PopupDialog> create(std::shared_ptr<ViewController> content, Options = {});

    void addButton(std::shared_ptr<PopupDialogButton>);
    void addButtons(std::vector<std::shared_ptr<PopupDialogButton>>);
    const std::vector<std::shared_ptr<PopupDialogButton>>& buttons() const { return m_buttons; }

    const Options& options() const { return m_options; }
    void setTapOutsideDismisses(bool dismisses) { m_options.tapOutsideDismisses = dismisses; }
    void setPanDismisses(bool dismisses) { m_options.panDismisses = dismisses; }

    /// The caller's content screen, or null for a title-and-message dialog.
    const std::shared_ptr<ViewController>& contentViewController() const { return m_content; }
    /// The labels of a title-and-message dialog (null with custom content).
    std::shared_ptr<Label> titleLabel();
    std::shared_ptr<Label> messageLabel();
    /// The card, for tests and for callers that style it.
    std::shared_ptr<View> cardView();

    /// Shakes the card sideways for 0.6 s (a refused entry); it ends where it started.
    void shake();

protected:
    PopupDialog(std::string title, std::string message, std::shared_ptr<ViewController> content, Options);
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutCard();
    double contentHeight(double width) const;
    void buttonTapped(PopupDialogButton&);
    void panned(class GestureRecognizer&);

    std::string m_title;
    std::string m_message;
    std::shared_ptr<ViewController> m_content;
    Options m_options;
    std::vector<std::shared_ptr<PopupDialogButton>> m_buttons;

    std::shared_ptr<View> m_overlay;
    std::shared_ptr<View> m_card;
    std::shared_ptr<View> m_cardShadow;
    std::shared_ptr<View> m_backdropBlur;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_messageLabel;
    double m_dragOffset { 0 };
    bool m_closing { false };
};

}
