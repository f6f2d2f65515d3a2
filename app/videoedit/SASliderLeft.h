#pragma once
// SASliderLeft: the range slider's left trim handle, a coloured bar with a chevron pointing left.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Paints itself in `colorToUse`, dark grey while the range is the whole movie. Main thread only.
class SASliderLeft : public ui::View {
public:
    static std::shared_ptr<SASliderLeft> create(gfx::Rect frame, gfx::Color color);

    const std::optional<gfx::Color>& colorToUse() const { return m_colorToUse; }
    void setColorToUse(std::optional<gfx::Color>);
    const std::optional<gfx::Color>& hilightColor() const { return m_hilightColor; }
    void setHilightColor(std::optional<gfx::Color> color) { m_hilightColor = color; }

    /// Dark grey.
    void animateToBlack();
    /// Back to the highlight colour.
    void animateBack();

protected:
    explicit SASliderLeft(gfx::Rect frame);
    void setUp(gfx::Color);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    /// The drawing's selector.
    virtual const char* selectorName() const { return "drawLeftDrag"; }

private:
    std::optional<gfx::Color> m_colorToUse;
    std::optional<gfx::Color> m_hilightColor;
};

}
