#pragma once
// WireBoxes: the focal-length boxes, one dashed and labelled box for every ticked focal length of the lens bag,
// each framing what that focal length would see.

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orv {

class CurrentCameraPackage;
class Wireframe;

/// Transparent and untouchable, clipped to its bounds. The boxes are recomputed from the set-up at every update: a
/// box's size is the current focal length over its own, so the current one frames the whole view and longer ones
/// frame less. Without a set-up, a lens bag or ticked lenses it shows nothing. Main thread only.
class WireBoxes : public ui::View {
public:
    using PackageSource = std::function<std::shared_ptr<CurrentCameraPackage>()>;

    /// Reads the program's current set-up at every update.
    static std::shared_ptr<WireBoxes> create(gfx::Rect frame);
    static std::shared_ptr<WireBoxes> create(gfx::Rect frame, PackageSource);
    /// A clear view of the size at the origin, its boxes built without animation and placed at the target centre.
    static std::shared_ptr<WireBoxes> create(gfx::Size, PackageSource = {});

    const std::shared_ptr<Wireframe>& currentlyHighlighted() const { return m_currentlyHighlighted; }
    const std::vector<std::shared_ptr<Wireframe>>& currentWireframes() const { return m_currentWireframes; }
    /// Where the boxes are centred, as fractions of the view's width and height.
    gfx::Point wireframesCenterPoint() const { return m_wireframesCenterPoint; }
    gfx::Point targetCenterPoint() const;

    /// A picture of the boxes at scale 1.
    gfx::Image screenGrabOfWireframes();
    /// (size ratio, effective focal length in mm) for each ticked focal length, in the bag's order.
    std::vector<std::pair<double, double>> wireframeLensesToShow() const;
    /// Removes the boxes and builds them anew; with animation each springs in from the view's full size.
    void update(bool animated);
    /// The rectangle moved, not resized, to lie inside the bounds; one larger than the view starts at 0.
    gfx::Rect frameThatFits(gfx::Rect) const;
    /// Moves every box's centre to the point (kept inside the view) over 0.3 s and remembers it.
    void updatePosition(gfx::Point);
    /// A single green box that pulses from the full view to the new framing and back.
    void changeScale(double scale);
    /// Shows the boxes while the bag is a zoom at its first lens; otherwise removes them, leaving the visibility.
    void switchFullScreen();

protected:
    WireBoxes(gfx::Rect frame, PackageSource);

private:
    std::shared_ptr<CurrentCameraPackage> package() const;

    PackageSource m_package;
    std::shared_ptr<Wireframe> m_currentlyHighlighted;
    std::vector<std::shared_ptr<Wireframe>> m_currentWireframes;
    gfx::Point m_wireframesCenterPoint { 0.5, 0.5 };
};

}
