#pragma once
// InlineAlert: the alert card laid out in place: content, then the actions each under a divider, on a rounded card.

#include "platform/decl/AnyView.h"

#include <functional>

namespace orv {

/// No window, backdrop, title or flag: the embedding screen places, sizes and shows it. The actions get the alert
/// button style; the card's background reaches under the safe area and its corners (13.3333 unless told) clip
/// everything. A value type; main thread only.
struct InlineAlert {
    std::function<decl::AnyView()> content;
    /// Each view it yields is one action.
    std::function<decl::AnyView()> actions;
    double radius { 13.3333 };

    InlineAlert cornerRadius(double value) const
    {
        auto copy = *this;
        copy.radius = value;
        return copy;
    }
    decl::AnyView body() const;
};

/// The grouped secondary background of the colour scheme.
gfx::Color secondaryGroupedBackground(bool dark);

}
