#pragma once
// TiltAndDirectionView: the top bar's readout of the camera's tilt and compass heading, both to 5 degrees.

#include "app/location/LocationAndDirection.h"

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;
class TriangleView;

/// Two white lines: the tilt with a triangle pointing up while the camera looks above the horizon, and the heading
/// with its compass name. It polls nothing: the location service calls it after every accelerometer report. The
/// newest readout is the service's only tilt delegate; the readout holds the service, the service it weakly.
/// Main thread only.
class TiltAndDirectionView : public ui::View, public TiltDelegate {
public:
    static std::shared_ptr<TiltAndDirectionView> create(gfx::Rect frame, std::shared_ptr<LocationAndDirection>);

    const std::shared_ptr<StandardLabel>& tiltLabel() const { return m_tiltLabel; }
    const std::shared_ptr<StandardLabel>& headingLabel() const { return m_headingLabel; }
    const std::shared_ptr<TriangleView>& triangle() const { return m_triangle; }
    const std::shared_ptr<LocationAndDirection>& locationManager() const { return m_locationManager; }

    /// Reads the service's heading, tilt and up flag; turns the triangle over 0.4 s.
    void updateTiltAndDirection() override;

protected:
    TiltAndDirectionView(gfx::Rect frame, std::shared_ptr<LocationAndDirection>);

private:
    void build();

    std::shared_ptr<StandardLabel> m_tiltLabel;
    std::shared_ptr<StandardLabel> m_headingLabel;
    std::shared_ptr<TriangleView> m_triangle;
    std::shared_ptr<LocationAndDirection> m_locationManager;
};

}
