#pragma once
// Helpers the gallery browser's tests share: finding views in a mounted tree and comparing drawn colours.

#include "platform/decl/Element.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace test {

/// Every element below `from` (itself included) whose ui view is of type V, depth first.
template <class V> void collectViews(decl::Element& from, std::vector<decl::Element*>& found)
{
    if (std::dynamic_pointer_cast<V>(from.uiView()))
        found.push_back(&from);
    for (auto& child : from.children())
        collectViews<V>(*child, found);
}

template <class V> std::vector<decl::Element*> viewsOf(decl::Element& from)
{
    std::vector<decl::Element*> found;
    collectViews<V>(from, found);
    return found;
}

/// The first label showing exactly `text`; null when none does.
inline decl::Element* labelWithText(decl::Element& from, const std::string& text)
{
    for (auto* element : viewsOf<ui::Label>(from))
        if (static_cast<ui::Label&>(*element->uiView()).text() == text)
            return element;
    return nullptr;
}

/// Whether two opaque colours agree to within a few steps of 255 on every channel.
inline bool closeColors(const gfx::Color& a, const gfx::Color& b, double tolerance = 6.0 / 255)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

}
