#pragma once
// MainBarViewWithTopMenuBar: the frame of the declarative pop-up screens: a menu bar over the content, on a
// two-tone background that reaches the screen's edges.

#include "platform/decl/AnyView.h"

namespace orv {

/// The bar is laid out `galleryTopMenuHeight` high at the top of the safe area, the content below it; behind both,
/// the bar's band across the whole width and the content colour to the bottom edge, under every safe-area inset.
/// A value; main thread only.
struct MainBarViewWithTopMenuBar {
    decl::AnyView menuBar;
    decl::AnyView mainContent;

    decl::AnyView body(decl::Context&) const;
};

}
