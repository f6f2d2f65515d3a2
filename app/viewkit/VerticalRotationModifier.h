#pragma once
// The kit's small view modifiers: a soft double shadow, a visible disabled state, a quarter turn with the swapped
// footprint, and readers that copy a view's laid-out height or width into a binding.

#include "platform/decl/Context.h"

namespace orv {

/// Turns the content (fixed at its ideal size) a quarter turn about its centre and gives it the swapped footprint,
/// once its size is measured (0 by 0 in the first pass). The measured size is the view's own state. Main thread only.
struct VerticalRotationModifier {
    enum class VerticalRotationType { clockwise, anticlockwise };
    static decl::Angle asAngle(VerticalRotationType);

    VerticalRotationType rotation;
    decl::AnyView content;

    decl::AnyView body(decl::Context&) const;
};

/// The content at 20 % opacity and taking no touches while the bound flag is true. Main thread only.
struct VisiblyDisabled {
    decl::Binding<bool> disabled;
    decl::AnyView body(const decl::AnyView& content) const;
};

/// A narrow (black 8 %, blur 2) and a wide (black 16 %, blur 24) shadow, the wide one cast by both.
decl::AnyView shadowedStyle(const decl::AnyView&);

/// Writes the view's laid-out height (never below 0) into the binding when it comes on screen and whenever that
/// height changes. Main thread only.
decl::AnyView getHeight(const decl::AnyView&, decl::Binding<double> height);
/// The same for the width.
decl::AnyView getWidth(const decl::AnyView&, decl::Binding<double> width);

}
