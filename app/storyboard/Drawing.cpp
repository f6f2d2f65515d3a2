// Drawing: made only with both of its pictures given (either may be absent).

#include "app/storyboard/Drawing.h"

namespace orv {

std::shared_ptr<Drawing> Drawing::create(std::optional<gfx::Image> stroke, std::optional<gfx::Image> background)
{
    return std::shared_ptr<Drawing>(new Drawing(std::move(stroke), std::move(background)));
}

}
