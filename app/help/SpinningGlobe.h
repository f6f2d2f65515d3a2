#pragma once
// SpinningGlobe: a globe that turns slowly on its own with a thin bar standing out of it at every place the
// program was used, turned and tilted by one finger and brought closer or further by two.

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class DisplayLink;
}

namespace orv {

/// Where an azimuth and elevation (degrees) at a distance lie in the globe's space (y up, the viewer on +z), in
/// single precision.
std::array<float, 3> compassToSceneKitCoordinates(double azimuth, double elevation, double radius);

/// The globe is a sphere of radius 0.35 inside three nested turns: `tilt` about x, `longitude` about y and the
/// spinning part about y, seen from `camera` on the z axis. The spin runs at 0.2 radians a second from the end of
/// the set-up; any drag and the start of a pinch stop it and their end starts it again from where the globe
/// stands. One point of drag is one degree of turn, in whole degrees. Main thread only.
class SpinningGlobe : public ui::View {
public:
    /// A node of the globe's scene: its name, position and Euler angles (radians).
    struct Node {
        std::string name;
        std::array<float, 3> position {};
        std::array<float, 3> eulerAngles {};
        /// A bar's length; 0 for the other nodes.
        double height { 0 };
    };

    static constexpr double radius = 0.35;
    static constexpr double spinRate = 0.2;

    /// Builds the globe, its gestures and the bars of the program's list of places, and starts the spin.
    static std::shared_ptr<SpinningGlobe> create(gfx::Rect frame);

    /// Called when a drag or a pinch begins.
    std::function<void()> movementIntiatedClosure = [] { };

    const Node& tilt() const { return m_tilt; }
    const Node& longitude() const { return m_longitude; }
    const Node& globeWithDot() const { return m_globeWithDot; }
    const Node& camera() const { return m_camera; }
    const std::vector<Node>& bars() const { return m_bars; }
    bool isSpinning() const { return m_spinning; }

    /// (Re)starts the endless turn from where the globe stands.
    void startSpinning();
    /// The bars of the resource list "newLocations.plist": entries with numeric "lat", "long" and "count" (a
    /// finite count of at least 0); others are skipped. Then starts the spin.
    void addPoints();
    /// One bar of length count / 3000 standing on the sphere at the place.
    void addItem(double latitude, double longitude, double count);

    /// The one-finger drag, with its translation in points since it began.
    void panned(ui::GestureState, gfx::Point translation);
    /// The pinch, with its scale since it began.
    void pinched(ui::GestureState, double scale);

protected:
    explicit SpinningGlobe(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    void setUpScene();
    void addPanGestures();

    Node m_tilt { "tilt" };
    Node m_longitude { "longitude" };
    Node m_globeWithDot { "globeWithDot" };
    Node m_camera { "currentLocation" };
    std::vector<Node> m_bars;
    bool m_spinning { false };
    std::shared_ptr<ui::DisplayLink> m_spin;
    float m_startTilt { 0 };
    float m_startLongitude { 0 };
    float m_startZ { 0 };
};

}
