#pragma once
// LookUpGroup: a colour look made from a lookup image, applied to whole pictures.

#include "platform/graphics/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace img {
class ColorLookupFilter;
}

namespace orv {

/// At full intensity. Any thread.
class LookUpGroup {
public:
    /// None for an image that is not a 512 by 512 lookup image.
    static std::shared_ptr<LookUpGroup> create(const gfx::Image& lookupImage);
    /// A lookup image among the program's resources ("images/<name>.png"); none when it is not there.
    static std::shared_ptr<LookUpGroup> createNamed(const std::string& imageName);

    const std::shared_ptr<img::ColorLookupFilter>& colorLookupFilter() const { return m_colorLookupFilter; }
    /// The picture with the look applied; none when it cannot be rendered.
    std::optional<gfx::Image> imageByFiltering(const gfx::Image&) const;

private:
    explicit LookUpGroup(std::shared_ptr<img::ColorLookupFilter>);
    std::shared_ptr<img::ColorLookupFilter> m_colorLookupFilter;
};

}
