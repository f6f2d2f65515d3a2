#pragma once
// Text: a view showing a string in the environment's font, colour, line limit and alignment.

#include "platform/decl/AnyView.h"

#include <string>

namespace decl {

/// Takes the width it needs up to the proposal, breaking into lines (up to the line limit) when the proposal is
/// narrower, and the height of its lines; truncated at the tail. Black body text unless the environment says
/// otherwise. Drawn by a ui label.
class Text : public AnyView {
public:
    explicit Text(std::string text);
};

}
