// The teaser's framed picture.

#include "app/remote/Unicorn.h"

#include "app/ui/ViewHelpers.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/core/Bundle.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

namespace orv {

// Puts a bordered, rounded image inside a view that casts the shadow. The constructor does it all,
// and a file that can't be read leaves the given frame as it is.
std::shared_ptr<Unicorn> Unicorn::create(gfx::Rect frame)
{
    return std::shared_ptr<Unicorn>(new Unicorn(frame));
}

Unicorn::Unicorn(gfx::Rect frame)
    : ui::View(frame)
{
    m_imageView = ui::ImageView::create(bounds());
    auto picture = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/unicorn.jpg"));
    if (!picture.isError()) {
        m_imageView->setImage(picture.value());
        resizeForWidth(*m_imageView, bounds().width());
        setHeight(*this, orv::height(*m_imageView));
    }
    addSubview(m_imageView);
    m_imageView->setClipsToBounds(true);
    m_imageView->setCornerRadius(10);
    m_imageView->setBorderColor(gfx::Color::white());
    m_imageView->setBorderWidth(3);

    // The shadow falls outside the bounds, so the clipping that rounds the corners is left to the
    // image view.
    setClipsToBounds(false);
    ui::ViewShadow shadow;
    shadow.color = gfx::Color::black();
    shadow.opacity = 0.2;
    shadow.radius = 5;
    // Made after the height was taken over from the picture; an earlier path would follow the
    // requested frame.
    shadow.path = gfx::BezierPath::roundedRect(bounds(), 10);
    setShadow(shadow);
}

}
