#pragma once
// SceneRenderView: a view that shows a 3D scene as its point of view sees it, over its own background.

#include "app/foundation/SceneGeometry.h"
#include "platform/scene/Renderer.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace orv {

/// Shows nothing until given a scene. The picture is drawn at the window's scale; call setNeedsDisplay() after
/// changing the scene outside an animation. While the view is in a window, the scene's clock follows the window's
/// frames whenever something in it moves, and the view redraws each of those frames. Main thread only.
class SceneRenderView : public ui::View {
public:
    static std::shared_ptr<SceneRenderView> create(gfx::Rect frame);

    const std::shared_ptr<scene::Scene>& scene() const { return m_scene; }
    void setScene(std::shared_ptr<scene::Scene>);
    /// The camera node the scene is seen from; none means the first camera of the scene.
    const std::shared_ptr<scene::Node>& pointOfView() const { return m_pointOfView; }
    /// Inside a transaction with a duration the view glides from where it looks now to the new camera.
    void setPointOfView(std::shared_ptr<scene::Node>);
    /// The opaque colour the view is shown over, where what lies under it fills its area with one; none by default.
    /// The part of the picture anything is drawn in is then drawn over that colour, opaque, so nothing under that
    /// part need be drawn; the rest of the view stays clear.
    const std::optional<gfx::Color>& backdropColor() const { return m_backdropColor; }
    void setBackdropColor(std::optional<gfx::Color>);
    /// Moves the scene's clock on, as the window's frames do.
    void advance(double seconds);
    /// The picture as the view shows it now, at `scale` pixels per point; blank without a scene.
    gfx::Image snapshot(double scale) const;
    /// The meshes under a point of the view, nearest first.
    std::vector<scene::HitResult> hitTest3D(gfx::Point) const;
    /// Scene positions of a point of the view: x and y in points, z the depth (0 at the near plane, 1 at the far).
    scene::Vector3 projectPoint(scene::Vector3) const;
    scene::Vector3 unprojectPoint(scene::Vector3) const;
    /// The ray from the camera through a point of the view; none without a scene or a camera.
    std::optional<HitTestRay> hitTestRayFromScreenPos(gfx::Point) const;

    /// The scene changed: its picture is rendered again for the next frame.
    void setNeedsDisplay();

    void drawPresentation(gfx::GraphicsContext&) override;
    void didMoveToWindow() override;
    /// Over no background or border of its own, only the part of the picture anything is drawn in: a new picture
    /// repaints what it and the last one covered, not the whole view.
    gfx::Rect drawingExtent() const override;
    /// Whether the picture the window shows now leaves every pixel within the rectangle (view points) clear, or of
    /// the backdrop colour: the view shows nothing of its own there. False for a view with a background or border
    /// of its own, or not in a window.
    bool drawsNothingWithin(const gfx::Rect&) const;

protected:
    explicit SceneRenderView(gfx::Rect frame);

private:
    struct Glide {
        scene::Vector3 fromPosition;
        scene::Quaternion fromOrientation;
        double fromFieldOfView { 60 };
        double startTime { 0 };
        double duration { 0 };
    };
    /// The camera to draw from now: the point of view, or a stand-in between two during a glide.
    std::shared_ptr<scene::Node> drawingCamera() const;
    bool isGliding() const;
    /// A background or border of the view's own, drawn under the picture.
    bool hasOwnLook() const;
    /// The picture at `scale`, rendered again when the scene or the size changed since the last.
    const scene::Renderer::RenderedArea& picture(double scale) const;

    std::shared_ptr<scene::Scene> m_scene;
    std::shared_ptr<scene::Node> m_pointOfView;
    std::optional<Glide> m_glide;
    std::shared_ptr<ui::DisplayLink> m_clock;
    std::optional<gfx::Color> m_backdropColor;
    // The last picture rendered, put on the screen as it is until the scene changes: no backing store between it
    // and the window. Rendered when first asked for, by the window finding what a frame repaints or by the drawing.
    mutable scene::Renderer::RenderedArea m_picture;
    mutable double m_pictureScale { 0 };
    mutable gfx::Size m_pictureSize;
    mutable bool m_pictureStale { true };
    // The last area drawsNothingWithin() read in this picture, in the picture's own points (the asked rectangle
    // less the bounds' origin, so a moved origin asks about other pixels), and what it found.
    struct ClearArea {
        gfx::Rect inPicture;
        bool clear { false };
    };
    mutable std::optional<ClearArea> m_lastClearArea;
};

}
