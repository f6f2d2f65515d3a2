#pragma once
// IconView: a declarative view of one vector icon kind in one colour, both kept from its first showing.

#include "app/viewkit/SimpleButtonType.h"

#include "platform/decl/Context.h"

namespace orv {

/// Hosts a SwiftUIPlainIcon that fills the room it is given (it has no size of its own: callers frame it). The
/// colour and kind are the view's own state, taken from the first description at its place; a parent that builds it
/// again there with others changes nothing. Every update hands both to the hosted view. Main thread only.
struct IconView {
    gfx::Color color;
    SimpleButtonType type;

    decl::AnyView body(decl::Context&) const;
};

/// The icon of a declarative view, made and updated by the icon views: for them only.
decl::AnyView plainIconView(gfx::Color color, SimpleButtonType type);

}
