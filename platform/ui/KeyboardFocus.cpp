#include "platform/ui/KeyboardFocus.h"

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

void gatherFields(Window& window, const std::shared_ptr<View>& view, std::vector<Field>& fields)
{
    if (view->isHidden() || view->alpha() <= 0.01 || !view->isUserInteractionEnabled())
        return;
    if (takesTyping(*view)) {
        auto frame = view->convertRectTo(view->bounds(), nullptr);
        // Reached by a click at its middle: not covered by another view, nor clipped away by a scroller.
        for (auto hit = window.hitTest(frame.center()); hit; hit = hit->superview())
            if (hit == view) {
                fields.push_back({ view, frame });
                break;
            }
        return;
    }
    for (const auto& child : view->subviews())
        gatherFields(window, child, fields);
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
