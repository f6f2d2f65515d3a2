#pragma once
// Every vector drawing reached by its class and selector, with the arguments of the message.

#include "app/art/ResizingBehavior.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv {

/// The arguments a drawing message can carry; each drawing reads those its selector names.
struct DrawingArguments {
    gfx::Rect frame;
    gfx::Color fillColor;
    bool flag { false }; // upwards, addFolder and the other Boolean labels.
    gfx::Color secondColor; // strokeColor and the other second colours.
    double lineWidth { 1 };
    ResizingBehavior resizing { ResizingBehavior::fitInside };
    gfx::Rect faceRect; // drawMumps only.
    gfx::Rect rectangle; // drawMumps only.
    bool secondFlag { false }; // filmFolder of drawFolder2, after selected in `flag`.
};

using DrawingEntry = void (*)(const DrawingArguments&);

/// The table of drawings by (class, selector), built once on first use; selectors are kept letter for letter.
/// Thread-safe to read.
class DrawingRegistry {
public:
    static const DrawingRegistry& shared();

    /// Runs the drawing registered under the class and selector in the current context; false when there is none.
    bool send(std::string_view className, std::string_view selector, const DrawingArguments&) const;
    DrawingEntry find(std::string_view className, std::string_view selector) const;

    struct Entry {
        std::string className;
        std::string selector;
        DrawingEntry draw;
    };
    const std::vector<Entry>& entries() const { return m_entries; }

    void add(std::string className, std::string selector, DrawingEntry);

private:
    DrawingRegistry() = default;
    std::vector<Entry> m_entries;
};

/// The selector of a drawing: the name, "With" and the first label capitalised (no "With" after a name ending in a
/// preposition), a colon, then each further label and a colon.
std::string makeSelector(std::string_view name, std::initializer_list<std::string_view> labels);

}
