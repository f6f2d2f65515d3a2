#pragma once
// MainMenuButton: one entry of the main menu, a round icon above a caption of up to three lines.

#include "app/controls/StandardButton.h"
#include "app/help/MenuChoices.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

class LogoCircle;
class StandardLabel;

/// The circle dims while pressed and the button springs in on touch-down. The caption, in capitals, is 100 points
/// wider than the button and ends 5 points below it. Main thread only.
class MainMenuButton : public StandardButton {
public:
    /// An empty entry: no choice, caption or circle.
    static std::shared_ptr<MainMenuButton> create(gfx::Rect frame);
    static std::shared_ptr<MainMenuButton> create(gfx::Rect frame, const std::string& title, TesselMenuChoice type);

    const std::optional<TesselMenuChoice>& simpleButtonType() const { return m_simpleButtonType; }
    const std::shared_ptr<StandardLabel>& bottomLabel() const { return m_bottomLabel; }
    const std::shared_ptr<LogoCircle>& logoCircle() const { return m_logoCircle; }

    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit MainMenuButton(gfx::Rect frame);

private:
    std::optional<TesselMenuChoice> m_simpleButtonType;
    std::shared_ptr<StandardLabel> m_bottomLabel;
    std::shared_ptr<LogoCircle> m_logoCircle;
};

}
