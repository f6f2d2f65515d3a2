#pragma once
// Text: a view showing a string in the environment's font, colour, line limit and alignment.

#include "platform/decl/AnyView.h"

#include "platform/graphics/AttributedString.h"

#include <string>

namespace decl {

/// Takes the width it needs up to the proposal, breaking into lines (up to the line limit) when the proposal is
/// narrower, and the height of its lines; truncated at the tail. Black body text unless the environment says
/// otherwise. A single line may shrink to the environment's minimum scale factor to fit. Drawn by a ui label.
/// Main thread only.
class Text : public AnyView {
public:
    explicit Text(std::string text);
    /// Styled text: its own runs' fonts and colours stand; the environment fills in what they leave out.
    explicit Text(gfx::AttributedString text);
};

}
