// Filters as image functions, and the composition of image functions.

#include "platform/imaging/UnaryFilter.h"

namespace img {

UnaryFilter::~UnaryFilter() = default;

ImageFunction UnaryFilter::function() const
{
    auto self = shared_from_this();
    return [self](const Image& input) { return self->outputImage(input); };
}

ImageFunction compose(ImageFunction first, ImageFunction then)
{
    return [first = std::move(first), then = std::move(then)](const Image& input) { return then(first(input)); };
}

}
