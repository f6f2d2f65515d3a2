#pragma once
// MenuItemWithLeftIcon: a menu row with an icon at the left and its text in a standard label.

#include "app/controls/StandardButton.h"
#include "app/viewkit/SimpleButtonType.h"

#include <optional>

namespace orv {

class StandardLabel;

/// The label, in the accent colour, is centred in the part of the row right of x 50; the icon sits in the square at
/// x 10 as high as the row, in `customColor`. A press changes nothing visible. Main thread only.
class MenuItemWithLeftIcon : public StandardButton {
public:
    static std::shared_ptr<MenuItemWithLeftIcon> create(
        gfx::Rect frame, const std::string& title, gfx::Color buttonColor, SimpleButtonType type);

    const std::optional<SimpleButtonType>& simpleButtonType() const { return m_simpleButtonType; }
    void setSimpleButtonType(std::optional<SimpleButtonType>);
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    void setCustomColor(std::optional<gfx::Color>) override;

    void updateButtonColors() override;
    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit MenuItemWithLeftIcon(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<SimpleButtonType> m_simpleButtonType;
    std::shared_ptr<StandardLabel> m_label;
};

}
