#pragma once
// SegmentView: a labelled row of a segmented choice that reports each pick.

#include "platform/decl/Context.h"

#include <functional>
#include <string>
#include <vector>

namespace orv {

/// The label (16-point bold grey typewriter, right-aligned in a column `leftWidth` wide) then, 50 points on, a
/// segmented choice of `titles` at most `maxWidth` wide. The chosen index, the label and the completion are the
/// row's own state from its first showing; each pick (the chosen segment again included) sets the index and then
/// calls `completion` with it. 60 points high. Main thread only.
struct SegmentView {
    int todIndex { 0 };
    double leftWidth { 150 };
    std::string title;
    std::vector<std::string> titles;
    std::function<void(int)> completion;
    double maxWidth { 1000 };

    decl::AnyView body(decl::Context&) const;
};

}
