#pragma once
// GalleryThumbButton: the strip icon over the whole button with a thin black line along its top edge.

#include "app/controls/SimpleMenuButton.h"

#include <functional>

namespace orv {

/// The strip icon in the accent colour; the closure runs on each completed tap. Main thread only.
class GalleryThumbButton : public SimpleMenuButton {
public:
    static std::shared_ptr<GalleryThumbButton> create(gfx::Rect frame, std::function<void()> closure);

protected:
    explicit GalleryThumbButton(gfx::Rect frame);
};

}
