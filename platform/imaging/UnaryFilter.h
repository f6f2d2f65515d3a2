#pragma once
// UnaryFilter: a filter with one input picture and adjustable parameters, usable as an image function.

#include "platform/imaging/ImageFunction.h"

#include <memory>

namespace img {

/// A reference type made by its subclass's create(). Parameters may be changed from any thread while pictures are
/// made from it on others; each output takes the parameters of the moment it is made. Thread-safe.
class UnaryFilter : public std::enable_shared_from_this<UnaryFilter> {
public:
    virtual ~UnaryFilter();
    UnaryFilter(const UnaryFilter&) = delete;
    UnaryFilter& operator=(const UnaryFilter&) = delete;

    /// The recipe of this filter applied to `input`; a null input gives a null picture.
    virtual Image outputImage(const Image& input) const = 0;
    /// This filter as a function: it holds the filter itself, so later parameter changes apply to later calls.
    ImageFunction function() const;

protected:
    UnaryFilter() = default;
};

}
