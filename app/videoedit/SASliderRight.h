#pragma once
// SASliderRight: the range slider's right trim handle, the left one's twin with its chevron pointing right.

#include "app/videoedit/SASliderLeft.h"

namespace orv {

/// Main thread only.
class SASliderRight : public SASliderLeft {
public:
    static std::shared_ptr<SASliderRight> create(gfx::Rect frame, gfx::Color color);

protected:
    explicit SASliderRight(gfx::Rect frame)
        : SASliderLeft(frame)
    {
    }
    const char* selectorName() const override { return "drawRightDrag"; }
};

}
