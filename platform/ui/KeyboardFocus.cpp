#include "platform/ui/KeyboardFocus.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {

struct Field {
    std::shared_ptr<View> view;
    gfx::Rect frame;
};

bool shown(const View& view)
{
    return !view.isHidden() && view.alpha() > 0.01 && view.isUserInteractionEnabled();
}

// Whether a click at the middle of the frame (window points) meets the view or what lies in it.
bool reachedAt(Window& window, const View& view, gfx::Rect frame)
{
    auto hit = window.hitTest(frame.center());
    return hit && (hit.get() == &view || hit->isDescendantOf(view));
}

void gatherFields(Window& window, const std::shared_ptr<View>& view, std::vector<Field>& fields)
{
    if (!shown(*view))
        return;
    if (takesTyping(*view)) {
        auto frame = view->convertRectTo(view->bounds(), nullptr);
        // Reached by a click at its middle: not covered by another view, nor clipped away by a scroller.
        if (reachedAt(window, *view, frame))
            fields.push_back({ view, frame });
        return;
    }
    for (const auto& child : view->subviews())
        gatherFields(window, child, fields);
}

// The lists that can move up or down now, with their frames in the window.
void gatherLists(
    Window& window, const std::shared_ptr<View>& view, std::vector<std::pair<ScrollView*, gfx::Rect>>& lists)
{
    if (!shown(*view))
        return;
    if (auto* list = dynamic_cast<ScrollView*>(view.get());
        list && list->isScrollEnabled() && list->maximumContentOffset().y > 0) {
        auto frame = view->convertRectTo(view->bounds(), nullptr);
        if (reachedAt(window, *view, frame))
            lists.push_back({ list, frame });
    }
    for (const auto& child : view->subviews())
        gatherLists(window, child, lists);
}

}

bool takesTyping(const View& view)
{
    return (dynamic_cast<const TextField*>(&view) || dynamic_cast<const TextView*>(&view))
        && view.canBecomeFirstResponder();
}

bool moveKeyboardFocus(Window& window, bool backwards)
{
    window.layoutPass();
    std::vector<Field> fields;
    for (const auto& child : window.subviews())
        gatherFields(window, child, fields);
    if (fields.empty())
        return false;
    // Reading order: by their tops (to the point), then along a row.
    std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) {
        double aTop = std::round(a.frame.minY()), bTop = std::round(b.frame.minY());
        if (aTop != bTop)
            return aTop < bTop;
        return a.frame.minX() < b.frame.minX();
    });
    auto current = window.firstResponder();
    auto at = std::find_if(fields.begin(), fields.end(), [&](const Field& field) { return field.view == current; });
    size_t count = fields.size();
    size_t next = 0;
    if (at == fields.end())
        next = backwards ? count - 1 : 0;
    else
        next = (size_t(at - fields.begin()) + (backwards ? count - 1 : 1)) % count;
    auto chosen = fields[next].view;
    if (chosen == current)
        return true;
    if (!chosen->becomeFirstResponder())
        return false;
    if (auto* field = dynamic_cast<TextField*>(chosen.get()))
        field->selectAll();
    else if (auto* text = dynamic_cast<TextView*>(chosen.get()))
        text->selectAll();
    return true;
}

}

namespace ui {

bool scrollByKey(Window& window, std::string_view key)
{
    constexpr double line = 40;
    bool down = key == "Down" || key == "PageDown" || key == "End";
    bool page = key == "PageUp" || key == "PageDown";
    bool whole = key == "Home" || key == "End";
    if (!down && !page && !whole && key != "Up")
        return false;
    window.layoutPass();
    std::vector<std::pair<ScrollView*, gfx::Rect>> lists;
    for (const auto& child : window.subviews())
        gatherLists(window, child, lists);
    if (lists.empty())
        return false;
    auto largest = std::max_element(lists.begin(), lists.end(), [](const auto& a, const auto& b) {
        return a.second.width() * a.second.height() < b.second.width() * b.second.height();
    });
    ScrollView& list = *largest->first;
    double step = page ? std::max(line, list.bounds().height() - line) : line;
    if (whole)
        step = list.contentSize().height; // All the way: the wheel's move stops at the list's end.
    double before = list.contentOffset().y;
    // As a turn of the wheel moves it: a turn towards the user brings what lies below into view.
    list.handleWheel({ 0, down ? -step : step });
    return list.contentOffset().y != before;
}

}
