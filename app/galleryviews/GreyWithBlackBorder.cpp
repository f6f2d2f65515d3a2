// The grey panel view.

#include "app/galleryviews/GreyWithBlackBorder.h"

#include "app/viewkit/Palette.h"

namespace orv {

std::shared_ptr<GreyWithBlackBorder> GreyWithBlackBorder::create(gfx::Rect frame)
{
    // The constructor is protected, out of reach of std::make_shared, so this member allocates the
    // view with new itself.
    return std::shared_ptr<GreyWithBlackBorder>(new GreyWithBlackBorder(frame));
}

GreyWithBlackBorder::GreyWithBlackBorder(gfx::Rect frame)
    : ui::View(frame)
{
    setBackgroundColor(universalGreyBack());
}

}
