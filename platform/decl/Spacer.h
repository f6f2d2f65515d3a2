#pragma once
// Spacer and Divider: the room between a stack's views, and a thin line across it.

#include "platform/decl/AnyView.h"

#include <optional>

namespace decl {

/// Grows along its stack's axis as far as the proposal allows, never below `minLength`; takes no room across it.
/// Outside a stack it takes the proposal on both axes. Main thread only.
class Spacer : public AnyView {
public:
    explicit Spacer(std::optional<double> minLength = std::nullopt);
};

/// A one-point line across its stack's axis (horizontal outside a stack), in a light grey. Main thread only.
class Divider : public AnyView {
public:
    Divider();
};

}
