#pragma once
// W3wLogo: the three-word address service's logo picture on a white ground.

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
}

namespace orv {

/// Takes the frame's width and makes itself 310 / 1843 of it high; the picture sits at the left, as tall as the
/// view and four times as wide as it is tall. Main thread only.
class W3wLogo : public ui::View {
public:
    /// Width over height of the logo's ground.
    static constexpr double aspectRatio = 5.945161290322581;

    static std::shared_ptr<W3wLogo> create(gfx::Rect frame);

    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }

protected:
    explicit W3wLogo(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<ui::ImageView> m_imageView;
};

}
