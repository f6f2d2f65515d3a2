#pragma once
// GalleryPager: a horizontal paging view, one full-size page at a time, turned by swiping or by the arrow keys.

#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

#include <functional>

namespace orv {

/// Shows the page at `page` filling the room, its neighbours beside it while a swipe drags the pages along. A swipe
/// past a quarter of the width (or a quick flick) turns to the next or previous page, writes the index into `page`
/// and reports it to `onPageChange`; a shorter one springs back. A page keeps its view and state while its id stays.
/// Pages are made only for the page in view and its two neighbours. The Left and Right keys turn to the previous and
/// next page while the pager is shown uncovered on the screen on top. Main thread only.
struct GalleryPager {
    int count { 0 };
    decl::Binding<int> page = decl::Binding<int>::constant(0);
    std::function<decl::ViewId(int)> pageId;
    std::function<decl::AnyView(int)> content;
    std::function<void(int)> onPageChange;

    decl::AnyView body(decl::Context&) const;
};

}
