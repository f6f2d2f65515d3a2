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
/// Turns the pages of a scroll view one at a time, its own free scrolling switched off: a sideways swipe of 20
/// points or more across it (leftwards for the next page), or a turn of the mouse wheel over it (down or right for
/// the next page), one page a turn, turns coming within a page turn's 0.3 s of the last taken but not counted, so a
/// touchpad's run of small turns moves one page. `turn` gets +1 or -1 and must not hold the scroll view's owner
/// strongly.
void turnPagesBySwipes(ui::ScrollView&, std::function<void(int)> turn);

}
