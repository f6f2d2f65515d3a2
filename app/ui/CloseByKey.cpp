#include "app/ui/CloseByKey.h"

#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/Palette.h"
#include "platform/ui/Control.h"
#include "platform/ui/ViewController.h"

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
    if (auto* icon = dynamic_cast<const SwiftUIPlainIcon*>(&view))
        return icon->simpleButtonType() == SimpleButtonType::cross && icon->colorToUse() != warningRed();
    if (auto* button = dynamic_cast<const SimpleMenuButton*>(&view))
        return button->simpleButtonType() == SimpleButtonType::cross
            && button->colorToUse().value_or(appColor()) != warningRed();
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

std::shared_ptr<ui::Control> findCross(const std::shared_ptr<ui::View>& view, const ui::View* root)
{
    if (!view || !shown(*view))
        return nullptr;
    // Later subviews are drawn over earlier ones: the top-most cross is the one the user sees first.
    const auto& children = view->subviews();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto found = findCross(*child, root))
            return found;
    if (isCloseCross(*view))
        return controlOf(view, root);
    return nullptr;
}

}

std::shared_ptr<ui::Control> visibleCloseCross(const std::shared_ptr<ui::View>& root)
{
    return findCross(root, root.get());
}

bool closeTopScreenByKey()
{
    auto top = getTopMostViewController();
    if (!top)
        return false;
    auto cross = visibleCloseCross(top->view());
    if (!cross)
        return false;
    cross->sendActions(ui::touchUpInside);
    return true;
}

}
