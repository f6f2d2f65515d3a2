/*
 * Keeps a tree of nodes and works out where each one stands and how it is drawn. Key-frame
 * animations are laid over the stored position, angles, scale and opacity only when a presentation
 * value is asked for, while the steady rotation changes the stored angles themselves. World
 * transforms and drawn opacity are found by walking up the weak parent links, boxes and clones by
 * walking down the owned children. The advance step moves the clock: it gives new animations and
 * actions their start time, retires finished ones, and sets the time at which transaction changes
 * read their starting values.
 */
#include "platform/scene/Node.h"

#include "platform/scene/Transaction.h"

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

// setOrientation takes its angles out of a matrix built in this same order, yaw · pitch · roll, so
// the two have to change together.
Quaternion eulerQuaternion(Vector3 e)
{
    return Quaternion::fromAxisAngle({ 0, 1, 0 }, e.y) * Quaternion::fromAxisAngle({ 1, 0, 0 }, e.x)
        * Quaternion::fromAxisAngle({ 0, 0, 1 }, e.z);
}

Matrix4 compose(Vector3 position, Vector3 euler, Vector3 scale)
{
    return Matrix4::translation(position) * Matrix4::rotation(eulerQuaternion(euler)) * Matrix4::scaling(scale);
}

// Transforms all eight corners, because a rotated box can have its extremes at any of them. The
// bits of i choose the corner: i = 5 takes hi.x, lo.y, hi.z. Until `any` is set, min and max hold
// nothing meaningful, so the first corner overwrites them.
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

// `toRoot` leads from this node's space to that of the node the search began at, whose own
// transform is left out. Stored transforms are used, so running animations do not move the box,
// and hidden nodes count too.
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
    // The constructor is protected, so std::make_shared could not reach it. Nodes must be owned by
    // a shared_ptr for addChild to link back to them through weak_from_this.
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
    // In the yaw · pitch · roll matrix the third column is (sin yaw · cos pitch, −sin pitch, cos
    // yaw · cos pitch). Rounding can push the sine just past 1, where asin would give NaN, hence
    // the clamp.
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

void Node::animateChange(const char* keyPath, float from, float to)
{
    double duration = Transaction::animationDuration();
    if (!(duration > 0) || from == to || !std::isfinite(from) || !std::isfinite(to))
        return;
    // The animation holds a share of the transaction's completion; advance reads the number of
    // shares left to tell when the last animation has ended.
    KeyframeAnimation animation { keyPath, { from, to }, duration, false, Transaction::currentCompletion() };
    Transaction::noteAnimationAdded();
    // The key is made from the key path, so a second change of the same value replaces the
    // animation of the first instead of running beside it.
    addAnimation(std::move(animation), std::string("transaction.") + keyPath);
}

void Node::animateChange(const std::string& prefix, Vector3 current, Vector3 to)
{
    if (!(Transaction::animationDuration() > 0))
        return;
    const std::string keys[] = { prefix + ".x", prefix + ".y", prefix + ".z" };
    const float from[] = { current.x, current.y, current.z }, target[] = { to.x, to.y, to.z };
    // Starts from the drawn value rather than the stored one, so a change made midway does not
    // jump: if x is drawn at 4 on its way to 10 and is now set to 20, it runs from 4 to 20.
    for (int i = 0; i < 3; i++)
        animateChange(keys[i].c_str(), animatedValue(keys[i], from[i], m_time), target[i]);
}

void Node::setPosition(Vector3 position)
{
    // Has to come before the assignment, as the old stored value is what the animation starts from
    // when none is running.
    animateChange("position", m_position, position);
    m_position = position;
}

void Node::setEulerAngles(Vector3 angles)
{
    animateChange("eulerAngles", m_eulerAngles, angles);
    m_eulerAngles = angles;
}

void Node::setScale(Vector3 scale)
{
    animateChange("transform.scale", m_scale, scale);
    m_scale = scale;
}

void Node::setOpacity(float opacity)
{
    // Cleaned before animating, so the animation ends on the value that is stored; NaN or an
    // infinity becomes 1.
    opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f;
    animateChange("opacity", animatedValue("opacity", m_opacity, m_time), opacity);
    m_opacity = opacity;
}

float Node::presentationOpacity(double time) const
{
    float own = animatedValue("opacity", m_opacity, time);
    auto parent = m_parent.lock();
    return parent ? own * parent->presentationOpacity(time) : own;
}

void Node::setTransform(const Matrix4& matrix)
{
    Vector3 columns[3];
    for (int c = 0; c < 3; ++c)
        columns[c] = { matrix.m[c][0], matrix.m[c][1], matrix.m[c][2] };
    // The columns' lengths are the scale, and their directions the rotation. Lengths are never
    // negative, so a mirror has to be found separately from the sign of the determinant. Scaling
    // by (1, −2, 1) comes out as scale (−1, 2, 1) with a half turn about z, which is the same
    // matrix.
    Vector3 scale { columns[0].length(), columns[1].length(), columns[2].length() };
    // A mirrored matrix keeps its mirror in the x scale.
    if (columns[0].cross(columns[1]).dot(columns[2]) < 0)
        scale.x = -scale.x;
    Matrix4 rotation;
    // A column of zero length has no direction left, so the matching unit axis stands in for it
    // and the division by zero is avoided.
    for (int c = 0; c < 3; ++c) {
        float s = c == 0 ? scale.x : c == 1 ? scale.y : scale.z;
        for (int r = 0; r < 3; ++r)
            rotation.m[c][r] = s != 0 ? matrix.m[c][r] / s : (c == r ? 1.0f : 0.0f);
    }
    // The rotation matrix to a quaternion (Shepperd's method).
    const auto& m = rotation.m;
    float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    // Each branch divides by four times one quaternion component. The tests pick a component well
    // away from zero; dividing by a tiny one would magnify rounding errors.
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = { (m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, s / 4 };
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        float s = std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]) * 2;
        q = { s / 4, (m[1][0] + m[0][1]) / s, (m[2][0] + m[0][2]) / s, (m[1][2] - m[2][1]) / s };
    } else if (m[1][1] > m[2][2]) {
        float s = std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]) * 2;
        q = { (m[1][0] + m[0][1]) / s, s / 4, (m[2][1] + m[1][2]) / s, (m[2][0] - m[0][2]) / s };
    } else {
        float s = std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]) * 2;
        q = { (m[2][0] + m[0][2]) / s, (m[2][1] + m[1][2]) / s, s / 4, (m[0][1] - m[1][0]) / s };
    }
    setPosition({ matrix.m[3][0], matrix.m[3][1], matrix.m[3][2] });
    setScale(scale);
    setOrientation(q);
}

// Works out the turned node in world space, then multiplies by the parent's inverse, so that
// presentationWorldTransform arrives at that world matrix again when it applies the parent.
// Without a living target, or with the target at the node's own position, the local matrix is
// returned unchanged.
Matrix4 Node::constrained(const Matrix4& local, double time) const
{
    auto target = m_lookAtTarget.lock();
    if (!target)
        return local;
    auto parent = m_parent.lock();
    Matrix4 parentWorld = parent ? parent->presentationWorldTransform(time) : Matrix4::identity();
    Vector3 from = (parentWorld * local).transformPoint({});
    Vector3 to = target->presentationWorldTransform(time).transformPoint({});
    Vector3 back = (from - to).normalized(); // the node's +z
    if (back.length() == 0)
        return local;
    Vector3 up { 0, 1, 0 };
    // When the view is almost vertical, up × back is close to zero and gives no usable direction,
    // so z takes over as up. Its sign keeps the node's right at +x both ways: looking straight
    // down, (0, 0, −1) × (0, 1, 0) = (1, 0, 0).
    if (std::abs(back.dot(up)) > 0.9999f)
        up = { 0, 0, back.y > 0 ? -1.0f : 1.0f };
    Vector3 right = up.cross(back).normalized();
    Vector3 trueUp = back.cross(right);
    Matrix4 world;
    world.m[0] = { right.x, right.y, right.z, 0 };
    world.m[1] = { trueUp.x, trueUp.y, trueUp.z, 0 };
    world.m[2] = { back.x, back.y, back.z, 0 };
    world.m[3] = { from.x, from.y, from.z, 1 };
    // Keep the node's own scale.
    Vector3 s = m_scale;
    world = world * Matrix4::scaling(s);
    auto inverseParent = parentWorld.inverted();
    return inverseParent ? *inverseParent * world : world;
}

void Node::addChild(std::shared_ptr<Node> child)
{
    if (!child || child.get() == this)
        return;
    // The `child` argument holds a share of its own, so the node survives being erased from its
    // old parent. Adding a child again to the same parent moves it to the end.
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
    // The list may hold the last share of this node, so erasing can destroy it; no member may be
    // used after this statement. The parent link is cleared beforehand for that reason.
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
    // Walks a copy, so `visit` may add or remove children without upsetting the loop, and removed
    // ones stay alive until visited. It is taken after the visit to this node, so children added
    // by that visit are included.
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

// Returns `value` unless an unfinished animation covers the key path; where several do, the one
// added last wins. An animation without a start time yet shows its first value.
float Node::animatedValue(const std::string& keyPath, float value, double time) const
{
    for (auto& running : m_animations) {
        auto& a = running.animation;
        if (a.keyPath != keyPath || a.values.size() < 2 || !(a.duration > 0))
            continue;
        double elapsed = time - running.beginTime.value_or(time);
        double t = elapsed / a.duration;
        // Keeps only the fraction of the current round, so a repeating animation never reaches the
        // t >= 1 test below as finished.
        if (a.repeats)
            t -= std::floor(t);
        if (t >= 1)
            continue;
        // With values 0, 10, 30 over 2 seconds, 1.5 seconds in gives t = 0.75 and at = 1.5, so i =
        // 1, f = 0.5 and the result is 20. The limit on i keeps i + 1 inside the list.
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
        return constrained(localTransform(), time);
    // These key paths must match the ones animateChange builds from its prefix, or transaction
    // changes would not show.
    Vector3 p { animatedValue("position.x", m_position.x, time), animatedValue("position.y", m_position.y, time),
        animatedValue("position.z", m_position.z, time) };
    Vector3 e { animatedValue("eulerAngles.x", m_eulerAngles.x, time),
        animatedValue("eulerAngles.y", m_eulerAngles.y, time), animatedValue("eulerAngles.z", m_eulerAngles.z, time) };
    Vector3 s { animatedValue("transform.scale.x", m_scale.x, time),
        animatedValue("transform.scale.y", m_scale.y, time), animatedValue("transform.scale.z", m_scale.z, time) };
    return constrained(compose(p, e, s), time);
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
    // Only a non-empty key replaces; animations added without one pile up. The completion of a
    // replaced animation is not called here.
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

void Node::runAction(Action action, std::string key)
{
    if (!key.empty())
        removeAction(key);
    // Ids are never reused, which lets advance recognise an action after the list has changed
    // under it.
    static std::uint64_t s_nextId = 0;
    m_actions.push_back({ std::move(action), std::move(key), std::nullopt, 0, ++s_nextId });
}

void Node::removeAllActions()
{
    m_rotationRate.reset();
    m_actions.clear();
}

void Node::removeAction(const std::string& key)
{
    // An empty key removes the actions that were started without one.
    std::erase_if(m_actions, [&](auto& a) { return a.key == key; });
}

void Node::advance(double previousTime, double time)
{
    m_time = time;
    // New animations count from the previous step's time, so their first step already covers the
    // time that has just passed.
    for (auto& running : m_animations)
        if (!running.beginTime)
            running.beginTime = previousTime;
    // Lists each completion once, even if several animations ending now share it. A second entry
    // would keep its use count above 1, and it would not be called below.
    std::vector<std::shared_ptr<std::function<void()>>> finished;
    std::erase_if(m_animations, [&](auto& r) {
        bool done = !r.animation.repeats && time - *r.beginTime >= r.animation.duration;
        if (done && r.animation.completion
            && std::find(finished.begin(), finished.end(), r.animation.completion) == finished.end())
            finished.push_back(r.animation.completion);
        return done;
    });
    if (m_rotationRate)
        m_eulerAngles = m_eulerAngles + *m_rotationRate * float(time - previousTime);
    // Actions change the node's own values. A step may add or remove actions, so each is found again by its id.
    std::vector<std::uint64_t> ids;
    for (auto& running : m_actions)
        ids.push_back(running.id);
    for (auto id : ids) {
        auto find
            = [&] { return std::find_if(m_actions.begin(), m_actions.end(), [&](auto& a) { return a.id == id; }); };
        auto it = find();
        if (it == m_actions.end())
            continue;
        if (!it->beginTime)
            it->beginTime = previousTime;
        // Runs a copy, because the step may change m_actions and leave `it` dangling; for the same
        // reason elapsed is stored before the call. From and to are seconds since the action
        // began, so a first step starts at 0.
        Action action = it->action;
        double from = it->elapsed, to = time - *it->beginTime;
        it->elapsed = to;
        action.run(*this, from, to);
    }
    // Actions added during this step have no start time yet and are kept for the next one.
    std::erase_if(m_actions, [](auto& a) { return a.beginTime && a.elapsed >= a.action.durationSeconds(); });
    // A transaction's completion runs when the last of its animations, on any node, has finished.
    for (auto& completion : finished)
        if (completion.use_count() == 1 && *completion)
            (*completion)();
}

std::shared_ptr<Node> Node::makeCopy() const
{
    auto copy = Node::create();
    copyFieldsTo(*copy);
    return copy;
}

// Leaves out parent, children, animations, actions, steady rotation, constraint and scene time, so
// a copy starts detached and at rest. Geometry and physics body are copied as pointers and stay
// shared with the original.
void Node::copyFieldsTo(Node& other) const
{
    other.m_name = m_name;
    other.m_position = m_position;
    other.m_eulerAngles = m_eulerAngles;
    other.m_scale = m_scale;
    other.m_hidden = m_hidden;
    other.m_opacity = m_opacity;
    other.m_renderingOrder = m_renderingOrder;
    other.m_castsShadow = m_castsShadow;
    other.m_geometry = m_geometry;
    other.m_camera = m_camera;
    other.m_light = m_light;
    other.m_physicsBody = m_physicsBody;
}

std::shared_ptr<Node> Node::clone() const
{
    // makeCopy is virtual, so each node of the tree can be copied as its own subclass; one that
    // does not override it would be cloned as a plain Node.
    auto copy = makeCopy();
    for (auto& child : m_children)
        copy->addChild(child->clone());
    return copy;
}

}
