#pragma once
// SimpleMenuButton: the icon button, a standard button without a title that paints one icon kind.

#include "app/controls/StandardButton.h"
#include "app/viewkit/SimpleButtonType.h"

#include <optional>

namespace orv {

/// Keeps three colours: `colorToUse` (the icon's colour), `highlightColor` (pressed) and `currentColor` (the colour
/// of the moment, which follows the touch; subclasses that paint in it show the press). Paints the icon of
/// `simpleButtonType` into `iconRect` in `colorToUse`. Main thread only.
class SimpleMenuButton : public StandardButton {
public:
    static std::shared_ptr<SimpleMenuButton> create(gfx::Rect frame);
    /// Accent colours and the bounds as icon rectangle; no closure, so taps are not reported until one is assigned.
    static std::shared_ptr<SimpleMenuButton> create(gfx::Rect frame, SimpleButtonType type);
    static std::shared_ptr<SimpleMenuButton> create(
        gfx::Rect frame, SimpleButtonType type, std::function<void()> closure);
    /// A square of the width at the origin.
    static std::shared_ptr<SimpleMenuButton> create(double width, SimpleButtonType type, std::function<void()> closure);

    const std::optional<gfx::Rect>& iconRect() const { return m_iconRect; }
    /// Shows at the next redraw; asks for none.
    void setIconRect(std::optional<gfx::Rect> rect) { m_iconRect = rect; }
    const std::optional<gfx::Color>& highlightColor() const { return m_highlightColor; }
    void setHighlightColor(std::optional<gfx::Color> color) { m_highlightColor = color; }
    const gfx::Color& currentColor() const { return m_currentColor; }
    void setCurrentColor(gfx::Color color) { m_currentColor = color; }
    const std::optional<SimpleButtonType>& simpleButtonType() const { return m_simpleButtonType; }
    void setSimpleButtonType(std::optional<SimpleButtonType>);
    const std::optional<gfx::Color>& colorToUse() const { return m_colorToUse; }
    /// Also makes `currentColor` the colour and `highlightColor` the colour at alpha 0.5, and redraws.
    virtual void setColorToUse(std::optional<gfx::Color>);

    /// The grey look: `buttonGrey`, the icon a square of the button's height, a clear background.
    virtual void defaultColors();

    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit SimpleMenuButton(gfx::Rect frame);
    /// The steps shared by the kind factories, on a prepared button.
    void takeKind(SimpleButtonType type);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    void storeColorToUse(std::optional<gfx::Color> color) { m_colorToUse = color; }

private:
    std::optional<gfx::Rect> m_iconRect;
    std::optional<gfx::Color> m_highlightColor;
    gfx::Color m_currentColor;
    std::optional<SimpleButtonType> m_simpleButtonType { SimpleButtonType::addButton };
    std::optional<gfx::Color> m_colorToUse;
};

}
