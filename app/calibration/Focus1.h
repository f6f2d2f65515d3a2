#pragma once
// Focus1: the calibration help's page on focusing at infinity, and the base of its later pages.

#include "app/calibration/BasicHelpBullet.h"
#include "app/calibration/MainHelpOverlay.h"
#include "platform/graphics/Image.h"

#include <optional>

namespace orv {

class CalibrationHelpProtocol;

/// Hooks for the panel arrangement the page wants, the picture in the decoration, the decoration's turn and the
/// lower buttons. The actions given to the overlay's buttons reach the page and the overlay without owning them.
/// Main thread only.
class Focus1 : public BasicHelpBullet {
public:
    static std::shared_ptr<Focus1> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    std::string title() const override { return "Focus"; }
    std::string mainText() const override;
    virtual MainHelpOverlay::BackgroundsPostion backPosition() const
    {
        return MainHelpOverlay::BackgroundsPostion::full;
    }
    /// Moves the panels to the page's arrangement unless they are in it already.
    void checkBackPositions();
    /// The page's picture, read afresh; none when the resource is missing.
    virtual std::optional<gfx::Image> hexagonImage() const;
    /// The decoration to the right, cross-dissolving to the page's picture.
    virtual void loadImage();
    virtual void animateHexagons();
    /// "Next" on the left button, which fades in at the page's x; the right button fades out.
    virtual void setUpButtons();
    void postSetUp() override;

protected:
    using BasicHelpBullet::BasicHelpBullet;
    /// The calibration help's delegate, when the overlay is one and has one.
    std::shared_ptr<CalibrationHelpProtocol> wizardDelegate() const;
    /// An action that runs the step on the overlay while it lives.
    std::function<void()> onOverlay(std::function<void(MainHelpOverlay&)> step) const;
};

}
