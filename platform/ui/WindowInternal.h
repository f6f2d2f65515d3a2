#pragma once
// What the window's drawing files share: its picture plane's state and the geometry helpers they all use.

#include "platform/ui/Window.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Image.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

struct Window::PicturePlane {
    std::weak_ptr<View> view;
    gfx::Rect area;
    double scale { 1 };
    // Premultiplied: what is drawn over the picture, clear elsewhere.
    gfx::Image overlay;
    // Per tile of the overlay, the box of the pixels it holds (in the tile's own pixels; empty when it holds
    // none): only those are laid over the picture, so a frame line costs its own pixels and not the tiles it crosses.
    static constexpr int tile = 32;
    struct Box {
        std::uint8_t x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
        // The box of the pixels the overlay does not cover whole, where the picture shows through (empty when it
        // shows nowhere in the tile).
        std::uint8_t showX0 { 0 }, showY0 { 0 }, showX1 { 0 }, showY1 { 0 };
        bool opaque { false }; // Every pixel of the tile covered: the picture never shows there.
        bool empty() const { return x1 <= x0; }
    };
    int columns { 0 }, rows { 0 };
    std::vector<Box> held;
    // Where the picture shows through at all, as bands of runs of tiles cut to the pixels the overlay does not cover
    // whole, in window points: elsewhere the screen keeps the overlay's pixels from when they were laid, and neither
    // the picture nor the overlay is put there again.
    std::vector<gfx::Rect> seeThrough;
    // Where a new picture within `inside` is painted and the overlay laid over it: the same for each new picture
    // alone, as a camera gives them, until the overlay changes.
    struct Laid {
        gfx::Rect inside;
        std::vector<gfx::Rect> picture;
        gfx::BezierPath held;
        bool any { false };
    };
    std::optional<Laid> laid;
};

namespace windowing {

inline void unite(std::optional<gfx::Rect>& into, const std::optional<gfx::Rect>& rect)
{
    if (rect)
        into = into ? into->unionWith(*rect) : *rect;
}

inline std::optional<gfx::Rect> within(const gfx::Rect& rect, const gfx::Rect& clip)
{
    gfx::Rect shared = rect.intersection(clip);
    if (shared.isNull() || shared.isEmpty() || !std::isfinite(shared.width()) || !std::isfinite(shared.height()))
        return std::nullopt;
    return shared;
}

// Out to whole device pixels, so the repaint's clip has no antialiased edge. An edge that lies on a pixel's edge but
// for the rounding of points times a scale that is not a power of two (131.364 points at 1.31695 is 172.9999…
// pixels) stays on it: otherwise a picture on whole pixels would seem to spill a pixel past its own area.
inline gfx::Rect toPixels(const gfx::Rect& rect, double scale)
{
    constexpr double slack = 1e-6;
    double x0 = std::floor(rect.minX() * scale + slack) / scale, y0 = std::floor(rect.minY() * scale + slack) / scale;
    double x1 = std::ceil(rect.maxX() * scale - slack) / scale, y1 = std::ceil(rect.maxY() * scale - slack) / scale;
    return { x0, y0, x1 - x0, y1 - y0 };
}

// The part of `outer` that `hole` leaves, as up to four rectangles side by side, for a clip. Not as an even-odd path
// of the two rectangles: Cairo, intersecting such a path with a clip of several boxes already in force, lets drawing
// through in a corner beside both rectangles, where neither lies.
inline gfx::BezierPath outsideOf(const gfx::Rect& outer, const gfx::Rect& hole)
{
    gfx::BezierPath path;
    gfx::Rect cut = outer.intersection(hole);
    if (cut.isNull() || cut.isEmpty()) {
        path.append(gfx::BezierPath::rect(outer));
        return path;
    }
    auto add = [&](double x0, double y0, double x1, double y1) {
        if (x1 > x0 && y1 > y0)
            path.append(gfx::BezierPath::rect({ x0, y0, x1 - x0, y1 - y0 }));
    };
    add(outer.minX(), outer.minY(), outer.maxX(), cut.minY());
    add(outer.minX(), cut.maxY(), outer.maxX(), outer.maxY());
    add(outer.minX(), cut.minY(), cut.minX(), cut.maxY());
    add(cut.maxX(), cut.minY(), outer.maxX(), cut.maxY());
    return path;
}

// Above this share of the window a full redraw costs about the same and skips the bookkeeping.
inline constexpr double largestRepaint = 0.5;

inline bool isTranslation(const gfx::AffineTransform& t)
{
    constexpr double epsilon = 1e-9;
    return std::fabs(t.a - 1) < epsilon && std::fabs(t.d - 1) < epsilon && std::fabs(t.b) < epsilon
        && std::fabs(t.c) < epsilon;
}

inline bool isWholePixels(double points, double scale)
{
    double pixels = points * scale;
    return std::fabs(pixels - std::round(pixels)) < 1e-6;
}

// Drawn straight into its superview's context, as renderBody draws it: a group, a layer or a turn would change the
// pixels its background leaves.
inline bool drawnPlainly(const View& view)
{
    return !view.isHidden() && view.presentedAlpha() >= 1 && !view.maskView() && view.shadow().opacity <= 0;
}

// An opaque square background, filled whatever the view draws over it (a picture that covers its bounds fills none).
inline bool fillsSquareOpaquely(const View& view, bool coversBoundsOpaquely)
{
    auto background = view.presentedBackgroundColor();
    return background && background->alpha() >= 1 && view.cornerRadius() == 0 && !coversBoundsOpaquely;
}

inline bool containsWithin(const gfx::Rect& outer, const gfx::Rect& inner)
{
    constexpr double slack = 1e-6;
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack
        && inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

// Whether `earlier` is drawn before `later` in a pass over the tree: an ancestor draws its own background first, and
// of two branches the one earlier among their common ancestor's subviews (a view under `later` counts as its branch).
bool drawnBefore(const View& earlier, const View& later);

}

}
