#pragma once
// AlertWindow: shows one declarative view over everything in a window, at most one per window, and takes it away.

#include "platform/decl/AnyView.h"

#include <functional>
#include <memory>

namespace ui {
class Window;
}

namespace decl {
class HostingView;
}

namespace orv {

/// The alert layer of a window: a clear hosting view over the window's whole content, presented screens (sheets and
/// covers) included, that takes every touch while it is up. It is put on top when presented and again, with a
/// short cross-dissolve, in the next turn of the main queue. Main thread only.
class AlertWindow {
public:
    AlertWindow() = delete;

    /// Shows the view `builder` makes over the window. When the window shows an alert already, nothing changes and
    /// the builder is not called. `cancel` is what Escape does to it (the presenter lowers its flag, say).
    static void present(
        ui::Window& on, const std::function<decl::AnyView()>& builder, std::function<void()> cancel = {});
    /// Cancels the window's alert as its presenter said (Escape); false when it shows none, or none that cancels.
    static bool cancel(const ui::Window&);
    /// Takes the window's alert away at once; none for every window. Nothing happens when it shows none.
    static void dismiss(ui::Window* on);
    /// Takes every alert away.
    static void dismiss();

    /// The hosting view of the window's alert; null when it shows none.
    static std::shared_ptr<decl::HostingView> shown(const ui::Window&);
    /// How many windows show an alert.
    static size_t count();
};

}
