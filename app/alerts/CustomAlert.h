#pragma once
// CustomAlert: the alert card on a dark blur over a dimmed backdrop, with an optional title, free content that
// scrolls when it is too tall, and actions that close it.

#include "platform/decl/Context.h"

#include <functional>
#include <optional>
#include <string>

namespace orv {

/// Fills its room with black at 20 % (taps on it do nothing) and, centred, a card 270 points wide (the room less 60
/// when that is narrower) with 13.3333-point corners, 30 points from every edge: the title (headline) and content
/// (footnote by default), centred, padded 8 at the sides and 20 above and below, then the actions, each under a
/// separator. Content taller than the room left by the actions scrolls, the actions staying in view. The card fades
/// in from 110 % when the view comes on screen. Any action's tap also sets `isPresented` false; the card does not
/// take itself away. The measured sizes and the entry are the view's own state. Main thread only.
struct CustomAlert {
    std::optional<std::string> title;
    decl::Binding<bool> isPresented;
    std::function<decl::AnyView()> content;
    /// Each view it yields (a Group or ForEach counts child by child) is one action.
    std::function<decl::AnyView()> actions;

    decl::AnyView body(decl::Context&) const;

    /// The card's width limits and the height of its content area for the sizes measured.
    static double minWidth(gfx::Size viewSize, gfx::Size contentSize);
    static double maxWidth(gfx::Size viewSize, gfx::Size contentSize);
    static double height(gfx::Size viewSize, gfx::Size contentSize, gfx::Size actionsSize);
};

/// The actions one under the other, each with a half-opaque separator above it and a tap that sets `isPresented`
/// false alongside its own action. Main thread only.
decl::AnyView alertContentLayout(const std::vector<decl::AnyView>& children, const decl::Binding<bool>& isPresented);

}
