#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

Quaternion eulerQuaternion(Vector3 e)
{
    return Quaternion::fromAxisAngle({ 0, 1, 0 }, e.y) * Quaternion::fromAxisAngle({ 1, 0, 0 }, e.x)
        * Quaternion::fromAxisAngle({ 0, 0, 1 }, e.z);
}

Matrix4 compose(Vector3 position, Vector3 euler, Vector3 scale)
{
    return Matrix4::translation(position) * Matrix4::rotation(eulerQuaternion(euler)) * Matrix4::scaling(scale);
}

void growBox(const Matrix4& transform, Vector3 lo, Vector3 hi, Vector3& min, Vector3& max, bool& any)
{
    for (int i = 0; i < 8; ++i) {
        Vector3 corner { i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z };
        Vector3 p = transform.transformPoint(corner);
        if (!any) {
            min = max = p;
            any = true;
            continue;
        }
        min = { std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z) };
        max = { std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z) };
    }
}

void collectBox(const Node& node, const Matrix4& toRoot, Vector3& min, Vector3& max, bool& any)
{
    Vector3 lo, hi;
    if (node.geometry() && node.geometry()->boundingBox(lo, hi))
        growBox(toRoot, lo, hi, min, max, any);
    for (auto& child : node.children())
        collectBox(*child, toRoot * child->localTransform(), min, max, any);
}

}

std::shared_ptr<Node> Node::create()
{
    return std::shared_ptr<Node>(new Node());
}

Node::~Node() = default;

Quaternion Node::orientation() const
{
    return eulerQuaternion(m_eulerAngles);
}

void Node::setOrientation(Quaternion q)
{
    Matrix4 r = Matrix4::rotation(q.normalized());
    float sinPitch = std::clamp(-r.m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(r.m[2][0], r.m[2][2]);
        roll = std::atan2(r.m[0][1], r.m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so roll takes it all.
        yaw = 0;
        roll = std::atan2(-r.m[1][0], r.m[0][0]);
    }
    m_eulerAngles = { pitch, yaw, roll };
}

void Node::addChild(std::shared_ptr<Node> child)
{
    if (!child || child.get() == this)
        return;
    child->removeFromParent();
    child->m_parent = weak_from_this();
    m_children.push_back(std::move(child));
}

void Node::removeFromParent()
{
    auto parent = m_parent.lock();
    m_parent.reset();
    if (!parent)
        return;
    auto& siblings = parent->m_children;
    siblings.erase(
        std::remove_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; }), siblings.end());
}

std::shared_ptr<Node> Node::childNode(const std::string& name, bool recursively) const
{
    for (auto& child : m_children) {
        if (child->name() == name)
            return child;
        if (recursively)
            if (auto found = child->childNode(name, true))
                return found;
    }
    return nullptr;
}

void Node::enumerate(const std::function<void(Node&)>& visit)
{
    visit(*this);
    auto children = m_children;
    for (auto& child : children)
        child->enumerate(visit);
}

Matrix4 Node::localTransform() const
{
    return compose(m_position, m_eulerAngles, m_scale);
}

Matrix4 Node::worldTransform() const
{
    auto parent = m_parent.lock();
    return parent ? parent->worldTransform() * localTransform() : localTransform();
}

float Node::animatedValue(const std::string& keyPath, float value, double time) const
{
    for (auto& running : m_animations) {
        auto& a = running.animation;
        if (a.keyPath != keyPath || a.values.size() < 2 || !(a.duration > 0))
            continue;
        double elapsed = time - running.beginTime.value_or(time);
        double t = elapsed / a.duration;
        if (a.repeats)
            t -= std::floor(t);
        if (t >= 1)
            continue;
        double at = std::max(0.0, t) * double(a.values.size() - 1);
        std::size_t i = std::min(std::size_t(at), a.values.size() - 2);
        double f = at - double(i);
        value = float(a.values[i] + (a.values[i + 1] - a.values[i]) * f);
    }
    return value;
}

Matrix4 Node::presentationLocalTransform(double time) const
{
    if (m_animations.empty())
        return localTransform();
    Vector3 p { animatedValue("position.x", m_position.x, time), animatedValue("position.y", m_position.y, time),
        animatedValue("position.z", m_position.z, time) };
    Vector3 e { animatedValue("eulerAngles.x", m_eulerAngles.x, time),
        animatedValue("eulerAngles.y", m_eulerAngles.y, time), animatedValue("eulerAngles.z", m_eulerAngles.z, time) };
    Vector3 s { animatedValue("transform.scale.x", m_scale.x, time),
        animatedValue("transform.scale.y", m_scale.y, time), animatedValue("transform.scale.z", m_scale.z, time) };
    return compose(p, e, s);
}

Matrix4 Node::presentationWorldTransform(double time) const
{
    auto parent = m_parent.lock();
    return parent ? parent->presentationWorldTransform(time) * presentationLocalTransform(time)
                  : presentationLocalTransform(time);
}

bool Node::boundingBox(Vector3& min, Vector3& max) const
{
    bool any = false;
    collectBox(*this, Matrix4::identity(), min, max, any);
    return any;
}

void Node::addAnimation(KeyframeAnimation animation, std::string key)
{
    std::erase_if(m_animations, [&](auto& a) { return !key.empty() && a.key == key; });
    m_animations.push_back({ std::move(animation), std::move(key), std::nullopt });
}

void Node::removeAllAnimations()
{
    m_animations.clear();
}

void Node::runRotationForever(Vector3 radiansPerSecond)
{
    m_rotationRate = radiansPerSecond;
}

void Node::advance(double previousTime, double time)
{
    for (auto& running : m_animations)
        if (!running.beginTime)
            running.beginTime = previousTime;
    std::erase_if(
        m_animations, [time](auto& r) { return !r.animation.repeats && time - *r.beginTime >= r.animation.duration; });
    if (m_rotationRate)
        m_eulerAngles = m_eulerAngles + *m_rotationRate * float(time - previousTime);
}

std::shared_ptr<Node> Node::makeCopy() const
{
    auto copy = Node::create();
    copyFieldsTo(*copy);
    return copy;
}

void Node::copyFieldsTo(Node& other) const
{
    other.m_name = m_name;
    other.m_position = m_position;
    other.m_eulerAngles = m_eulerAngles;
    other.m_scale = m_scale;
    other.m_hidden = m_hidden;
    other.m_castsShadow = m_castsShadow;
    other.m_geometry = m_geometry;
    other.m_camera = m_camera;
    other.m_light = m_light;
}

std::shared_ptr<Node> Node::clone() const
{
    auto copy = makeCopy();
    for (auto& child : m_children)
        copy->addChild(child->clone());
    return copy;
}

}
