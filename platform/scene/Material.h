#pragma once
// Material: how a surface of a mesh looks: its diffuse colour or picture, transparency and fill.

#include "platform/graphics/Color.h"
#include "platform/scene/Texture.h"

#include <memory>
#include <optional>
#include <string>

namespace scene {

/// A reference type shared between geometries: a change shows wherever the material is used. Lambert-lit from
/// its diffuse colour, or from its diffuse picture where it has one (read at the mesh's texture coordinates), per
/// vertex; with a normal or specular picture it is lit pixel by pixel instead: the normal picture bends the
/// surface's normal (red, green, blue as across, up, out), the specular one adds highlights where it is bright.
/// `lines` draws only the edges of its triangles. Main thread only.
class Material {
public:
    enum class FillMode { fill, lines };

    static std::shared_ptr<Material> create(gfx::Color diffuse = gfx::Color::white());

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const gfx::Color& diffuse() const { return m_diffuse; }
    void setDiffuse(gfx::Color color) { m_diffuse = color; }
    /// The diffuse picture, drawn in place of the diffuse colour and lit the same way.
    MaterialProperty& diffuseProperty() { return m_diffuseProperty; }
    const MaterialProperty& diffuseProperty() const { return m_diffuseProperty; }
    MaterialProperty& normalProperty() { return m_normalProperty; }
    const MaterialProperty& normalProperty() const { return m_normalProperty; }
    MaterialProperty& specularProperty() { return m_specularProperty; }
    const MaterialProperty& specularProperty() const { return m_specularProperty; }
    /// 1 is opaque, 0 invisible.
    double transparency() const { return m_transparency; }
    void setTransparency(double);
    bool isDoubleSided() const { return m_doubleSided; }
    void setDoubleSided(bool value) { m_doubleSided = value; }
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode) { m_fillMode = mode; }
    /// Unlit: drawn in its diffuse colour whatever the lights.
    bool isConstant() const { return m_constant; }
    void setConstant(bool value) { m_constant = value; }

    /// Light of its own, added to the lit colour whatever the lights (self-illumination).
    const std::optional<gfx::Color>& emission() const { return m_emission; }
    void setEmission(std::optional<gfx::Color> color) { m_emission = color; }
    /// False draws the surface over everything drawn before it, whatever lies nearer.
    bool readsFromDepthBuffer() const { return m_readsFromDepthBuffer; }
    void setReadsFromDepthBuffer(bool value) { m_readsFromDepthBuffer = value; }

    std::shared_ptr<Material> copy() const;

protected:
    explicit Material(gfx::Color diffuse)
        : m_diffuse(diffuse)
    {
    }

private:
    std::string m_name;
    gfx::Color m_diffuse;
    MaterialProperty m_diffuseProperty;
    MaterialProperty m_normalProperty;
    MaterialProperty m_specularProperty;
    double m_transparency { 1 };
    bool m_doubleSided { false };
    FillMode m_fillMode { FillMode::fill };
    bool m_constant { false };
    std::optional<gfx::Color> m_emission;
    bool m_readsFromDepthBuffer { true };
};

}
