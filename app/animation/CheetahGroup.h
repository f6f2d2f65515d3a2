#pragma once
// CheetahGroup: one step of a chained view animation, the properties that run together on one view.

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"

#include <memory>
#include <vector>

namespace ui {
class View;
}

namespace orv {

class CheetahProperty;

/// Waits its own delay, then steps its properties together each frame and rebuilds the view's transform from the
/// rotation and scale properties, in the order they were added, turned about the step's anchor point. Holds its
/// view weakly and its properties strongly. Main thread only.
class CheetahGroup : public std::enable_shared_from_this<CheetahGroup> {
public:
    static std::shared_ptr<CheetahGroup> create(const std::shared_ptr<ui::View>&);
    CheetahGroup(const CheetahGroup&) = delete;
    CheetahGroup& operator=(const CheetahGroup&) = delete;

    std::shared_ptr<ui::View> view() const { return m_view.lock(); }
    const std::vector<std::shared_ptr<CheetahProperty>>& properties() const { return m_properties; }
    void addProperty(std::shared_ptr<CheetahProperty>);
    /// In unit coordinates of the view, y down; (0.5, 0.5) by default.
    gfx::Point anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(gfx::Point point) { m_anchorPoint = point; }
    const gfx::AffineTransform& fromTransform() const { return m_fromTransform; }
    double elapsed() const { return m_elapsed; }
    double delay() const { return m_delay; }
    void setDelay(double seconds) { m_delay = seconds; }
    /// Given to each property added afterwards.
    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }

    /// Restarts the step's clock; each property reads its start value now and computes its target.
    void prepare();
    /// One frame; true once every property has finished.
    bool proceed(double dt);

private:
    explicit CheetahGroup(const std::shared_ptr<ui::View>&);

    std::weak_ptr<ui::View> m_view;
    std::vector<std::shared_ptr<CheetahProperty>> m_properties;
    gfx::Point m_anchorPoint { 0.5, 0.5 };
    gfx::AffineTransform m_fromTransform;
    double m_elapsed { 0 };
    double m_delay { 0 };
    double m_duration { 1.0 };
};

}
