#pragma once
// Wireframe: one dashed, labelled box of the focal-length boxes.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// An outline alternating its colour and black, with the focal length in a small tag at its bottom right corner.
/// Takes no touches. Main thread only.
class Wireframe : public ui::View {
public:
    static std::shared_ptr<Wireframe> create(gfx::Rect frame);

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double);
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    const gfx::Color& linesColor() const { return m_linesColor; }
    /// The outline's colour, which the tag's background takes too.
    void setLinesColor(gfx::Color);

    /// Fits the tag to its text with 5 points to spare.
    void resize();
    /// The box's outline, as wide as `lineWidth`.
    gfx::BezierPath fullRect() const;

protected:
    explicit Wireframe(gfx::Rect frame);
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    bool drawsStrokes() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    void build();

    double m_lineWidth { 1 };
    std::shared_ptr<StandardLabel> m_label;
    gfx::Color m_linesColor { gfx::Color::white() };
};

}
