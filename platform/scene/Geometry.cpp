/*
 * Builds triangle meshes for simple solids, merges them and checks them. The box is laid out face
 * by face, while the sphere, cylinder and capsule each describe an outline from bottom to top that
 * revolve turns about the y axis. Vertices, normals and texture coordinates are parallel lists,
 * and elements hold indices into them, three to a triangle, so whatever adds vertices must keep
 * the lists in step and offset its indices by the vertices already there.
 */
#include "platform/scene/Geometry.h"

#include <algorithm>
#include <cmath>

namespace scene {

namespace {

constexpr float pi = float(M_PI);

/// Rings of a surface of revolution about y: `profile` gives (radius, y, normal radius, normal y) from bottom to
/// top. Returns a geometry with one element.
std::shared_ptr<Geometry> revolve(const std::vector<std::array<float, 4>>& profile, int segments)
{
    auto g = Geometry::create();
    // Fewer than three sides would enclose no volume, and 0 would divide by zero below.
    segments = std::max(segments, 3);
    auto& v = g->vertices();
    auto& n = g->normals();
    auto& uv = g->textureCoordinates();
    for (std::size_t r = 0; r < profile.size(); ++r)
        for (int s = 0; s <= segments; ++s) {
            // Each row has segments + 1 vertices: the last lies where the first does but has u = 1
            // instead of 0, so the texture does not run backwards across the seam. Angle 0 faces
            // +z and grows towards +x; v falls from 1 at the bottom row to 0 at the top, by row
            // and not by height.
            const auto& p = profile[r];
            float a = 2 * pi * float(s) / float(segments);
            float c = std::cos(a), sn = std::sin(a);
            v.push_back({ p[0] * sn, p[1], p[0] * c });
            n.push_back(Vector3 { p[2] * sn, p[3], p[2] * c }.normalized());
            uv.push_back({ float(s) / float(segments), 1 - float(r) / float(profile.size() - 1) });
        }
    Geometry::Element e;
    std::uint32_t row = std::uint32_t(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            // a and b are neighbours in one row, c and d those above them. With 8 segments a row
            // is 9 long, so r = 1, s = 2 gives 11, 12, 20 and 21. Both triangles run
            // counter-clockwise seen from outside; where a row shrinks to a point on the axis, one
            // of them has no area.
            std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            e.indices.insert(e.indices.end(), { a, b, d, a, d, c });
        }
    g->elements().push_back(std::move(e));
    return g;
}

}

std::shared_ptr<Geometry> Geometry::create()
{
    return std::shared_ptr<Geometry>(new Geometry());
}

std::shared_ptr<Geometry> Geometry::box(float width, float height, float length)
{
    auto g = create();
    float x = width / 2, y = height / 2, z = length / 2;
    struct Face {
        Vector3 normal, u, v;
    };
    // For each face u × v equals the normal, which makes the corner order below counter-clockwise
    // from outside. A new face must keep to this or it will be wound the wrong way.
    const Face faces[] = {
        { { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 } },
        { { 0, 0, -1 }, { -1, 0, 0 }, { 0, 1, 0 } },
        { { 1, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 } },
        { { -1, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 } },
        { { 0, 1, 0 }, { 1, 0, 0 }, { 0, 0, -1 } },
        { { 0, -1, 0 }, { 1, 0, 0 }, { 0, 0, 1 } },
    };
    Element e;
    for (auto& f : faces) {
        // Every face gets four vertices of its own, since corners shared between faces could not
        // carry a flat normal for each. Taken before the pushes, base is the index of the face's
        // first corner.
        auto base = std::uint32_t(g->m_vertices.size());
        for (auto [su, sv] : { std::pair { -1.f, -1.f }, { 1.f, -1.f }, { 1.f, 1.f }, { -1.f, 1.f } }) {
            Vector3 p = f.normal + f.u * su + f.v * sv;
            g->m_vertices.push_back({ p.x * x, p.y * y, p.z * z });
            g->m_normals.push_back(f.normal);
            g->m_textureCoordinates.push_back({ (su + 1) / 2, (1 - sv) / 2 });
        }
        e.indices.insert(e.indices.end(), { base, base + 1, base + 2, base, base + 2, base + 3 });
    }
    g->m_elements.push_back(std::move(e));
    return g;
}

std::shared_ptr<Geometry> Geometry::sphere(float radius, int segments)
{
    // Half as many rings as segments gives equal angle steps both ways: 8 segments make 4 rings of
    // 45 degrees.
    int rings = std::max(segments / 2, 2);
    std::vector<std::array<float, 4>> profile;
    for (int r = 0; r <= rings; ++r) {
        float a = -pi / 2 + pi * float(r) / float(rings);
        profile.push_back({ radius * std::cos(a), radius * std::sin(a), std::cos(a), std::sin(a) });
    }
    return revolve(profile, segments);
}

std::shared_ptr<Geometry> Geometry::cylinder(float radius, float height, int segments)
{
    float h = height / 2;
    // Rim points appear twice, once with the cap's normal and once with the side's, so that the
    // edge is shaded sharp. The band between the two copies has no area.
    return revolve({ { 0, -h, 0, -1 }, { radius, -h, 0, -1 }, { radius, -h, 1, 0 }, { radius, h, 1, 0 },
                       { radius, h, 0, 1 }, { 0, h, 0, 1 } },
        segments);
}

std::shared_ptr<Geometry> Geometry::capsule(float radius, float height, int segments)
{
    // Half the length of the straight side: radius 1 and height 4 give 1, with the round ends
    // reaching to -2 and 2. A height below twice the radius gives 0, hence a sphere taller than
    // was asked for.
    float half = std::max(height / 2 - radius, 0.0f);
    int rings = std::max(segments / 4, 2);
    std::vector<std::array<float, 4>> profile;
    for (int r = 0; r <= rings; ++r) {
        float a = -pi / 2 + pi / 2 * float(r) / float(rings);
        profile.push_back({ radius * std::cos(a), -half + radius * std::sin(a), std::cos(a), std::sin(a) });
    }
    // No band is added for the straight side: revolve joins the last row of the lower half to the
    // first of this one.
    for (int r = 0; r <= rings; ++r) {
        float a = pi / 2 * float(r) / float(rings);
        profile.push_back({ radius * std::cos(a), half + radius * std::sin(a), std::cos(a), std::sin(a) });
    }
    return revolve(profile, segments);
}

std::shared_ptr<Material> Geometry::materialForElement(std::size_t i) const
{
    if (m_materials.empty())
        return nullptr;
    // Materials repeat when there are more elements than materials: with two, element 3 takes
    // material 1.
    return m_materials[i % m_materials.size()];
}

void Geometry::append(const Geometry& other, const Matrix4& transform, std::size_t materialIndex)
{
    // Both this and the size comparison below need the vertex count from before the new vertices
    // go in.
    auto base = std::uint32_t(m_vertices.size());
    // Texture coordinates are kept while every part has them.
    bool coordinates = other.m_textureCoordinates.size() == other.m_vertices.size()
        && m_textureCoordinates.size() == m_vertices.size();
    if (coordinates)
        m_textureCoordinates.insert(
            m_textureCoordinates.end(), other.m_textureCoordinates.begin(), other.m_textureCoordinates.end());
    else
        m_textureCoordinates.clear();
    for (auto& v : other.m_vertices)
        m_vertices.push_back(transform.transformPoint(v));
    // Normals follow the inverse transpose, which for the rotations and positive scales used here is the
    // transform itself, renormalised.
    auto inverse = transform.inverted().value_or(Matrix4::identity());
    // A transform that cannot be inverted leaves the normals' directions as they were.
    for (auto& n : other.m_normals) {
        Vector3 t {
            inverse.m[0][0] * n.x + inverse.m[0][1] * n.y + inverse.m[0][2] * n.z,
            inverse.m[1][0] * n.x + inverse.m[1][1] * n.y + inverse.m[1][2] * n.z,
            inverse.m[2][0] * n.x + inverse.m[2][1] * n.y + inverse.m[2][2] * n.z,
        };
        m_normals.push_back(t.normalized());
    }
    // All of the other geometry's elements end up in this one, and its materials are not taken
    // over. Elements added to reach the index stay empty.
    if (m_elements.size() <= materialIndex)
        m_elements.resize(materialIndex + 1);
    auto& indices = m_elements[materialIndex].indices;
    for (auto& e : other.m_elements)
        for (auto i : e.indices)
            indices.push_back(base + i);
}

bool Geometry::isWellFormed() const
{
    // Texture coordinates may be missing altogether, but not in part; a geometry with nothing in
    // it passes.
    if (m_normals.size() != m_vertices.size())
        return false;
    if (!m_textureCoordinates.empty() && m_textureCoordinates.size() != m_vertices.size())
        return false;
    for (auto& e : m_elements) {
        if (e.indices.size() % 3 != 0)
            return false;
        for (auto i : e.indices)
            if (i >= m_vertices.size())
                return false;
    }
    return std::all_of(m_vertices.begin(), m_vertices.end(), [](auto& v) { return v.isFinite(); })
        && std::all_of(m_normals.begin(), m_normals.end(), [](auto& v) { return v.isFinite(); });
}

bool Geometry::boundingBox(Vector3& min, Vector3& max) const
{
    if (m_vertices.empty())
        return false;
    // Starting from a real vertex keeps the origin out of the box when the shape lies away from
    // it. Without vertices, min and max are left untouched.
    min = max = m_vertices.front();
    for (auto& v : m_vertices) {
        min = { std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z) };
        max = { std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z) };
    }
    return true;
}

std::shared_ptr<Geometry> Geometry::copy() const
{
    return std::shared_ptr<Geometry>(new Geometry(*this));
}

}
