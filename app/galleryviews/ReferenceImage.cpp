// The reference-image view and its placeholder.

#include "app/galleryviews/ReferenceImage.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ImageView.h"

namespace orv {

std::shared_ptr<ReferenceImage> ReferenceImage::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<ReferenceImage>(new ReferenceImage(frame));
    view->build();
    return view;
}

ReferenceImage::ReferenceImage(gfx::Rect frame)
    : ui::View(frame)
{
}

void ReferenceImage::build()
{
    setBackgroundColor(textFieldBack());
    // The title's y of 0 is provisional; it is set once the icon has its place.
    m_title = StandardLabel::create({ 0, 0, bounds().width(), 20 }, 12, "ADD REFERENCE IMAGE");
    m_title->setTextColor(gfx::Color::lightGray());
    addSubview(m_title);

    m_icon = PlainIcon::create({ 0, 0, 80, 80 }, SimpleButtonType::galleryButton, darkGrey());
    m_icon->setUserInteractionEnabled(false);
    addSubview(m_icon);
    horizontallyCenterInSuperView(*m_icon);
    // In a view 300 high the icon's centre is at 130, so it spans 90 to 170 and the title follows
    // from 170 to 190.
    setCenterY(*m_icon, bounds().height() / 2 - 20);
    setY(*m_title, bottomY(*m_icon));

    // Added last so that a picture lies over the icon and title.
    m_imageView = ui::ImageView::create(bounds());
    addSubview(m_imageView);
    m_imageView->setContentMode(ui::ContentMode::scaleAspectFit);
}

void ReferenceImage::setImage(std::optional<gfx::Image> image)
{
    // The argument is moved from here, so the lines below read the member instead.
    m_image = std::move(image);
    // Without a picture an empty image replaces the previous one, which would otherwise stay on
    // view.
    m_imageView->setImage(m_image.value_or(gfx::Image()));
    m_icon->setHidden(m_image.has_value());
    m_title->setHidden(m_image.has_value());
}

}
