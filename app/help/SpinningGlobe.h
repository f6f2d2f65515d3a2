#pragma once
// SpinningGlobe: a lit globe of land and sea that turns slowly on its own, with a thin bar standing out of it at
// every place the program was used, turned and tilted by one finger and brought closer or further by two.

#include "platform/core/Result.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class SceneRenderView;

/// The globe is a sphere of radius 0.35 inside three nested turns: `tilt` about x, `longitude` about y and the
/// spinning `globeWithDot` about y, seen from `camera` on the z axis and lit by a sun fixed in the scene. The spin
/// turns 0.8 radians every 4 s from the end of the set-up; any drag and the start of a pinch stop it and their end
/// starts it again from where the globe stands. One point of drag is one degree of turn, in whole degrees. Main
/// thread only.
class SpinningGlobe : public ui::View {
public:
    static constexpr double radius = 0.35;

    /// Builds the globe, its gestures and the bars of the program's list of places, and starts the spin.
    static std::shared_ptr<SpinningGlobe> create(gfx::Rect frame);

    /// Called when a drag or a pinch begins.
    std::function<void()> movementIntiatedClosure = [] {};

    const std::shared_ptr<scene::Node>& tilt() const { return m_tilt; }
    const std::shared_ptr<scene::Node>& longitude() const { return m_longitude; }
    const std::shared_ptr<scene::Node>& globeWithDot() const { return m_globeWithDot; }
    const std::shared_ptr<scene::Node>& globe() const { return m_globe; }
    const std::shared_ptr<scene::Node>& camera() const { return m_camera; }
    const std::shared_ptr<SceneRenderView>& sceneKitView() const { return m_sceneKitView; }
    const std::shared_ptr<scene::Scene>& scene() const { return m_scene; }
    /// The bars, in the order they were added.
    std::vector<std::shared_ptr<scene::Node>> bars() const;
    bool isSpinning() const;

    /// (Re)starts the endless turn from where the globe stands.
    void startSpinning();
    /// The bars of the resource list "newLocations.plist": entries with numeric "lat", "long" and "count" (a
    /// finite count of at least 0); others are skipped. Then starts the spin.
    void addPoints();
    /// One bar of length count / 3000 standing on the sphere at the place, named "inner " and the whole count.
    void addItem(double latitude, double longitude, double count);

    /// Moves the tilting part of the globe (and so everything under it) out of the shown scene into a scene file
    /// "globe.scn" in the temporary folder.
    pf::Result<void> saveMesh();

    /// Whether all the window shows of the globe within `clearance` points around the view, as both are laid out,
    /// is the globe's black: that area lies within the globe, its background is opaque black and its scene draws
    /// nothing there.
    bool showsOnlyBlackAround(const ui::View&, double clearance) const;

    /// The one-finger drag, with its translation in points since it began.
    void panned(ui::GestureState, gfx::Point translation);
    /// The pinch, with its scale since it began.
    void pinched(ui::GestureState, double scale);

protected:
    explicit SpinningGlobe(gfx::Rect frame);
    void layoutSubviews() override;
    /// Over whole pixels, the view draws its own opaque background, so that the window leaves out what lies under
    /// it and counts a frame's change over the globe as the globe's alone.
    bool coversBoundsOpaquely() const override;
    void drawPresentation(gfx::GraphicsContext&) override;

private:
    void setUpScenekit();
    void addPanGestures();

    std::shared_ptr<scene::Scene> m_scene;
    std::shared_ptr<SceneRenderView> m_sceneKitView;
    std::shared_ptr<scene::Node> m_tilt;
    std::shared_ptr<scene::Node> m_longitude;
    std::shared_ptr<scene::Node> m_globeWithDot;
    std::shared_ptr<scene::Node> m_globe;
    std::shared_ptr<scene::Node> m_camera;
    float m_startTilt { 0 };
    float m_startLongitude { 0 };
    float m_startZ { 0 };
};

/// The same globe as a node of another scene, without a view, camera or gestures. Main thread only.
class SpiningGlobeNode : public scene::Node {
public:
    static std::shared_ptr<SpiningGlobeNode> create();

    const std::shared_ptr<scene::Node>& globeWithDot() const { return m_globeWithDot; }
    const std::shared_ptr<scene::Node>& tilt() const { return m_tilt; }
    void startSpinning();
    void addPoints();
    void addItem(double latitude, double longitude, double count);

protected:
    SpiningGlobeNode() = default;

private:
    std::shared_ptr<scene::Node> m_globeWithDot;
    std::shared_ptr<scene::Node> m_tilt;
};

/// The globe's node tree: "tilt" › "longitude" › "globeWithDot" › "globe" (land and sea), with the sun and the
/// ambient light beside "tilt" and the camera "currentLocation" on the z axis, 1.2 from the centre.
std::shared_ptr<scene::Scene> makeGlobeScene();
/// Whether the globe's map shows land at the place (degrees).
bool isLandOnGlobe(double latitude, double longitude);

}
