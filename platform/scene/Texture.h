#pragma once
// Texture: a picture prepared for drawing on surfaces, and the material property that carries one.

#include "platform/graphics/Image.h"
#include "platform/scene/Matrix4.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace scene {

/// How texture coordinates outside 0…1 read the picture. The values are the ones scene files store.
enum class WrapMode { clamp = 1, repeat = 2, mirror = 4 };

/// The picture and its chain of halved copies (each the average of 2 × 2 of the one above), premultiplied, so that
/// a surface seen small reads an average instead of scattered pixels. A picture larger than 4096 pixels on a side
/// starts from its first halving at or under that. Immutable once made; thread-safe.
class Texture {
public:
    /// None for a null picture.
    static std::shared_ptr<const Texture> fromImage(const gfx::Image&);

    const gfx::Image& image() const { return m_image; }
    int width() const { return m_levels.front().width; }
    int height() const { return m_levels.front().height; }
    int levelCount() const { return int(m_levels.size()); }

    /// The premultiplied colour (r, g, b, a from 0 to 1) at texture coordinates (u, v), (0, 0) the picture's top
    /// left and (1, 1) its bottom right, read bilinearly between the two copies nearest `lod` (0 the picture
    /// itself, each step a halving).
    std::array<float, 4> sample(float u, float v, float lod, WrapMode wrapS, WrapMode wrapT) const;

private:
    struct Level {
        int width { 0 };
        int height { 0 };
        std::vector<std::uint8_t> rgba; // premultiplied
    };
    std::array<float, 4> bilinear(const Level&, float u, float v, WrapMode wrapS, WrapMode wrapT) const;

    gfx::Image m_image;
    std::vector<Level> m_levels;
};

/// One of a material's pictures: its contents, the transform applied to texture coordinates before reading it (a
/// scale of 2 repeats the picture twice across the surface) and the wrap modes across (s) and down (t).
class MaterialProperty {
public:
    /// The picture; a null one leaves the property without contents.
    const gfx::Image& contents() const;
    void setContents(const gfx::Image&);
    const std::shared_ptr<const Texture>& texture() const { return m_texture; }
    bool hasContents() const { return m_texture != nullptr; }

    const Matrix4& contentsTransform() const { return m_contentsTransform; }
    void setContentsTransform(const Matrix4& transform) { m_contentsTransform = transform; }
    WrapMode wrapS() const { return m_wrapS; }
    void setWrapS(WrapMode mode) { m_wrapS = mode; }
    WrapMode wrapT() const { return m_wrapT; }
    void setWrapT(WrapMode mode) { m_wrapT = mode; }

private:
    std::shared_ptr<const Texture> m_texture;
    Matrix4 m_contentsTransform;
    WrapMode m_wrapS { WrapMode::clamp };
    WrapMode m_wrapT { WrapMode::clamp };
};

}
