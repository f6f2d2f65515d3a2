#pragma once
// CylinderLine and DistanceDot: scene nodes that show distances, a line to a node and a dot straight ahead.

#include "platform/graphics/Color.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"

#include <cstdint>
#include <memory>

namespace ui {
class View;
}

namespace orv {

/// An unlit cylinder from a start point (in its parent's space) to another node, casting no shadow. For its first
/// 0.1 s a look-at constraint keeps it turned towards the node; then it takes the direction it is drawn in and
/// keeps it, whatever the node does later. Main thread only.
class CylinderLine : public scene::Node {
public:
    /// `v1` is in the parent's space; the length is the distance from `v1` to the position of `nodeV2`. The
    /// segment count is kept between 3 and 256.
    static std::shared_ptr<CylinderLine> create(const std::shared_ptr<scene::Node>& parent, scene::Vector3 v1,
        const std::shared_ptr<scene::Node>& nodeV2, double radius, std::int64_t radSegmentCount, gfx::Color color);
    /// A line without a cylinder: setting its height only stores it.
    static std::shared_ptr<CylinderLine> create();

    const std::shared_ptr<scene::Geometry>& cyl() const { return m_cyl; }
    const std::shared_ptr<scene::Node>& nodeCyl() const { return m_nodeCyl; }
    double height() const { return m_height; }
    /// Changes the length in the same cylinder; the line keeps its start and direction.
    void setHeight(double);
    /// The line still turns towards its node.
    bool following() const { return lookAtTarget() != nullptr; }

protected:
    CylinderLine() = default;
    std::shared_ptr<scene::Node> makeCopy() const override;

private:
    void freeze();
    void buildCylinder();

    std::shared_ptr<scene::Geometry> m_cyl;
    std::shared_ptr<scene::Node> m_nodeCyl;
    double m_height { 0 };
    double m_radius { 0 };
    int m_segments { 20 };
};

/// A half-transparent, self-lit sphere `distance` ahead of the node, along its −z axis. Main thread only.
class DistanceDot : public scene::Node {
public:
    static std::shared_ptr<DistanceDot> create(double radius, float distance, gfx::Color color);

    const std::shared_ptr<scene::Node>& dot() const { return m_dot; }
    /// The world position of this node itself, not of its dot.
    scene::Vector3 relativePosition() const;
    /// A 2D view to go with the dot; nothing sets or reads it.
    std::shared_ptr<ui::View> gridDot;

protected:
    DistanceDot() = default;

private:
    std::shared_ptr<scene::Node> m_dot;
};

}
