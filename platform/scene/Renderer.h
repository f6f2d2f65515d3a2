#pragma once
// Renderer: draws a scene as its camera sees it into an image, and finds what lies under a point of that picture.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace scene {

/// One mesh under a point: the node, where the ray met it, and how far from the camera.
struct HitResult {
    std::shared_ptr<Node> node;
    Vector3 worldCoordinates;
    float distance { 0 };
};

/// A software renderer with a depth buffer: Lambert shading from the scene's lights per vertex (times a material's
/// picture where it has one), opaque surfaces first and then the transparent ones over them, edges smoothed by
/// drawing at `supersampling` times the resolution and averaging. The picture is `size` points at `scale` pixels
/// per point, y down, transparent where nothing is drawn over a clear background. The point of view is the given
/// node or else the first node with a camera; without one, nothing is drawn and nothing is hit. Hit tests and
/// projections read the nodes' own values, not their running animations. Call on the thread that owns the scene;
/// each calling thread keeps the memory of its last few pictures, which a new picture reuses once no image holds
/// it.
class Renderer {
public:
    struct Options {
        gfx::Color background { gfx::Color::clear() };
        int supersampling { 3 };
        /// For renderArea: the picture is cut to the part anything is drawn in under a background colour too, as
        /// it always is over a clear one; render() draws the whole picture regardless.
        bool cutToDrawing { false };
    };

    static gfx::Image render(const Scene&, gfx::Size size, double scale, std::shared_ptr<Node> pointOfView = nullptr);
    static gfx::Image render(
        const Scene&, gfx::Size size, double scale, std::shared_ptr<Node> pointOfView, const Options&);

    /// The picture cut to the part anything was drawn in, widened to whole blocks of 32 pixels (the whole picture
    /// under a background colour, unless the options cut it too), with where that part lies in points; a null image
    /// when nothing is drawn.
    struct RenderedArea {
        gfx::Image image;
        gfx::Rect area;
    };
    static RenderedArea renderArea(
        const Scene&, gfx::Size size, double scale, std::shared_ptr<Node> pointOfView, const Options&);

    /// Every mesh under the point (in points of a picture of `size`), nearest first.
    static std::vector<HitResult> hitTest(
        const Scene&, gfx::Size size, gfx::Point, std::shared_ptr<Node> pointOfView = nullptr);
    /// The world point in picture points (x, y) and depth (z, 0 at the near plane, 1 at the far one).
    static Vector3 projectPoint(
        const Scene&, gfx::Size size, Vector3 world, std::shared_ptr<Node> pointOfView = nullptr);
    /// The reverse of projectPoint().
    static Vector3 unprojectPoint(
        const Scene&, gfx::Size size, Vector3 point, std::shared_ptr<Node> pointOfView = nullptr);
    /// The camera node the scene is seen from: the given one when it has a camera, else the first found.
    static std::shared_ptr<Node> pointOfView(const Scene&, std::shared_ptr<Node> preferred);
    /// The word a picture holds where nothing is drawn over a background of the colour: premultiplied, blue in the
    /// low byte and alpha in the high one, each part rounded as the renderer rounds its pixels.
    static std::uint32_t backgroundWord(const gfx::Color&);
};

}
