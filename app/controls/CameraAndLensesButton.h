#pragma once
// CameraAndLensesButton: a button whose title scrolls across it when it is longer than the button.

#include "app/controls/StandardButton.h"

namespace orv {

class MarqueeLabel;

/// The title is a scrolling label in the accent colour: one that fits stands still in the middle; a longer one
/// rests two seconds, crawls one loop in thirty and repeats, its edges fading over twenty points. Main thread only.
class CameraAndLensesButton : public StandardButton {
public:
    static std::shared_ptr<CameraAndLensesButton> create(gfx::Rect frame);
    static std::shared_ptr<CameraAndLensesButton> create(gfx::Rect frame, const std::string& title);
    /// The title in the 26-point face, whatever the device.
    static std::shared_ptr<CameraAndLensesButton> createLarge(gfx::Rect largeFrame, const std::string& title);

    const std::shared_ptr<MarqueeLabel>& scrollingTitleLabel() const { return m_scrollingTitleLabel; }
    bool sceneButton() const { return m_sceneButton; }
    void setSceneButton(bool value) { m_sceneButton = value; }

    /// Makes the scrolling label over the whole button; the button's own title is left alone.
    void setUpLabel(const std::string& title) override;
    /// Sets the scrolling label's text.
    void titleText(const std::string&) override;

protected:
    explicit CameraAndLensesButton(gfx::Rect frame);

private:
    std::shared_ptr<MarqueeLabel> m_scrollingTitleLabel;
    bool m_sceneButton { false };
};

}
