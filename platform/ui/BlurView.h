#pragma once
// BlurView: a backdrop that shows what lies behind it in the window, blurred and lightened.

#include "platform/ui/View.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

enum class BlurStyle { light, dark };

/// Each frame it draws the window's views that lie behind it (everything drawn before it), over its own area and as
/// far around it as the blur reaches, reduced to a pixel a square of the target's pixels about 4 points wide (a
/// quarter of a point's scale where the target's pixels cannot be reduced so), blurred by `radius` points and washed
/// with the style's tint; the view's own transform is not applied to the picture behind. Takes no touches by default.
/// Main thread only.
class BlurView : public View {
public:
    static std::shared_ptr<BlurView> create(gfx::Rect frame = {}, BlurStyle = BlurStyle::light);

    BlurStyle style() const { return m_style; }
    double radius() const { return m_radius; }
    void setRadius(double);

    /// A box blur of three passes over an image's pixels, `radius` in pixels; the image itself when below 1.
    static gfx::Image blurred(const gfx::Image&, int radius);
    /// The level a colour part (blue, green, red: 0 to 2) of an opaque pixel at `level` takes when `colour` is filled
    /// over it, as a graphics context fills it: how the blur writes a dim laid over it with what it shows.
    static std::uint8_t dimmedLevel(const gfx::Color& colour, int part, std::uint8_t level);

protected:
    BlurView(gfx::Rect frame, BlurStyle);
    void drawPresentation(gfx::GraphicsContext&) override;
    double backdropReach() const override;

private:
    gfx::Color tint() const;
    /// How the backdrop is reduced at a target's scale (pixels a point): squares of `factor` of its pixels a side,
    /// the whole number nearest 4 points, make a pixel of the reduced backdrop, which the box passes blur by
    /// `radius` of those pixels.
    struct Block {
        double scale;
        int factor;
        int radius;
    };
    Block blockAt(double scale) const;
    /// The block of the context's own pixels, where they are square, placed without a turn and at least a pixel
    /// of the reduced backdrop's worth.
    std::optional<Block> blockFor(const gfx::GraphicsContext&) const;
    /// How far past the view's edges (points) the blur reads with a block.
    static double reachOf(const Block&);
    /// The backdrop made from the target's pixels under `read` (what the blur reads, in the view's space, out to
    /// whole pixels), drawn over `shown` (its pixels cut by the view's edges mixed by how much of them it covers);
    /// false, and nothing drawn, where the target's pixels cannot be used so.
    /// With `scene` (the window's kept scene, `read` beginning at `sceneOrigin` in window points) the backdrop is
    /// read from the scene instead and written over the target's pixels, where the view covers all it reads.
    /// With `dim` (the window's `dimOver` the view) the dim's fill is written with it where it can be, and the
    /// window leaves the dim out.
    /// With `reduced` (a drawing of what lies behind at the reduced backdrop's scale, from its origin in window
    /// points; `read` begins at `sceneOrigin` in window points) the reduced backdrop is taken from that drawing's
    /// pixels instead, and only the part of the view a clip leaves is written; over the window's kept scene, only
    /// where the view covers all it reads.
    struct Reduced {
        const gfx::Image& drawing;
        gfx::Point origin;
        bool overKeptScene;
    };
    bool drawInPlace(gfx::GraphicsContext&, const gfx::Rect& read, const gfx::Rect& shown, const Block&,
        const gfx::Image* scene = nullptr, gfx::Point sceneOrigin = {}, const View* dim = nullptr,
        const Reduced* reduced = nullptr);
    /// The same made from a drawing of what lies behind within `area` (window points), drawn from `read`'s origin
    /// under the view's shape.
    bool drawFromBackdrop(gfx::GraphicsContext&, Window&, const gfx::Rect& area, const gfx::Rect& read,
        const gfx::BezierPath& shape, const Block&);

    BlurStyle m_style;
    double m_radius { 20 };
    // The means of the reduced backdrop last made from the window's kept scene, and which part of which version of
    // it they were made from (the window by its serial number).
    struct SceneRead {
        std::uint64_t window;
        std::uint64_t version;
        int x, y, width, height, factor;
        bool sameArea(const SceneRead& other) const
        {
            return window == other.window && x == other.x && y == other.y && width == other.width
                && height == other.height && factor == other.factor;
        }
    };
    std::optional<SceneRead> m_sceneRead;
    std::vector<std::uint8_t> m_sceneMeans;
};

}
