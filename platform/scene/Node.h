#pragma once
// Node: one node of the scene graph, with its transform, children, and the mesh, camera or light it carries.

#include "platform/scene/Action.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Light.h"
#include "platform/scene/Matrix4.h"
#include "platform/scene/Physics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scene {

/// A key-frame animation of one number of a node: "position.x", "eulerAngles.y", "transform.scale.z" and the like.
/// It changes how the node is drawn, not its values, and ends after `duration` unless it repeats.
struct KeyframeAnimation {
    std::string keyPath;
    /// Evenly spaced over the duration; at least two.
    std::vector<float> values;
    double duration { 1 };
    bool repeats { false };
    /// Runs when the animation has run its course (not when it is removed).
    std::shared_ptr<std::function<void()>> completion;
};

/// A reference type made by create() (subclasses add their own fields and archive keys). The transform is position,
/// then rotation, then scale: the rotation is the Euler angles in radians, applied roll (z) first, then pitch (x),
/// then yaw (y); the orientation is the same rotation as a quaternion. A node belongs to at most one parent.
/// Animations and actions advance with the scene's time. Main thread only.
class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    virtual ~Node();

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // Inside a transaction with a duration (Transaction.h), the four setters below animate to the new value.
    Vector3 position() const { return m_position; }
    void setPosition(Vector3);
    Vector3 eulerAngles() const { return m_eulerAngles; }
    void setEulerAngles(Vector3);
    Quaternion orientation() const;
    void setOrientation(Quaternion);
    Vector3 scale() const { return m_scale; }
    void setScale(Vector3);
    /// 1 is opaque, 0 invisible; multiplies the opacity of every descendant.
    float opacity() const { return m_opacity; }
    void setOpacity(float);
    /// Position, rotation and scale as one matrix; setting it takes them apart again (no shear).
    Matrix4 transform() const { return localTransform(); }
    void setTransform(const Matrix4&);
    /// Nodes of a higher order are drawn after those of a lower one.
    int renderingOrder() const { return m_renderingOrder; }
    void setRenderingOrder(int order) { m_renderingOrder = order; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool castsShadow() const { return m_castsShadow; }
    void setCastsShadow(bool value) { m_castsShadow = value; }

    const std::shared_ptr<Geometry>& geometry() const { return m_geometry; }
    void setGeometry(std::shared_ptr<Geometry> geometry) { m_geometry = std::move(geometry); }
    const std::optional<Camera>& camera() const { return m_camera; }
    void setCamera(std::optional<Camera> camera) { m_camera = camera; }
    const std::optional<Light>& light() const { return m_light; }
    void setLight(std::optional<Light> light) { m_light = light; }
    /// The collision body a simulation would give the node; none by default. Copies share it.
    const std::shared_ptr<PhysicsBody>& physicsBody() const { return m_physicsBody; }
    void setPhysicsBody(std::shared_ptr<PhysicsBody> body) { m_physicsBody = std::move(body); }

    // The tree.
    const std::vector<std::shared_ptr<Node>>& children() const { return m_children; }
    std::shared_ptr<Node> parent() const { return m_parent.lock(); }
    /// Takes the child from any earlier parent first.
    void addChild(std::shared_ptr<Node>);
    void removeFromParent();
    /// The first node of that name among the descendants, depth first; the node itself is not searched.
    std::shared_ptr<Node> childNode(const std::string& name, bool recursively = true) const;
    /// Calls `visit` on this node and every descendant, parents first.
    void enumerate(const std::function<void(Node&)>& visit);

    // Transforms.
    Matrix4 localTransform() const;
    /// From this node's space to the root's.
    Matrix4 worldTransform() const;
    /// As drawn: with the running animations at the scene time.
    Matrix4 presentationLocalTransform(double time) const;
    Matrix4 presentationWorldTransform(double time) const;
    /// The box around this node's mesh and every descendant's, in this node's own space; false when none has a
    /// mesh.
    bool boundingBox(Vector3& min, Vector3& max) const;

    // Constraints. A look-at constraint turns the drawn node so that its −z axis points at the target's world
    // position, y up; the node's own values stay as they are.
    std::shared_ptr<Node> lookAtTarget() const { return m_lookAtTarget.lock(); }
    void setLookAtConstraint(const std::shared_ptr<Node>& target) { m_lookAtTarget = target; }
    void removeAllConstraints() { m_lookAtTarget.reset(); }

    // Motion.
    void addAnimation(KeyframeAnimation, std::string key);
    void removeAllAnimations();
    bool hasAnimations() const { return !m_animations.empty(); }
    /// Turns the node forever by `radiansPerSecond` about each axis of its Euler angles.
    void runRotationForever(Vector3 radiansPerSecond);
    /// Runs the action from the scene's next step on; a running action of the same non-empty key is replaced.
    void runAction(Action, std::string key = {});
    bool hasActions() const { return !m_actions.empty() || m_rotationRate.has_value(); }
    void removeAllActions();
    void removeAction(const std::string& key);
    /// Animations, actions or a constraint are running, so the node looks different as the scene's time moves on.
    bool isMoving() const { return !m_animations.empty() || hasActions() || !m_lookAtTarget.expired(); }
    /// The scene time this node last moved to (0 before its scene's clock first moved it).
    double sceneTime() const { return m_time; }
    /// The opacity as drawn at the scene time, with its ancestors'.
    float presentationOpacity(double time) const;
    /// Moves this node's actions and animations to the scene time; called by the scene for every node.
    void advance(double previousTime, double time);

    /// A deep copy of this node and its children; meshes are shared, materials too.
    std::shared_ptr<Node> clone() const;

protected:
    Node() = default;
    /// Copies this node's own fields (not its children) into a node made by the subclass.
    virtual std::shared_ptr<Node> makeCopy() const;
    void copyFieldsTo(Node&) const;

private:
    struct RunningAnimation {
        KeyframeAnimation animation;
        std::string key;
        std::optional<double> beginTime;
    };
    struct RunningAction {
        Action action;
        std::string key;
        std::optional<double> beginTime;
        double elapsed { 0 };
        std::uint64_t id { 0 };
    };
    float animatedValue(const std::string& keyPath, float value, double time) const;
    /// Adds the animations of a change made inside a transaction.
    void animateChange(const char* keyPath, float from, float to);
    // The three components under "<prefix>.x", ".y" and ".z", each from where it is drawn now, inside a transaction.
    void animateChange(const std::string& prefix, Vector3 current, Vector3 to);
    Matrix4 constrained(const Matrix4& local, double time) const;

    std::string m_name;
    Vector3 m_position;
    Vector3 m_eulerAngles;
    Vector3 m_scale { 1, 1, 1 };
    float m_opacity { 1 };
    int m_renderingOrder { 0 };
    bool m_hidden { false };
    bool m_castsShadow { true };
    std::shared_ptr<Geometry> m_geometry;
    std::optional<Camera> m_camera;
    std::optional<Light> m_light;
    std::shared_ptr<PhysicsBody> m_physicsBody;
    std::vector<std::shared_ptr<Node>> m_children;
    std::weak_ptr<Node> m_parent;
    std::vector<RunningAnimation> m_animations;
    std::optional<Vector3> m_rotationRate;
    std::vector<RunningAction> m_actions;
    std::weak_ptr<Node> m_lookAtTarget;
    /// The scene time this node last moved to; changes in a transaction animate from what was drawn then.
    double m_time { 0 };
};

}
