#pragma once
// Geometry: a triangle mesh with normals, in elements that each take one material.

#include "platform/scene/Material.h"
#include "platform/scene/Matrix4.h"
#include "platform/scene/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace scene {

/// A point of a picture on a surface: (0, 0) its top left, (1, 1) its bottom right.
struct TextureCoordinate {
    float s { 0 };
    float t { 0 };
    friend bool operator==(const TextureCoordinate&, const TextureCoordinate&) = default;
};

/// Vertices with one normal each and, when the mesh has them, one texture coordinate each; element i is drawn with
/// material i modulo the number of materials (none draws white). Builders make the solids in their own space: boxes and
/// cylinders centred on the origin, spheres and capsules too, each with texture coordinates (a box's picture upright on
/// each side face, a solid of revolution's wrapped once round it from its back, top to bottom). Main thread only.
class Geometry {
public:
    struct Element {
        /// Three vertex indices per triangle, counter-clockwise seen from the front.
        std::vector<std::uint32_t> indices;
    };

    static std::shared_ptr<Geometry> create();
    static std::shared_ptr<Geometry> box(float width, float height, float length);
    static std::shared_ptr<Geometry> sphere(float radius, int segments = 16);
    /// A cylinder along y, closed at both ends.
    static std::shared_ptr<Geometry> cylinder(float radius, float height, int segments = 20);
    /// A cylinder along y with round ends; `height` includes the ends.
    static std::shared_ptr<Geometry> capsule(float radius, float height, int segments = 16);

    std::vector<Vector3>& vertices() { return m_vertices; }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    std::vector<Vector3>& normals() { return m_normals; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    /// Empty, or one for each vertex.
    std::vector<TextureCoordinate>& textureCoordinates() { return m_textureCoordinates; }
    const std::vector<TextureCoordinate>& textureCoordinates() const { return m_textureCoordinates; }
    std::vector<Element>& elements() { return m_elements; }
    const std::vector<Element>& elements() const { return m_elements; }

    const std::vector<std::shared_ptr<Material>>& materials() const { return m_materials; }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) { m_materials = std::move(materials); }
    /// The material element i is drawn with; none when there are no materials.
    std::shared_ptr<Material> materialForElement(std::size_t) const;

    /// Appends `other`'s triangles, moved by `transform`, as a new element drawn with material `materialIndex`
    /// (elements are added up to that index as needed).
    void append(const Geometry& other, const Matrix4& transform, std::size_t materialIndex);
    /// Checks that every index names a vertex, that every vertex has a normal and, where there are any, a texture
    /// coordinate.
    bool isWellFormed() const;
    /// The corners of the box around every vertex; false when there are none.
    bool boundingBox(Vector3& min, Vector3& max) const;
    std::shared_ptr<Geometry> copy() const;

protected:
    Geometry() = default;

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<TextureCoordinate> m_textureCoordinates;
    std::vector<Element> m_elements;
    std::vector<std::shared_ptr<Material>> m_materials;
};

}
