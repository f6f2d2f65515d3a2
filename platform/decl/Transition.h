#pragma once
// Transition: how a view comes in and goes out when an animated update inserts or removes it.

#include "platform/decl/Layout.h"

#include "platform/graphics/Point.h"

#include <memory>

namespace decl {

/// The look a view has while it is out of the tree (faded, scaled, moved); an animated update that inserts the view
/// animates it from that look to its own, and one that removes it animates the other way before taking it away.
/// Updates without an animation insert and remove at once. A value type.
struct Transition {
    double opacity { 1 };
    double scale { 1 };
    gfx::Point offset;
    /// Moved out past this edge of itself (0: not moved).
    unsigned moveEdge { 0 };
    /// The look on removal when it differs from insertion (see asymmetric).
    std::shared_ptr<const Transition> removal;

    static Transition identity() { return {}; }
    static Transition fade() { return { 0, 1, {}, 0, nullptr }; }
    static Transition scaled(double scale = 0) { return { 1, scale, {}, 0, nullptr }; }
    static Transition moved(Edge edge) { return { 1, 1, {}, unsigned(edge), nullptr }; }
    static Transition offsetBy(double x, double y) { return { 1, 1, { x, y }, 0, nullptr }; }
    /// In from the leading edge, out past the trailing one.
    static Transition slide() { return asymmetric(moved(edgeLeading), moved(edgeTrailing)); }
    static Transition asymmetric(Transition insertion, const Transition& removal)
    {
        insertion.removal = std::make_shared<const Transition>(removal);
        return insertion;
    }
    /// Both looks at once.
    Transition combined(const Transition& other) const
    {
        Transition t { opacity * other.opacity, scale * other.scale,
            { offset.x + other.offset.x, offset.y + other.offset.y }, moveEdge | other.moveEdge, nullptr };
        if (removal || other.removal)
            t.removal = std::make_shared<const Transition>(
                (removal ? *removal : *this).combined(other.removal ? *other.removal : other));
        return t;
    }
    const Transition& removalLook() const { return removal ? *removal : *this; }
};

}
