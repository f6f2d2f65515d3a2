#pragma once
// CheckeredBackGroundView: a checkerboard behind colours that may be partly transparent.

#include "platform/ui/View.h"

namespace orv {

/// Opaque white with light-grey squares of `squareSize` points at alpha `opacity`; the square at the top-left
/// corner stays white. Main thread only.
class CheckeredBackGroundView : public ui::View {
public:
    static std::shared_ptr<CheckeredBackGroundView> create(gfx::Rect frame, double squareSize);

    double squareSize() const { return m_squareSize; }
    void setSquareSize(double size);
    double opacity() const { return m_opacity; }
    /// Changes the squares only; the background keeps the tint it was made with.
    void setOpacity(double opacity);

    /// Paints the grey squares into the context.
    void drawCheckers(gfx::GraphicsContext&) const;

protected:
    CheckeredBackGroundView(gfx::Rect frame, double squareSize);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    double m_squareSize { 5 };
    double m_opacity { 1 };
};

}
