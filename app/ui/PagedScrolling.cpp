/*
 * Turns the pages of a horizontal scroll view by moving its offset in whole view widths. Swipes
 * and wheel turns come out of `turnPagesBySwipes` as steps of +1 or -1; the owner's closure adds
 * the step to its page and can pass the result to `scrollToPage`. No page number is stored here:
 * `currentPage` works it out from the offset.
 */
#include "app/ui/PagedScrolling.h"

#include "app/viewkit/ViewGeometry.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orv {

void scrollToPage(ui::ScrollView& scrollView, int page, int pageCount, bool animated, std::function<void()> settled)
{
    // The inner `max` keeps the upper bound from falling to -1 with no pages, as `std::clamp`
    // needs its bounds in order.
    page = std::clamp(page, 0, std::max(pageCount - 1, 0));
    gfx::Point target { page * width(scrollView), 0 };
    if (!animated) {
        scrollView.setContentOffset(target);
        if (settled)
            settled();
        return;
    }
    // Held strongly so that the scroll view lives until the animation has let go of it.
    auto scroll = std::static_pointer_cast<ui::ScrollView>(scrollView.shared_from_this());
    ui::View::animate(
        0.3, [scroll, target] { scroll->setContentOffset(target); },
        [settled = std::move(settled)](bool) {
            if (settled)
                settled();
        });
}

int currentPage(const ui::ScrollView& scrollView)
{
    double pageWidth = width(scrollView);
    // Rounds to the nearest page: at width 400 an offset of 790 gives 1.975, so page 2.
    return pageWidth > 0 ? static_cast<int>(std::round(scrollView.contentOffset().x / pageWidth)) : 0;
}

void turnPagesBySwipes(ui::ScrollView& scrollView, std::function<void(int)> turn)
{
    scrollView.setScrollEnabled(false);
    // One copy of `turn`, shared by the swipe and the wheel closures.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(turn));
    std::weak_ptr<ui::View> weak = scrollView.shared_from_this();
    auto swipe = ui::PanGestureRecognizer::create();
    swipe->addAction([weak, shared](ui::GestureRecognizer& gesture) {
        auto view = weak.lock();
        if (!view || gesture.state() != ui::GestureState::ended)
            return;
        double dx = static_cast<ui::PanGestureRecognizer&>(gesture).translation(view.get()).x;
        if (std::abs(dx) >= 20)
            (*shared)(dx < 0 ? 1 : -1);
    });
    scrollView.addGestureRecognizer(swipe);
    // The wheel moves content the way a finger would: away from the user (or leftwards) shows what lies before.
    scrollView.onWheelWhileScrollingIsOff = [weak, shared, last = -1.0](gfx::Point by) mutable {
        auto view = weak.lock();
        double along = std::abs(by.x) > std::abs(by.y) ? by.x : by.y;
        if (!view || along == 0)
            return false;
        double now = view->window() ? view->window()->currentTime() : 0;
        // `last` is -1 until a first turn is taken, and ignored turns don't move it. Of turns at
        // 5.0, 5.1, 5.2 and 5.35 s the first and the last count.
        if (last >= 0 && now >= last && now - last < 0.3)
            return true;
        last = now;
        (*shared)(along < 0 ? 1 : -1);
        return true;
    };
}

}
