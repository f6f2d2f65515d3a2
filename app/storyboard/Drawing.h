#pragma once
// Drawing: one state of a drawing canvas, its stroke layer and its background picture.

#include "platform/graphics/Image.h"

#include <memory>
#include <optional>

namespace orv {

/// Holds the two pictures as they were; images never change once made, so nothing is copied. Main thread only.
class Drawing {
public:
    static std::shared_ptr<Drawing> create(std::optional<gfx::Image> stroke, std::optional<gfx::Image> background);

    std::optional<gfx::Image> stroke;
    std::optional<gfx::Image> background;

private:
    Drawing(std::optional<gfx::Image> s, std::optional<gfx::Image> b)
        : stroke(std::move(s))
        , background(std::move(b))
    {
    }
};

}
