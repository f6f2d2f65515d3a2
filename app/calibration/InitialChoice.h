#pragma once
// InitialChoice: the calibration help's first page, checking the focus or calibrating the field of view.

#include "app/calibration/BasicHelpBullet.h"
#include "app/calibration/MainHelpOverlay.h"

namespace orv {

/// Two columns, each with a button under it; both panels blue. Main thread only.
class InitialChoice : public BasicHelpBullet {
public:
    static std::shared_ptr<InitialChoice> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    MainHelpOverlay::BackgroundsPostion backPosition() const { return MainHelpOverlay::BackgroundsPostion::split; }
    std::string title() const override { return "Focus"; }
    std::string mainText() const override;
    gfx::Color mainColorBackGround() const override;
    gfx::Color secondColorBackGround() const override;
    void postSetUp() override;

protected:
    using BasicHelpBullet::BasicHelpBullet;
};

}
