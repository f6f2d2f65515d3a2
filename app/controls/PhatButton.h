#pragma once
// PhatButton: a square button whose smaller icon view sits centred inside it, for a large touch area.

#include "app/controls/StandardButton.h"
#include "app/viewkit/SimpleButtonType.h"

#include <optional>

namespace orv {

class PlainIcon;

/// Paints nothing itself; the press recolours its icon view. It can be placed by where its icon should land
/// (`iconX`, `iconY` in the superview). Reports every completed tap. Main thread only.
class PhatButton : public StandardButton {
public:
    static std::shared_ptr<PhatButton> create(
        double width, double iconWidth, SimpleButtonType type, std::function<void()> closure = [] {});

    const std::optional<double>& iconWidth() const { return m_iconWidth; }
    /// Resizes the icon view to a square of the width and centres it.
    void setIconWidth(std::optional<double>);
    const std::optional<gfx::Color>& highlightColor() const { return m_highlightColor; }
    void setHighlightColor(std::optional<gfx::Color> color) { m_highlightColor = color; }
    const gfx::Color& currentColor() const { return m_currentColor; }
    /// Repaints the icon in the colour.
    void setCurrentColor(gfx::Color);
    const std::shared_ptr<PlainIcon>& icon() const { return m_icon; }
    double iconX() const { return m_iconX; }
    /// Moves the button so that its icon's left edge lands at the value in the superview.
    void setIconX(double);
    double iconY() const { return m_iconY; }
    void setIconY(double);
    const std::optional<SimpleButtonType>& simpleButtonType() const { return m_simpleButtonType; }
    /// The icon view shows the kind at its next redisplay.
    void setSimpleButtonType(std::optional<SimpleButtonType>);
    const std::optional<gfx::Color>& colorToUse() const { return m_colorToUse; }
    /// Recolours the icon and makes the highlight the colour at alpha 0.5.
    void setColorToUse(std::optional<gfx::Color>);

    void defaultColors();
    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit PhatButton(gfx::Rect frame);

private:
    std::optional<double> m_iconWidth;
    std::optional<gfx::Color> m_highlightColor;
    gfx::Color m_currentColor;
    std::shared_ptr<PlainIcon> m_icon;
    double m_iconX { 5 };
    double m_iconY { 5 };
    std::optional<SimpleButtonType> m_simpleButtonType { SimpleButtonType::addButton };
    std::optional<gfx::Color> m_colorToUse;
};

}
