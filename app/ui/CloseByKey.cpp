#include "app/ui/CloseByKey.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertWindow.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/ui/TopMenuBar.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/Palette.h"
#include "platform/ui/Control.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace orv {

namespace {

bool shown(const ui::View& view)
{
    return !view.isHidden() && view.alpha() > 0.01;
}

bool isCloseCross(const ui::View& view)
{
    if (dynamic_cast<const AnimatingCloseButtonFromNothing*>(&view))
        return true;
    // The two drawings of a close: the pop-ups' cross and the pages' corner close.
    auto closes = [](std::optional<SimpleButtonType> type) {
        return type == SimpleButtonType::cross || type == SimpleButtonType::closeButton;
    };
    if (auto* icon = dynamic_cast<const SwiftUIPlainIcon*>(&view))
        return closes(icon->simpleButtonType()) && icon->colorToUse() != warningRed();
    if (auto* button = dynamic_cast<const SimpleMenuButton*>(&view))
        return closes(button->simpleButtonType()) && button->colorToUse().value_or(appColor()) != warningRed();
    return false;
}

/// The nearest control at or above the view, up to `root`, when a tap can reach it: enabled, and it and every view
/// above it taking touches.
std::shared_ptr<ui::Control> controlOf(const std::shared_ptr<ui::View>& view, const ui::View* root)
{
    std::shared_ptr<ui::Control> control;
    for (auto at = view; at; at = at->superview()) {
        if (!control) {
            control = std::dynamic_pointer_cast<ui::Control>(at);
            if (control && !control->isEnabled())
                return nullptr;
        }
        if (control && !at->isUserInteractionEnabled())
            return nullptr;
        if (at.get() == root)
            break;
    }
    return control;
}

// The message box drawn last (top-most) at or below the view, shown and not on its way out.
std::shared_ptr<AlertView> findAlertView(const std::shared_ptr<ui::View>& view)
{
    if (!view || !shown(*view))
        return nullptr;
    const auto& children = view->subviews();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto found = findAlertView(*child))
            return found;
    auto alert = std::dynamic_pointer_cast<AlertView>(view);
    return alert && alert->cancelButton() && alert->cancelButton()->isEnabled() ? alert : nullptr;
}

using Picks = std::function<std::shared_ptr<ui::View>(const std::shared_ptr<ui::View>&)>;

// The controls of the views shown at or below `view` that `picks` names (a view it is or holds), when a tap can reach
// them, the top-most first, up to `most` of them. Later subviews are drawn over earlier ones: the top-most is the one
// the user sees first.
void findShown(const std::shared_ptr<ui::View>& view, const ui::View* root, const Picks& picks, size_t most,
    std::vector<std::shared_ptr<ui::Control>>& found)
{
    if (!view || !shown(*view) || found.size() >= most)
        return;
    const auto& children = view->subviews();
    for (auto child = children.rbegin(); child != children.rend() && found.size() < most; ++child)
        findShown(*child, root, picks, most, found);
    if (found.size() >= most)
        return;
    auto picked = picks(view);
    if (auto control = picked && shown(*picked) ? controlOf(picked, root) : nullptr)
        found.push_back(std::move(control));
}

std::shared_ptr<ui::Control> findTopMost(
    const std::shared_ptr<ui::View>& view, const ui::View* root, const Picks& picks)
{
    std::vector<std::shared_ptr<ui::Control>> found;
    findShown(view, root, picks, 1, found);
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<ui::View> crossIn(const std::shared_ptr<ui::View>& view)
{
    return isCloseCross(*view) ? view : nullptr;
}

// The home icon, which leaves the gallery for the viewfinder.
std::shared_ptr<ui::View> homeIn(const std::shared_ptr<ui::View>& view)
{
    auto* icon = dynamic_cast<const SwiftUIPlainIcon*>(view.get());
    return icon && icon->simpleButtonType() == SimpleButtonType::home ? view : nullptr;
}

// The delete icon of a screen's bar (the red bin), which asks before it deletes.
std::shared_ptr<ui::View> deleteIn(const std::shared_ptr<ui::View>& view)
{
    std::optional<SimpleButtonType> type;
    if (auto* icon = dynamic_cast<const SwiftUIPlainIcon*>(view.get()))
        type = icon->simpleButtonType();
    else if (auto* button = dynamic_cast<const SimpleMenuButton*>(view.get()))
        type = button->simpleButtonType();
    return type == SimpleButtonType::deleteButton ? view : nullptr;
}

// A title bar's back arrow.
std::shared_ptr<ui::View> backArrowIn(const std::shared_ptr<ui::View>& view)
{
    auto bar = std::dynamic_pointer_cast<TopMenuBar>(view);
    return bar ? bar->button() : nullptr;
}

}

std::shared_ptr<ui::Control> visibleCloseCross(const std::shared_ptr<ui::View>& root)
{
    return findTopMost(root, root.get(), crossIn);
}

bool cancelAlertByKey()
{
    auto window = keyWindow();
    if (!window)
        return false;
    if (AlertWindow::shown(*window))
        return AlertWindow::cancel(*window);
    auto top = getTopMostViewController(*window);
    if (auto dialog = std::dynamic_pointer_cast<ui::PopupDialog>(top)) {
        const auto& buttons = dialog->buttons();
        auto cancel = std::find_if(buttons.rbegin(), buttons.rend(),
            [](const auto& button) { return button->style() == ui::PopupButtonStyle::cancel; });
        if (cancel != buttons.rend())
            (*cancel)->sendActions(ui::touchUpInside);
        else if (dialog->options().tapOutsideDismisses)
            dialog->dismiss(true);
        return true;
    }
    // A message box over the screen on top, or anywhere in the window (one laid on the window itself).
    auto alert = top ? findAlertView(top->view()) : nullptr;
    if (!alert)
        alert = findAlertView(window);
    if (!alert)
        return false;
    alert->cancelButton()->sendActions(ui::touchUpInside);
    return true;
}

bool acceptAlertByKey()
{
    auto window = keyWindow();
    if (!window || AlertWindow::shown(*window))
        return false;
    auto top = getTopMostViewController(*window);
    if (auto dialog = std::dynamic_pointer_cast<ui::PopupDialog>(top)) {
        const auto& buttons = dialog->buttons();
        std::shared_ptr<ui::PopupDialogButton> chosen;
        if (buttons.size() == 1) {
            chosen = buttons.front();
        } else {
            for (const auto& button : buttons) {
                if (button->style() == ui::PopupButtonStyle::cancel)
                    continue;
                if (chosen)
                    return false; // Two choices that are not cancels: neither is the default.
                chosen = button;
            }
        }
        if (!chosen || !chosen->isEnabled())
            return false;
        chosen->sendActions(ui::touchUpInside);
        return true;
    }
    auto alert = top ? findAlertView(top->view()) : nullptr;
    if (!alert)
        alert = findAlertView(window);
    if (!alert || alert->buttons().size() != 1)
        return false;
    alert->cancelButton()->sendActions(ui::touchUpInside);
    return true;
}

bool closeTopScreenByKey()
{
    auto top = getTopMostViewController();
    if (!top)
        return false;
    // A page without a close goes back as its title bar's back arrow does, or home as its home icon does.
    auto cross = visibleCloseCross(top->view());
    if (!cross)
        cross = findTopMost(top->view(), top->view().get(), backArrowIn);
    if (!cross)
        cross = findTopMost(top->view(), top->view().get(), homeIn);
    if (!cross)
        return false;
    cross->sendActions(ui::touchUpInside);
    return true;
}

}

namespace orv {

bool alertShown()
{
    auto window = keyWindow();
    if (!window)
        return false;
    if (AlertWindow::shown(*window))
        return true;
    auto top = getTopMostViewController(*window);
    if (std::dynamic_pointer_cast<ui::PopupDialog>(top))
        return true;
    return (top && findAlertView(top->view())) || findAlertView(window);
}

bool deleteByKey()
{
    auto top = getTopMostViewController();
    if (!top)
        return false;
    // Only a screen's one bin: where each row has a delete of its own, the key cannot tell which is meant.
    std::vector<std::shared_ptr<ui::Control>> bins;
    findShown(top->view(), top->view().get(), deleteIn, 2, bins);
    if (bins.size() != 1)
        return false;
    bins.front()->sendActions(ui::touchUpInside);
    return true;
}

}
