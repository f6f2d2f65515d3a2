// DragHandle: the dot.

#include "app/storyboard/DragHandle.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

// Builds a clear handle view with a 10-point accent dot as its one subview.
DragHandle::DragHandle(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<DragHandle> DragHandle::create(gfx::Rect frame)
{
    auto handle = std::shared_ptr<DragHandle>(new DragHandle(frame));
    handle->setBackgroundColor(gfx::Color::clear());
    auto dot = ui::View::create({ 0, 0, 10, 10 });
    dot->setBackgroundColor(appColor());
    // With touches off on the dot, a touch at the centre lands on the handle.
    dot->setUserInteractionEnabled(false);
    handle->addSubview(dot);
    // Needs the superview, so it follows addSubview.
    centerInSuperView(*dot);
    makeCircle(*dot);
    return handle;
}

}
