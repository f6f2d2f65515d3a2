/*
 * Flattens a node's subtree into one list of triangles in that node's own space, then, for the
 * bounding box type alone, measures that list and replaces it with the box's twelve triangles.
 */
#include "platform/scene/Physics.h"

#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace scene {

namespace {

/// Adds the triangles of `node`'s mesh and its subtree, moved into the space `toShape` takes the node to.
void collect(const Node& node, const Matrix4& toShape, std::vector<std::array<Vector3, 3>>& out)
{
    // A mesh that is not well formed adds nothing, yet its children are still visited; one or two
    // indices left over after the last full triple are ignored.
    if (const auto& g = node.geometry(); g && g->isWellFormed())
        for (const auto& element : g->elements())
            for (std::size_t t = 0; t + 2 < element.indices.size(); t += 3)
                out.push_back({ toShape.transformPoint(g->vertices()[element.indices[t]]),
                    toShape.transformPoint(g->vertices()[element.indices[t + 1]]),
                    toShape.transformPoint(g->vertices()[element.indices[t + 2]]) });
    // The child's transform goes on the right so that it applies before its ancestors'. The
    // starting node's own transform is never applied.
    for (const auto& child : node.children())
        collect(*child, toShape * child->localTransform(), out);
}

}

std::shared_ptr<PhysicsShape> PhysicsShape::fromNode(const Node& node, Options options)
{
    auto shape = std::shared_ptr<PhysicsShape>(new PhysicsShape);
    shape->m_type = options.type;
    collect(node, Matrix4::identity(), shape->m_triangles);
    if (options.type == Type::boundingBox) {
        Vector3 lo, hi;
        // With no triangles there is no box, so the shape returned is empty but keeps its type.
        if (!shape->boundingBox(lo, hi))
            return shape;
        // Bits 0, 1 and 2 of i pick the high x, y and z: corner 5 (binary 101) is hi.x, lo.y,
        // hi.z.
        auto corner = [&](int i) { return Vector3 { i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z }; };
        // Two triangles a face, counter-clockwise seen from outside.
        constexpr int faces[6][4]
            = { { 0, 2, 3, 1 }, { 4, 5, 7, 6 }, { 0, 1, 5, 4 }, { 2, 6, 7, 3 }, { 0, 4, 6, 2 }, { 1, 3, 7, 5 } };
        shape->m_triangles.clear();
        for (auto& f : faces) {
            shape->m_triangles.push_back({ corner(f[0]), corner(f[1]), corner(f[2]) });
            shape->m_triangles.push_back({ corner(f[0]), corner(f[2]), corner(f[3]) });
        }
    }
    return shape;
}

bool PhysicsShape::boundingBox(Vector3& min, Vector3& max) const
{
    if (m_triangles.empty())
        return false;
    // Starting from a real point, not zero, keeps the origin out of a box that lies away from it.
    min = max = m_triangles.front()[0];
    for (const auto& t : m_triangles)
        for (const auto& p : t) {
            min = { std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z) };
            max = { std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z) };
        }
    return true;
}

}
