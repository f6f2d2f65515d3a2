#pragma once
// ToggleButton: a text button with a thin black divider on its left whose title colour shows on or off.

#include "app/controls/StandardButton.h"

namespace orv {

/// The title is the accent colour when on and grey when off; a tap does not flip it, the owner does. Main thread
/// only.
class ToggleButton : public StandardButton {
public:
    static std::shared_ptr<ToggleButton> create(gfx::Rect frame);
    /// Off, a grey title at 14 points (16 on a tablet).
    static std::shared_ptr<ToggleButton> create(gfx::Rect frame, const std::string& title);
    /// An accent-coloured 26-point title; the state stays off until assigned.
    static std::shared_ptr<ToggleButton> createLarge(gfx::Rect largeFrame, const std::string& title);

    const std::shared_ptr<ui::View>& line() const { return m_line; }
    void setOn(bool) override;

protected:
    explicit ToggleButton(gfx::Rect frame);

private:
    void addLine();
    std::shared_ptr<ui::View> m_line;
};

}
