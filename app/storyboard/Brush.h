#pragma once
// Brush: the pen of a drawing canvas, with its colour, width in device pixels, opacity and eraser flag.

#include "platform/graphics/BlendMode.h"
#include "platform/graphics/Color.h"

#include <memory>

namespace orv {

/// Read by the canvas at every render. Writing `isEraser` sets the blend mode: clear for an eraser, normal
/// otherwise; nothing else writes it. Main thread only.
class Brush {
public:
    static std::shared_ptr<Brush> create();

    gfx::Color color { gfx::Color::white() };
    /// In device pixels; `lineWidth()` is the stroke width in points.
    double width { 10 };
    double alpha { 1 };
    /// Kept with the brush; no drawing reads it.
    double scale { 1 };

    gfx::BlendMode blendMode() const { return m_blendMode; }
    void setBlendMode(gfx::BlendMode mode) { m_blendMode = mode; }
    bool isEraser() const { return m_isEraser; }
    void setIsEraser(bool);

    /// `color` with its alpha replaced by `alpha`.
    gfx::Color colorWithOpacity() const;
    /// `width` over the main screen's scale, worked out at every read.
    double lineWidth() const;

private:
    Brush() = default;
    gfx::BlendMode m_blendMode { gfx::BlendMode::normal };
    bool m_isEraser { false };
};

}
