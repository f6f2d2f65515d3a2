#pragma once
// GalleryButton: a white square button with the gallery icon in its middle.

#include "app/controls/SimpleMenuButton.h"

namespace orv {

/// The icon is a 60-point square in the middle in the accent colour, `dirtyOrange` while pressed. Made without a
/// tap action; a user gives it one with `setDidTouchUpInside`. Main thread only.
class GalleryButton : public SimpleMenuButton {
public:
    static std::shared_ptr<GalleryButton> create(gfx::Rect frame);

protected:
    explicit GalleryButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
