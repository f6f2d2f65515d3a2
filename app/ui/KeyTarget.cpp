#include "app/ui/KeyTarget.h"

#include "app/ui/ViewHelpers.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace orv {

std::shared_ptr<KeyTargetView> KeyTargetView::create()
{
    return std::shared_ptr<KeyTargetView>(new KeyTargetView());
}

KeyTargetView::KeyTargetView()
    : ui::View({})
{
    setUserInteractionEnabled(false);
}

bool KeyTargetView::takeKey(std::string_view chord)
{
    auto keep = handler; // The handler may describe the view again, and so replace itself.
    return keep && keep(chord);
}

decl::AnyView keyTarget(std::function<bool(std::string_view)> handler)
{
    return decl::ViewRepresentable::of<KeyTargetView>([] { return KeyTargetView::create(); },
        [handler = std::move(handler)](
            KeyTargetView& view, const decl::EnvironmentValues&) { view.handler = handler; });
}

void closeOnEscape(ui::View& view, std::function<void()> close)
{
    auto keys = KeyTargetView::create();
    keys->setFrame(view.bounds());
    keys->handler = [close = std::move(close)](std::string_view chord) {
        if (chord != "Escape")
            return false;
        close();
        return true;
    };
    view.addSubview(keys);
}

void pressOnReturn(ui::View& view, const std::shared_ptr<ui::Control>& button)
{
    auto keys = KeyTargetView::create();
    keys->setFrame(view.bounds());
    keys->handler = [weak = std::weak_ptr<ui::Control>(button)](std::string_view chord) {
        auto pressed = weak.lock();
        if ((chord != "Return" && chord != "Keypad Enter") || !pressed || pressed->isHidden()
            || pressed->alpha() <= 0.01 || !pressed->isEnabled())
            return false;
        pressed->sendActions(ui::touchUpInside);
        return true;
    };
    view.addSubview(keys);
}

namespace {

bool shown(const ui::View& view)
{
    return !view.isHidden() && view.alpha() > 0.01;
}

// Whether what a click at the target's middle meets lies in the target's own container: nothing else covers it.
bool uncovered(ui::Window& window, const ui::View& target)
{
    auto container = target.superview();
    if (!container)
        return false;
    auto middle = target.convertPointTo(target.bounds().center(), nullptr);
    auto hit = window.hitTest(middle);
    return hit && (hit == container || hit->isDescendantOf(*container));
}

bool offer(ui::Window& window, const std::shared_ptr<ui::View>& view, std::string_view chord)
{
    if (!view || !shown(*view))
        return false;
    const auto& children = view->subviews();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (offer(window, *child, chord))
            return true;
    auto* taker = dynamic_cast<KeyTaker*>(view.get());
    return taker && uncovered(window, *view) && taker->takeKey(chord);
}

}

bool pressKeyOnTopScreen(std::string_view chord)
{
    auto window = keyWindow();
    auto top = window ? getTopMostViewController(*window) : nullptr;
    if (!top)
        return false;
    window->layoutPass();
    return offer(*window, top->view(), chord);
}

}
