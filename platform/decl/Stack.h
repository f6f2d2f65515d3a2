#pragma once
// Stacks: views in a column, a row or on top of each other.

#include "platform/decl/AnyView.h"

#include <optional>
#include <vector>

namespace decl {

/// Children one below the other, `spacing` apart (8 points when none is given), lined up across by the alignment.
/// Room along the axis goes first to children of higher layout priority, then to the least flexible, each taking
/// its share of what is left; the stack is as wide as its widest child. Main thread only.
class VStack : public AnyView {
public:
    explicit VStack(std::vector<AnyView> children);
    VStack(HorizontalAlignment, std::optional<double> spacing, std::vector<AnyView> children);
};

/// Children side by side, leading to trailing, as VStack does along the other axis. Main thread only.
class HStack : public AnyView {
public:
    explicit HStack(std::vector<AnyView> children);
    HStack(VerticalAlignment, std::optional<double> spacing, std::vector<AnyView> children);
};

/// Children back to front, each proposed the stack's proposal and placed by the alignment; the stack is the size
/// of its largest child. Main thread only.
class ZStack : public AnyView {
public:
    explicit ZStack(std::vector<AnyView> children);
    ZStack(Alignment, std::vector<AnyView> children);
};

}
