#pragma once
// ScenesScroller: the folders part of the projects panel, a grid of folder tiles of the current project.

#include "platform/decl/Context.h"

namespace orv {

/// Lists `allScenes` of the gallery state in as many 80-point columns as fit 90 points each, with equal gaps
/// across a row and 5 points between rows, on the list grey. Takes the gallery state from the environment.
/// Main thread only.
struct ScenesScroller {
    static constexpr double tileSize = 80;
    static constexpr double columnRoom = 90;
    static constexpr double rowSpacing = 5;

    /// The columns and the gap between them (and at both ends) for a width.
    struct Columns {
        int count { 0 };
        double gap { 0 };
    };
    static Columns columnsFor(double width);

    decl::AnyView body(decl::Context&) const;
};

}
