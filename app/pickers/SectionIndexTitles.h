#pragma once
// SectionIndexTitles: the strip of a list's index titles; a tap or a drag along it scrolls the list to a section.

#include "platform/decl/AnyView.h"
#include "platform/decl/ScrollView.h"
#include "platform/graphics/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace orv {

/// The strip's drag state. Changing it redraws nothing.
class IndexTitleState {
public:
    /// The title a drag last jumped to.
    int currentTitleIndex { 0 };
    /// The size of one index title (the widest), measured as the strip is laid out.
    gfx::Size titleSize;
    /// Where each title lies along the strip, in the strip's space, measured with it.
    std::vector<gfx::Rect> titleFrames;
};

/// The titles side by side, white 12 points, each padded by 2 points on small phones and 5 elsewhere. A tap on a
/// title scrolls its section (the view with the title as identity) to the top, animated; a drag along the strip
/// scrolls, without animation, to the section of each title the finger passes over. Titles with no section move
/// nothing. A value; main thread only.
struct SectionIndexTitles {
    decl::ScrollViewProxy proxy;
    std::vector<std::string> titles;
    /// Created once for the strip when none is given.
    std::shared_ptr<IndexTitleState> indexState;

    /// The title under a point of the strip, by the measured frames along the strip; -1 over none.
    static int titleAt(const IndexTitleState&, gfx::Point);

    decl::AnyView body(decl::Context&) const;
};

}
