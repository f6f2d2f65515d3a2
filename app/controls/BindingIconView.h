#pragma once
// BindingIconView: the icon view whose colour and kind follow values the parent owns.

#include "app/viewkit/SimpleButtonType.h"

#include "platform/decl/Context.h"

namespace orv {

/// As IconView, but the colour and the kind are read through their bindings at every update. Main thread only.
struct BindingIconView {
    decl::Binding<gfx::Color> color;
    decl::Binding<SimpleButtonType> type;

    decl::AnyView body(decl::Context&) const;
};

/// As IconView, but the colour follows its binding; the kind is kept from the first showing. Main thread only.
struct UpdatableIconView {
    decl::Binding<gfx::Color> color;
    SimpleButtonType type;

    decl::AnyView body(decl::Context&) const;
};

}
