#pragma once
// RotatingCloseButton: the cross at the top right of the declarative pop-up screens, turning in as it fades in.

#include "app/ui/CloseModalPopUp.h"
#include "platform/decl/Context.h"

#include <functional>

namespace orv {

/// A cross in the accent colour in a 40-point square. Half a second after it comes on screen it turns a quarter turn
/// clockwise over one second along the slow ease-out while it fades in. A tap runs `closeAction` at once.
/// Main thread only.
struct RotatingCloseButton {
    double rotation { 0 };
    double opacity { 0 };
    std::function<void()> closeAction = closeModalPopUp;

    /// After it comes on screen, the wait before it turns and fades in.
    static constexpr double appearanceDelaySeconds = 0.5;

    decl::AnyView body(decl::Context&) const;
};

}
