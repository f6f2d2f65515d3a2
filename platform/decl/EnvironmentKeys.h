#pragma once
// The environment keys the layer itself reads: text look, enabled state, dismissal, and the enclosing stack's axis.

#include "platform/decl/Layout.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <functional>
#include <optional>

namespace decl {

/// The font of text inside; none means the body font (the system font at 17 points).
struct FontKey {
    using Value = std::optional<gfx::Font>;
    static Value defaultValue() { return std::nullopt; }
};

/// The colour of text, template images and unfilled shapes inside; none means each view's own default.
struct ForegroundColorKey {
    using Value = std::optional<gfx::Color>;
    static Value defaultValue() { return std::nullopt; }
};

/// The most lines a text shows; none means no limit.
struct LineLimitKey {
    using Value = std::optional<int>;
    static Value defaultValue() { return std::nullopt; }
};

/// How far a single line of text may shrink to fit its width, as a fraction of its font size; 1: not at all.
struct MinimumScaleFactorKey {
    using Value = double;
    static Value defaultValue() { return 1; }
};

/// Where a text that does not fit is cut: at its head, in the middle or at its tail.
enum class TruncationMode { head, middle, tail };

struct TruncationModeKey {
    using Value = TruncationMode;
    static Value defaultValue() { return TruncationMode::tail; }
};

/// How the lines of a text of several lines line up.
struct MultilineTextAlignmentKey {
    using Value = gfx::TextAlignment;
    static Value defaultValue() { return gfx::TextAlignment::left; }
};

/// False inside a disabled view: buttons and gestures inside ignore touches.
struct IsEnabledKey {
    using Value = bool;
    static Value defaultValue() { return true; }
};

/// Dismisses the presentation the view is in (a sheet, a cover, a hosting controller presented modally); does
/// nothing when the view is not presented.
struct DismissAction {
    std::function<void()> action;
    void operator()() const
    {
        if (action)
            action();
    }
};

struct DismissKey {
    using Value = DismissAction;
    static Value defaultValue() { return {}; }
};

/// The axis of the stack a view sits in directly; spacers and dividers grow along it.
struct StackAxisKey {
    using Value = std::optional<Axis>;
    static Value defaultValue() { return std::nullopt; }
};

}
