#pragma once
// LogoCircle: the round icon of one main-menu entry.

#include "app/help/MenuChoices.h"

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace orv {

/// A black disc at alpha 0.9 with the entry's icon in its middle (the turning sun logo for the sun-position entry).
/// Takes no touches, so they reach the entry button under it. Main thread only.
class LogoCircle : public ui::View {
public:
    static std::shared_ptr<LogoCircle> create(gfx::Rect frame, TesselMenuChoice type);

    const std::optional<TesselMenuChoice>& simpleButtonType() const { return m_simpleButtonType; }
    /// Where the icon is drawn, in the circle's coordinates.
    const std::optional<gfx::Rect>& iconRect() const { return m_iconRect; }
    /// The icon takes its colour when the circle is made; a later colour is kept for callers but not redrawn.
    const std::optional<gfx::Color>& colorToUse() const { return m_colorToUse; }
    void setColorToUse(std::optional<gfx::Color> color) { m_colorToUse = color; }

protected:
    explicit LogoCircle(gfx::Rect frame);

private:
    std::optional<TesselMenuChoice> m_simpleButtonType;
    std::optional<gfx::Rect> m_iconRect;
    std::optional<gfx::Color> m_colorToUse;
};

}
