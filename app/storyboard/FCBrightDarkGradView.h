#pragma once
// FCBrightDarkGradView: the colour picker's brightness bar, from a colour at its left edge to black at its right.

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// The light end is the colour's hex text read back, so it carries 8 bits a channel at alpha 1. Main thread only.
class FCBrightDarkGradView : public ui::View {
public:
    /// Starts pure blue, as the picker's layout makes it.
    static std::shared_ptr<FCBrightDarkGradView> create(gfx::Rect frame);

    const std::optional<gfx::Color>& color() const { return m_color; }
    /// Redraws.
    void setColor(std::optional<gfx::Color>);

protected:
    explicit FCBrightDarkGradView(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<gfx::Color> m_color;
};

}
