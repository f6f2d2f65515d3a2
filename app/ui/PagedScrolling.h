#pragma once
// Paging a horizontal scroll view whose pages are as wide as the view: the help screens that turn page by page.

#include <functional>

namespace ui {
class ScrollView;
}

namespace orv {

/// Scrolls to the page (clamped to the `pageCount` pages), in 0.3 s when animated, then runs `settled` — at once
/// when not animated, after the scroll otherwise. `settled` must not hold the scroll view's owner strongly.
void scrollToPage(ui::ScrollView&, int page, int pageCount, bool animated, std::function<void()> settled);
/// The page the scroll view shows now, by its offset; 0 while it has no width.
int currentPage(const ui::ScrollView&);

}
