#pragma once
// Image: a view showing a picture, at its own size or, resizable, at the size it is given.

#include "platform/decl/AnyView.h"

#include "platform/graphics/Image.h"

namespace decl {

/// At its own size in points by default; `resizable()` makes it take the proposal (stretched), and with
/// `scaledToFit()`/`scaledToFill()` or `aspectRatio` it keeps its proportions. A template image is painted in the
/// foreground colour. Drawn by a ui image view. Main thread only.
class Image : public AnyView {
public:
    explicit Image(gfx::Image image);

    Image resizable() const;

private:
    Image(gfx::Image, bool resizable);

    gfx::Image m_image;
};

}
