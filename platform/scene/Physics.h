#pragma once
// Physics: the collision body a node can carry, as data. Nothing here simulates motion; the body and its shape are
// what a simulation would be handed.

#include "platform/scene/Vector3.h"

#include <array>
#include <memory>
#include <vector>

namespace scene {

class Node;

/// A collision shape. A concave polyhedron is the triangles of a node's meshes and its whole subtree, in that node's
/// own space (the shape is taken once: later changes to the meshes or the nodes leave it as it was).
class PhysicsShape {
public:
    enum class Type { convexHull, boundingBox, concavePolyhedron };
    struct Options {
        Type type { Type::convexHull };
    };

    /// From the meshes of `node` and its subtree, hidden nodes included. Only the concave polyhedron keeps the
    /// triangles as they are; a bounding box keeps the twelve triangles of the box around them, a convex hull is
    /// kept as the same triangles (the simulation that would close it over does not exist here).
    static std::shared_ptr<PhysicsShape> fromNode(const Node&, Options);
    static std::shared_ptr<PhysicsShape> fromNode(const Node& node) { return fromNode(node, Options {}); }

    Type type() const { return m_type; }
    const std::vector<std::array<Vector3, 3>>& triangles() const { return m_triangles; }
    /// The corners of the box around the triangles; false when there are none.
    bool boundingBox(Vector3& min, Vector3& max) const;

private:
    PhysicsShape() = default;
    Type m_type { Type::convexHull };
    std::vector<std::array<Vector3, 3>> m_triangles;
};

/// A body: how a simulation would move the node (a static one never moves) and the shape it collides with.
class PhysicsBody {
public:
    /// The values the scene files and callers store.
    enum class Type { staticBody = 0, dynamicBody = 1, kinematicBody = 2 };

    static std::shared_ptr<PhysicsBody> create(Type type, std::shared_ptr<PhysicsShape> shape)
    {
        return std::shared_ptr<PhysicsBody>(new PhysicsBody(type, std::move(shape)));
    }
    Type type() const { return m_type; }
    const std::shared_ptr<PhysicsShape>& physicsShape() const { return m_shape; }

private:
    PhysicsBody(Type type, std::shared_ptr<PhysicsShape> shape)
        : m_type(type)
        , m_shape(std::move(shape))
    {
    }
    Type m_type;
    std::shared_ptr<PhysicsShape> m_shape;
};

}
