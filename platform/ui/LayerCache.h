#pragma once
// LayerCache: a view's subtree rasterised once, with its shadow, for the window's compositor. Internal to platform/ui.

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <optional>

namespace ui {

/// Pixels in window space (a layer is only made for a view placed by translation alone), at the window's scale.
/// `extent` is where the pixels lie in the window when the view's origin is at `origin`; a move by whole pixels
/// composites the same pixels elsewhere.
struct LayerCache {
    gfx::Image image;
    gfx::Rect extent;
    gfx::Point origin;
    double scale { 0 };
    /// What must be rasterised again before the next composite, in window points at the current origin.
    std::optional<gfx::Rect> damage;
    /// Set by the damage scan: the view's translation to the window now, and whether it is a layer this frame.
    gfx::AffineTransform toWindow;
    bool active { false };

    /// The shadow the pixels cast, in the shadow's colour and opacity, as drawn behind them; `shadowExtent` is in
    /// window points at `origin` like `extent`.
    gfx::Image shadow;
    gfx::Rect shadowExtent;
    struct ShadowKey {
        double red { 0 }, green { 0 }, blue { 0 }, alpha { 0 };
        double radius { 0 };
        gfx::Point offset;
        bool operator==(const ShadowKey&) const = default;
    };
    std::optional<ShadowKey> shadowKey;
    /// The alpha the shadow was cast from, as `gfx::Image::alphaDigest` tells it.
    std::uint64_t shadowDigest { 0 };
};

}
