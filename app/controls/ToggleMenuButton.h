#pragma once
// ToggleMenuButton: an icon button with two icon kinds that flips between them with every completed tap.

#include "app/controls/SimpleMenuButton.h"

namespace orv {

/// Shows `simpleButtonType` while `on` is false and `simpleButtonTypeOn` while it is true, painted in
/// `currentColor`, so a press shows the highlight colour. A tap flips `on` before the caller's closure runs.
/// Main thread only.
class ToggleMenuButton : public SimpleMenuButton {
public:
    static std::shared_ptr<ToggleMenuButton> create(
        double width, SimpleButtonType type, SimpleButtonType onType, std::function<void()> closure);

    const std::optional<SimpleButtonType>& simpleButtonTypeOn() const { return m_simpleButtonTypeOn; }
    void setSimpleButtonTypeOn(std::optional<SimpleButtonType> type) { m_simpleButtonTypeOn = type; }
    bool on() const { return m_on; }
    /// Redraws; calls no closure. The standard button's own state follows it.
    void setOn(bool) override;

protected:
    explicit ToggleMenuButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<SimpleButtonType> m_simpleButtonTypeOn;
    bool m_on { false };
};

}
