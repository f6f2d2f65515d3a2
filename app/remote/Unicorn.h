#pragma once
// Unicorn: the framed picture of the streaming teaser, a rounded photo with a white border and a soft shadow.

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
}

namespace orv {

/// Shows "unicorn.jpg" of the program's pictures at the view's width, and takes the picture's height; without the
/// picture it keeps its frame and shows the empty border. Main thread only.
class Unicorn : public ui::View {
public:
    static std::shared_ptr<Unicorn> create(gfx::Rect frame);
    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }

protected:
    explicit Unicorn(gfx::Rect frame);

private:
    std::shared_ptr<ui::ImageView> m_imageView;
};

}
