#include "app/viewfinder/MakeTransparentHoleOnOverlayView.h"

#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"

namespace orv {

std::shared_ptr<MakeTransparentHoleOnOverlayView> MakeTransparentHoleOnOverlayView::create(gfx::Rect frame)
{
    return std::shared_ptr<MakeTransparentHoleOnOverlayView>(new MakeTransparentHoleOnOverlayView(frame));
}

MakeTransparentHoleOnOverlayView::MakeTransparentHoleOnOverlayView(gfx::Rect frame)
    : View(frame)
{
}

void MakeTransparentHoleOnOverlayView::updateFrame(gfx::Rect frame)
{
    ORV_ASSERT_MAIN_THREAD();
    setBackgroundColor(gfx::Color::black());
    // The even-odd mask of the hole and the bounds shows the black everywhere but inside the hole.
    mask(*this, frame, true);
}

}
