#pragma once
// StandardButtonWithLeftIcon: a rounded text button with an icon at its left end.

#include "app/controls/StandardButton.h"
#include "app/viewkit/SimpleButtonType.h"

#include <optional>

namespace orv {

/// The look of its type, capsule corners, the title pushed right by the button's height, and the icon in
/// `customColor` in the square at x 10 as high as the button. Main thread only.
class StandardButtonWithLeftIcon : public StandardButton {
public:
    static std::shared_ptr<StandardButtonWithLeftIcon> create(gfx::Rect frame, const std::string& title,
        gfx::Color buttonColor, SimpleButtonType type, StandArdButtonType buttonType);

    const std::optional<SimpleButtonType>& simpleButtonType() const { return m_simpleButtonType; }
    void setSimpleButtonType(std::optional<SimpleButtonType>);
    /// Re-applies the look and repaints the icon.
    void setCustomColor(std::optional<gfx::Color>) override;

protected:
    explicit StandardButtonWithLeftIcon(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<SimpleButtonType> m_simpleButtonType;
};

/// Paints a kind in the square at x 10 as high as the button, in the button's custom colour; nothing without both.
void drawLeftIcon(const StandardButton&, gfx::GraphicsContext&, const std::optional<SimpleButtonType>&);

}
