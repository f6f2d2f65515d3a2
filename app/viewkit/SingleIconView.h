#pragma once
// SingleIconView: the passive view of one vector drawing in one colour, base of the icon and logo views.

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Paints into `iconRect` (the bounds it had when made; later frame changes neither move nor resize it) in
/// `colorToUse`, on a clear background; with either cleared it paints nothing. Takes touches unless a caller turns
/// them off. Main thread only.
class SingleIconView : public ui::View {
public:
    const std::optional<gfx::Rect>& iconRect() const { return m_iconRect; }
    void setIconRect(std::optional<gfx::Rect> rect) { m_iconRect = rect; }
    const std::optional<gfx::Color>& colorToUse() const { return m_colorToUse; }
    /// Repaints at once.
    void setColorToUse(std::optional<gfx::Color>);

protected:
    SingleIconView(gfx::Rect frame, gfx::Color color);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    /// Paints the subclass's drawing in the current context.
    virtual void paintIcon(const gfx::Rect& iconRect, const gfx::Color& color) = 0;

private:
    std::optional<gfx::Rect> m_iconRect;
    std::optional<gfx::Color> m_colorToUse;
};

}
