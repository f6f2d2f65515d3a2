#pragma once
// CanvasDelegate: what a drawing canvas tells its owner after each change and after a save.

#include "app/storyboard/Drawing.h"

#include "platform/graphics/Image.h"

#include <memory>

namespace orv {

class Canvas;

/// Both calls are optional: the default bodies do nothing. Called on the main thread.
class CanvasDelegate {
public:
    virtual ~CanvasDelegate() = default;
    /// After every change of the canvas's picture, with the current state and the background and strokes
    /// flattened into one image.
    virtual void didUpdateDrawing(Canvas&, const std::shared_ptr<Drawing>&, const gfx::Image& /*merged*/) { }
    /// After `save()`, with the saved state and the flattened image.
    virtual void didSaveDrawing(Canvas&, const std::shared_ptr<Drawing>&, const gfx::Image& /*merged*/) { }
};

}
