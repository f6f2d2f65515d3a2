#pragma once
// HelpTextBoxWithClose: the calibration help's dimmed box of comparison instructions with its close X and "Finish".

#include "app/calibration/Focus2.h"

namespace orv {

class AnimatingCloseButtonFromNothing;

/// Laid over the screen below the overlay's top bar, it dims what lies under it and shows one centred text on a
/// rounded panel. The X takes the box away and brings "Finish" into the bar; "Finish" tells the wizard's delegate.
/// Unlike the pages it takes touches. Main thread only.
class HelpTextBoxWithClose : public Focus2 {
public:
    static std::shared_ptr<HelpTextBoxWithClose> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    std::string title() const override { return ""; }
    std::string mainText() const override;
    gfx::Color mainColorBackGround() const override;
    bool shouldResize() const override { return false; }
    MainHelpOverlay::BackgroundsPostion backPosition() const override
    {
        return MainHelpOverlay::BackgroundsPostion::top;
    }
    void postSetUp() override;

    /// The rounded panel behind the text, and its close button.
    const std::shared_ptr<ui::View>& panel() const { return m_panel; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& closeButton() const { return m_closeButton; }

protected:
    using Focus2::Focus2;

private:
    std::shared_ptr<ui::View> m_panel;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_closeButton;
};

}
