#pragma once
// LazyVGrid and LazyHGrid: views in rows and columns, the columns (or rows) described by grid items.

#include "platform/decl/AnyView.h"
#include "platform/decl/Stack.h"

#include <optional>
#include <vector>

namespace decl {

/// One column of a vertical grid (one row of a horizontal one): a fixed length, a flexible one that shares the room
/// left between its limits, or an adaptive one that fits as many columns of at least `minimum` as the room allows.
/// `spacing` is the gap after it (8 points when none is given); `alignment` places views in their cells. A value type.
struct GridItem {
    enum class Kind { fixed, flexible, adaptive };
    Kind kind { Kind::flexible };
    double minimum { 10 };
    double maximum { infinity };
    std::optional<double> spacing;
    Alignment alignment { Alignment::center };

    static GridItem fixed(double length) { return { Kind::fixed, length, length }; }
    static GridItem flexible(double minimum = 10, double maximum = infinity)
    {
        return { Kind::flexible, minimum, maximum };
    }
    static GridItem adaptive(double minimum, double maximum = infinity) { return { Kind::adaptive, minimum, maximum }; }
};

/// Children fill the columns row by row; a row is as tall as its tallest view, rows are `spacing` apart (8 points
/// when none is given). The grid is as wide as its columns and as tall as its rows. Inside a scroll view only the
/// rows the scroll view shows, and a screen's worth either side, are built (and appear); the others take the height
/// they had when last built, else the mean height of the rows built, and their views are let go. Items without an
/// id of their own are identified by their position. Main thread only.
class LazyVGrid : public AnyView {
public:
    LazyVGrid(std::vector<GridItem> columns, std::vector<AnyView> children,
        HorizontalAlignment = HorizontalAlignment::center, std::optional<double> spacing = std::nullopt);
};

/// The same with rows: children fill the rows column by column. Every child is built at once. Main thread only.
class LazyHGrid : public AnyView {
public:
    LazyHGrid(std::vector<GridItem> rows, std::vector<AnyView> children, VerticalAlignment = VerticalAlignment::center,
        std::optional<double> spacing = std::nullopt);
};

/// Stacks whose children are all built at once (unlike a vertical grid's), under the names screens use. Main thread
/// only.
class LazyVStack : public VStack {
public:
    using VStack::VStack;
};

/// A view description; main thread only.
class LazyHStack : public HStack {
public:
    using HStack::HStack;
};

}
