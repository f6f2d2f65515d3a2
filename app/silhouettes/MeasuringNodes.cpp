#include "app/silhouettes/MeasuringNodes.h"

#include "app/foundation/Dispatch.h"
#include "platform/scene/Material.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

std::shared_ptr<CylinderLine> CylinderLine::create()
{
    return std::shared_ptr<CylinderLine>(new CylinderLine);
}

std::shared_ptr<CylinderLine> CylinderLine::create(const std::shared_ptr<scene::Node>& parent, scene::Vector3 v1,
    const std::shared_ptr<scene::Node>& nodeV2, double radius, std::int64_t radSegmentCount, gfx::Color color)
{
    auto line = std::shared_ptr<CylinderLine>(new CylinderLine);
    line->m_height = nodeV2 ? double((v1 - nodeV2->position()).length()) : 0;
    line->m_radius = std::isfinite(radius) ? std::max(0.0, radius) : 0;
    line->m_segments = int(std::clamp<std::int64_t>(radSegmentCount, 3, 256));
    if (parent)
        parent->addChild(line);
    line->setPosition(v1);

    // The cylinder stands along the carrier's y axis, from −height to 0 in the holder; the holder's quarter turn
    // about x lays that span along the line's −z axis.
    auto holder = scene::Node::create();
    holder->setEulerAngles({ float(std::numbers::pi / 2), 0, 0 });
    line->m_cyl = scene::Geometry::cylinder(float(line->m_radius), float(line->m_height), line->m_segments);
    auto material = scene::Material::create(color);
    material->setConstant(true);
    material->setEmission(color);
    line->m_cyl->setMaterials({ material });
    line->m_nodeCyl = scene::Node::create();
    line->m_nodeCyl->setGeometry(line->m_cyl);
    line->m_nodeCyl->setPosition({ 0, float(-line->m_height / 2), 0 });
    holder->addChild(line->m_nodeCyl);
    holder->setCastsShadow(false);
    line->m_nodeCyl->setCastsShadow(false);
    line->setCastsShadow(false);
    line->addChild(holder);

    line->setLookAtConstraint(nodeV2);
    // The task keeps the line until it has run, also when the line has left its parent by then.
    delay(0.1, [line] { line->freeze(); });
    return line;
}

void CylinderLine::freeze()
{
    auto drawn = presentationLocalTransform(sceneTime());
    removeAllConstraints();
    setTransform(drawn);
}

void CylinderLine::setHeight(double height)
{
    m_height = height;
    if (!m_cyl || !m_nodeCyl)
        return;
    // The same cylinder takes the new length, so whoever holds it sees the change.
    auto fresh = scene::Geometry::cylinder(float(m_radius), float(height), m_segments);
    m_cyl->vertices() = fresh->vertices();
    m_cyl->normals() = fresh->normals();
    m_cyl->elements() = fresh->elements();
    auto p = m_nodeCyl->position();
    m_nodeCyl->setPosition({ p.x, float(-height / 2), p.z });
}

std::shared_ptr<scene::Node> CylinderLine::makeCopy() const
{
    auto copy = std::shared_ptr<CylinderLine>(new CylinderLine);
    copyFieldsTo(*copy);
    copy->m_height = m_height;
    return copy;
}

std::shared_ptr<DistanceDot> DistanceDot::create(double radius, float distance, gfx::Color color)
{
    auto node = std::shared_ptr<DistanceDot>(new DistanceDot);
    node->m_dot = scene::Node::create();
    node->addChild(node->m_dot);
    node->m_dot->setPosition({ 0, 0, -distance });
    auto sphere = scene::Geometry::sphere(float(std::isfinite(radius) ? std::max(0.0, radius) : 0));
    auto material = scene::Material::create(color);
    material->setEmission(color);
    sphere->setMaterials({ material });
    // Half see-through as a node, so whatever material it is given later stays half see-through too.
    node->m_dot->setOpacity(0.5f);
    node->m_dot->setGeometry(sphere);
    return node;
}

scene::Vector3 DistanceDot::relativePosition() const
{
    return worldTransform().transformPoint({ 0, 0, 0 });
}

}
