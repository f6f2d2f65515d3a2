#pragma once
// The values of declarative layout: proposed sizes, alignments, axes and edge insets by leading and trailing.

#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <limits>
#include <optional>
#include <ostream>

namespace decl {

/// What a parent offers a child on each axis: a length, infinity ("as much as you like") or none (the child's
/// ideal size).
struct ProposedSize {
    std::optional<double> width;
    std::optional<double> height;

    static ProposedSize unspecified() { return {}; }
    static ProposedSize infinity()
    {
        return { std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity() };
    }
    static ProposedSize of(gfx::Size size) { return { size.width, size.height }; }
    /// The proposal with none read as `fallback`.
    gfx::Size replacingUnspecified(gfx::Size fallback) const
    {
        return { width.value_or(fallback.width), height.value_or(fallback.height) };
    }

    bool operator==(const ProposedSize&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ProposedSize& p)
{
    auto side = [&](const std::optional<double>& v) -> std::ostream& { return v ? (out << *v) : (out << "nil"); };
    out << "(";
    side(p.width) << " x ";
    return side(p.height) << ")";
}

enum class Axis { horizontal, vertical };

/// Which axes a view scrolls or sizes itself on; combine with `|`.
enum AxisSet : unsigned { axisNone = 0, axisHorizontal = 1, axisVertical = 2, axisBoth = 3 };

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

/// A point of a rectangle where views line up, such as its centre or top-leading corner.
struct Alignment {
    HorizontalAlignment horizontal { HorizontalAlignment::center };
    VerticalAlignment vertical { VerticalAlignment::center };

    static const Alignment center;
    static const Alignment leading;
    static const Alignment trailing;
    static const Alignment top;
    static const Alignment bottom;
    static const Alignment topLeading;
    static const Alignment topTrailing;
    static const Alignment bottomLeading;
    static const Alignment bottomTrailing;

    /// Where a child of `child` size sits inside a box of `box` size: the offset of its top-left corner.
    gfx::Point place(gfx::Size child, gfx::Size box) const
    {
        double x = horizontal == HorizontalAlignment::leading ? 0
            : horizontal == HorizontalAlignment::center       ? (box.width - child.width) / 2
                                                              : box.width - child.width;
        double y = vertical == VerticalAlignment::top ? 0
            : vertical == VerticalAlignment::center   ? (box.height - child.height) / 2
                                                      : box.height - child.height;
        return { x, y };
    }

    bool operator==(const Alignment&) const = default;
};

inline constexpr Alignment Alignment::center { HorizontalAlignment::center, VerticalAlignment::center };
inline constexpr Alignment Alignment::leading { HorizontalAlignment::leading, VerticalAlignment::center };
inline constexpr Alignment Alignment::trailing { HorizontalAlignment::trailing, VerticalAlignment::center };
inline constexpr Alignment Alignment::top { HorizontalAlignment::center, VerticalAlignment::top };
inline constexpr Alignment Alignment::bottom { HorizontalAlignment::center, VerticalAlignment::bottom };
inline constexpr Alignment Alignment::topLeading { HorizontalAlignment::leading, VerticalAlignment::top };
inline constexpr Alignment Alignment::topTrailing { HorizontalAlignment::trailing, VerticalAlignment::top };
inline constexpr Alignment Alignment::bottomLeading { HorizontalAlignment::leading, VerticalAlignment::bottom };
inline constexpr Alignment Alignment::bottomTrailing { HorizontalAlignment::trailing, VerticalAlignment::bottom };

/// Edges of a rectangle; combine with `|`.
enum Edge : unsigned {
    edgeTop = 1,
    edgeLeading = 2,
    edgeBottom = 4,
    edgeTrailing = 8,
    edgesHorizontal = edgeLeading | edgeTrailing,
    edgesVertical = edgeTop | edgeBottom,
    edgesAll = 15,
};

/// Distances inward from each edge, by leading and trailing (left and right here).
struct EdgeInsets {
    double top { 0 };
    double leading { 0 };
    double bottom { 0 };
    double trailing { 0 };

    static EdgeInsets all(double length) { return { length, length, length, length }; }
    static EdgeInsets edges(unsigned edges, double length)
    {
        return { edges & edgeTop ? length : 0, edges & edgeLeading ? length : 0, edges & edgeBottom ? length : 0,
            edges & edgeTrailing ? length : 0 };
    }
    double horizontal() const { return leading + trailing; }
    double vertical() const { return top + bottom; }

    bool operator==(const EdgeInsets&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const EdgeInsets& e)
{
    return out << "{top " << e.top << ", leading " << e.leading << ", bottom " << e.bottom << ", trailing "
               << e.trailing << "}";
}

/// The spacing stacks put between their children when none is given, in points.
inline constexpr double defaultSpacing = 8;
/// The padding `padding()` adds on each edge when no length is given, in points.
inline constexpr double defaultPadding = 16;

}

namespace decl {

/// An angle, kept in radians.
struct Angle {
    double radians { 0 };

    static Angle degrees(double degrees) { return { degrees * 3.14159265358979323846 / 180 }; }
    static Angle fromRadians(double radians) { return { radians }; }

    bool operator==(const Angle&) const = default;
};

/// How a view with an aspect ratio meets a proposal: inside it (fit) or covering it (fill).
enum class ContentMode { fit, fill };

/// The limits of a flexible frame; a side left out follows the child's own size there.
struct FrameBounds {
    std::optional<double> minWidth;
    std::optional<double> idealWidth;
    std::optional<double> maxWidth;
    std::optional<double> minHeight;
    std::optional<double> idealHeight;
    std::optional<double> maxHeight;
};

/// As large as the proposal allows: `frame({.maxWidth = infinity})`.
inline constexpr double infinity = std::numeric_limits<double>::infinity();

}
