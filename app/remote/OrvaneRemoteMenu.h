#pragma once
// OrvaneRemoteMenu: the declarative pop-up menu of streaming, which offers to share this device's screen.

#include "platform/decl/AnyView.h"

namespace orv {

/// The title "ORVANE STREAM" with the close cross above one row offering "SHARE STREAM"; the button is a place
/// holder that does nothing, and `showHelp` is kept for the menu's help and read by nothing yet. A value; main
/// thread only.
struct OrvaneRemoteMenu {
    bool showHelp { false };
    decl::AnyView body(decl::Context&) const;
};

}
