// The white gallery button.

#include "app/galleryviews/GalleryButton.h"

#include "app/art/MenuButtons.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewLook.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

namespace {

constexpr double iconSide = 60;

}

GalleryButton::GalleryButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<GalleryButton> GalleryButton::create(gfx::Rect frame)
{
    auto button = std::shared_ptr<GalleryButton>(new GalleryButton(frame));
    button->prepare();
    button->setBackgroundColor(gfx::Color::white());
    addBorder(*button, gfx::Color::white(), 1);
    button->setColorToUse(appColor());
    button->setHighlightColor(dirtyOrange());
    // Only a starting value: each `draw` replaces it with the centred square.
    button->setIconRect(button->bounds());
    button->setNeedsDisplay();
    return button;
}

void GalleryButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // A 100 by 80 button gives the square at (20, 10). On a side shorter than 60 the origin turns
    // negative, so the icon stays centred and reaches past the edges.
    gfx::Rect rect((bounds().width() - iconSide) / 2, (bounds().height() - iconSide) / 2, iconSide, iconSide);
    setIconRect(rect);
    // `drawGalleryButton` is given no context, so this one is made current until the scope ends.
    gfx::CurrentContextScope scope(context);
    MenuButtons::drawGalleryButton(rect, currentColor());
}

}
