/*
 * Bridges the declarative views to the platform's windows and images: one path reads the key
 * window's safe-area insets through an environment key, the other renders a view to an image off
 * screen. They share no state. A snapshot depends on its order: host the view, check its ideal
 * size, set the bounds, lay out, then draw.
 */
#include "app/ui/DeclarativeHelpers.h"

#include "app/ui/ViewHelpers.h"

#include "app/viewkit/ViewSnapshots.h"
#include "platform/decl/AnyView.h"
#include "platform/decl/Environment.h"
#include "platform/decl/HostingController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace orv {

namespace {

decl::EdgeInsets toEdgeInsets(const gfx::EdgeInsets& insets)
{
    return { insets.top, insets.left, insets.bottom, insets.right };
}

// Kept here so that nothing outside can set it: the environment only reads it.
struct SafeAreaInsetsKey {
    using Value = decl::EdgeInsets;
    static Value defaultValue()
    {
        auto window = activeKeyWindow();
        return window ? toEdgeInsets(window->safeAreaInsets()) : decl::EdgeInsets {};
    }
};

}

decl::EdgeInsets safeAreaInsets(const decl::EnvironmentValues& environment)
{
    return environment.get<SafeAreaInsetsKey>();
}

std::optional<gfx::Image> snapshot(const decl::AnyView& view)
{
    auto controller = decl::HostingController::create(view);
    const auto& hosted = controller->view();
    if (!hosted)
        return std::nullopt;
    gfx::Size size = hosted->intrinsicContentSize();
    // NaN, infinite, zero and negative lengths all fail, so a size of 320 by 0 gives no image.
    auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (!usable(size.width) || !usable(size.height))
        return std::nullopt;
    hosted->setBounds(gfx::Rect({ 0, 0 }, size));
    hosted->setBackgroundColor(gfx::Color::clear());
    hosted->layoutIfNeeded();
    gfx::Image image = imageFromRetinaView(*hosted);
    if (image.isNull())
        return std::nullopt;
    return image;
}

}
