#pragma once
// DragHandle: the text box's resize handle, a transparent touch square with an accent dot in its middle.

#include "platform/ui/View.h"

namespace orv {

/// Main thread only.
class DragHandle : public ui::View {
public:
    static std::shared_ptr<DragHandle> create(gfx::Rect frame);

private:
    explicit DragHandle(gfx::Rect frame);
};

}
