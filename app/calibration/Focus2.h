#pragma once
// Focus2: the calibration help's back-focus remark, with a blurred picture.

#include "app/calibration/Focus1.h"

namespace orv {

/// Main thread only.
class Focus2 : public Focus1 {
public:
    static std::shared_ptr<Focus2> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>&);

    std::string mainText() const override;
    /// The blurred unicorn, rendered anew at each read; unblurred when the blur gives nothing.
    std::optional<gfx::Image> hexagonImage() const override;
    /// The picture under a Gaussian blur of the radius in points.
    static gfx::Image blurImage(const gfx::Image&, double amount);

protected:
    using Focus1::Focus1;
};

}
