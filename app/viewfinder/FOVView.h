#pragma once
// FOVView: an angle of view as a wedge and as whole degrees side by side.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class FOVOval;
class StandardLabel;

/// The wedge in the middle of the left half, the label in the right half. Shows a 50-degree wedge and "10°" until
/// the owner first writes an angle. Main thread only.
class FOVView : public ui::View {
public:
    static std::shared_ptr<FOVView> create(gfx::Rect frame);

    const std::shared_ptr<StandardLabel>& fovLabel() const { return m_fovLabel; }
    const std::shared_ptr<FOVOval>& fovOval() const { return m_fovOval; }
    /// Degrees.
    double fov() const { return m_fov; }
    /// Writes the label, whole degrees with halves to even, and opens the wedge to the same angle.
    void setFov(double degrees);

protected:
    explicit FOVView(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<StandardLabel> m_fovLabel;
    std::shared_ptr<FOVOval> m_fovOval;
    double m_fov { 50 };
};

}
