#pragma once
// NavigationStack: a root view and the views pushed over it, with a bar that goes back.

#include "platform/decl/AnyView.h"

namespace decl {

/// Shows the root and, over it, the destinations pushed by `navigationDestination` modifiers inside, each sliding in
/// from the trailing edge on a white background. A bar across the top shows the top view's `navigationTitle` and,
/// above the root, a back button that pops the top view (setting its binding false); `navigationBarHidden(true)`
/// on the top view hides the bar. Inside a pushed view the dismiss action pops it. Takes the whole proposal.
/// Main thread only.
class NavigationStack : public AnyView {
public:
    explicit NavigationStack(AnyView root);
};

/// The height of the navigation bar, in points.
inline constexpr double navigationBarHeight = 44;

}
