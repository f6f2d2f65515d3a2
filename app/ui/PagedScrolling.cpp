#include "app/ui/PagedScrolling.h"

#include "app/viewkit/ViewGeometry.h"

#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orv {

void scrollToPage(ui::ScrollView& scrollView, int page, int pageCount, bool animated, std::function<void()> settled)
{
    page = std::clamp(page, 0, std::max(pageCount - 1, 0));
    gfx::Point target { page * width(scrollView), 0 };
    if (!animated) {
        scrollView.setContentOffset(target);
        if (settled)
            settled();
        return;
    }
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
    return pageWidth > 0 ? static_cast<int>(std::round(scrollView.contentOffset().x / pageWidth)) : 0;
}

}
