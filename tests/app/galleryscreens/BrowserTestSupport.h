#pragma once
// Helpers the gallery browser's tests share: finding views in a mounted tree (drawn colours are compared through
// the picture checks).

#include "platform/decl/Element.h"
#include "platform/ui/Label.h"
#include "tests/support/graphics/PictureChecks.h"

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

}
