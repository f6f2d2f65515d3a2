#pragma once
// The ready-made rows of alert actions: any number side by side, or two halves of equal width.

#include "platform/decl/Button.h"

#include <functional>
#include <optional>

namespace orv {

/// The actions side by side, a separator between neighbours, in the alert button style, all as tall as the tallest
/// (the row keeps its ideal height); their widths are their own. A value type; main thread only.
struct MultiButton {
    /// Each view it yields is one action.
    std::function<decl::AnyView()> content;
    decl::AnyView body() const;
};

/// Two actions in halves of equal width with a separator between, both as tall as the taller, in the alert button
/// style. The labels are built once, when the value is made. A value type; main thread only.
struct SideBySideButton {
    SideBySideButton(std::optional<decl::ButtonRole> roleLeft, std::optional<decl::ButtonRole> roleRight,
        std::function<void()> actionLeft, std::function<void()> actionRight,
        const std::function<decl::AnyView()>& labelLeft, const std::function<decl::AnyView()>& labelRight);
    SideBySideButton(std::function<void()> actionLeft, std::function<void()> actionRight,
        const std::function<decl::AnyView()>& labelLeft, const std::function<decl::AnyView()>& labelRight);

    decl::AnyView buttonLeft;
    decl::AnyView buttonRight;
    decl::AnyView body() const;
};

}
