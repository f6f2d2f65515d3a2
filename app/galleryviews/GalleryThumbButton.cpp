// The strip button with its top line.

#include "app/galleryviews/GalleryThumbButton.h"

#include "app/viewkit/Palette.h"

namespace orv {

// Protected, so instances come from create(), which also gives them their look and closure.
GalleryThumbButton::GalleryThumbButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<GalleryThumbButton> GalleryThumbButton::create(gfx::Rect frame, std::function<void()> closure)
{
    // std::make_shared cannot reach the protected constructor, hence the plain new.
    auto button = std::shared_ptr<GalleryThumbButton>(new GalleryThumbButton(frame));
    button->prepare();
    button->setSimpleButtonType(SimpleButtonType::stripButton);
    button->setColorToUse(appColor());
    button->setHighlightColor(dirtyOrange());
    button->setIconRect(button->bounds());
    button->setNeedsDisplay();
    button->setDidTouchUpInside(std::move(closure));
    // The line is in the button's own coordinates: 1 point high at y 0, as wide as the bounds at
    // creation.
    auto line = ui::View::create({ 0, 0, button->bounds().width(), 1 });
    line->setBackgroundColor(gfx::Color::black());
    button->addSubview(line);
    return button;
}

}
