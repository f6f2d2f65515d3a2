#pragma once
// Image functions: a filter used as a plain function from picture to picture, and their composition.

#include "platform/imaging/Image.h"

#include <functional>

namespace img {

using ImageFunction = std::function<Image(const Image&)>;

/// The function that applies `first` and then `then`: compose(f, g)(x) == g(f(x)).
ImageFunction compose(ImageFunction first, ImageFunction then);

}
