// The three-word address logo and its picture from the program's resources.
#include "app/locationviews/W3wLogo.h"

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

#include <fmt/format.h>

namespace orv {

namespace {

constexpr const char* logoResource = "images/What3.png";

// Read once; a missing or damaged picture leaves the white ground alone and is reported once.
const gfx::Image& logoPicture()
{
    // The static is initialised on first use and shared by every logo. The empty image of a failed
    // read is kept too, so the file is not tried again.
    static const gfx::Image picture = [] {
        auto path = pf::Bundle::main()->pathForResource(logoResource);
        auto image = gfx::Image::readFile(path, 2);
        if (image.isError()) {
            pf::console(fmt::format("W3wLogo: cannot read {}: {}", path.string(), image.error().message));
            return gfx::Image();
        }
        return image.value();
    }();
    return picture;
}

}

std::shared_ptr<W3wLogo> W3wLogo::create(gfx::Rect frame)
{
    auto logo = std::shared_ptr<W3wLogo>(new W3wLogo(frame));
    logo->build();
    return logo;
}

W3wLogo::W3wLogo(gfx::Rect frame)
    : ui::View(frame)
{
}

void W3wLogo::build()
{
    gfx::Rect box = frame();
    // The height asked for is dropped: 150 points of width give about 25.2 of height. This has to
    // come before the bounds are read below, as the picture is sized from them.
    setFrame({ box.minX(), box.minY(), box.width(), box.width() / aspectRatio });

    const double height = bounds().height();
    // In a logo 150 points wide the picture takes about 101 and the rest stays plain ground.
    m_imageView = ui::ImageView::create({ 0, 0, height * 4, height });
    m_imageView->setImage(logoPicture());
    addSubview(m_imageView);
    // Only the vertical centre is set, which keeps the picture at the left edge.
    m_imageView->setCenter({ m_imageView->center().x, height / 2 });

    m_imageView->setBackgroundColor(gfx::Color::white());
    setBackgroundColor(gfx::Color::white());
}

}
