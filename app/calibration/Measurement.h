#pragma once
// Measurement: the calibration help's page on mounting a medium lens, naming the lens of the current set-up.

#include "app/calibration/Focus2.h"

namespace orv {

/// The measurement pages stand in the right half with the decoration on the left showing the layout picture; both
/// panels yellow. Main thread only.
class Measurement : public Focus2 {
public:
    static std::shared_ptr<Measurement> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    std::string title() const override { return "Measurement"; }
    /// Names the current lens, read afresh.
    std::string mainText() const override;
    gfx::Color mainColorBackGround() const override;
    std::optional<gfx::Image> hexagonImage() const override;
    void animateHexagons() override { }
    /// The lens chooser; the page names the chosen lens at once.
    virtual void addPicker();
    /// Fades the page in 0.4 s from now.
    void animateIn();
    void postSetUp() override;

protected:
    using Focus2::Focus2;
    /// The page in the right half, faded in, the panels full.
    void placeInRightHalf();
    /// The decoration to the left, showing the layout picture.
    void showLayoutOnTheLeft();
    /// The right button's title and action, the left one hidden, both brought to the page's edges.
    void setUpRightButton(const std::string& title, std::function<void()> action);
};

}
