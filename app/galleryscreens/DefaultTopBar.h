#pragma once
// DefaultTopBar: a page's title bar: the title centred, the close cross at the trailing end.

#include "platform/decl/Context.h"

#include <string>

namespace orv {

/// The title (16 points, white) is the bar's own state from its first showing. Main thread only.
struct DefaultTopBar {
    std::string title;

    decl::AnyView body(decl::Context&) const;
};

}
