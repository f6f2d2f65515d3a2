#pragma once
// VerticalDivider: the two-tone line beside a bar's button.

#include "platform/ui/View.h"

namespace orv {

/// A dark and a faint light line, each one point wide and as high as the frame was when made. Main thread only.
class VerticalDivider : public ui::View {
public:
    static std::shared_ptr<VerticalDivider> create(gfx::Rect frame);

protected:
    explicit VerticalDivider(gfx::Rect frame);
};

}
