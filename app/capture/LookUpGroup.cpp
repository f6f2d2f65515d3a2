// Looks applied to whole pictures.

#include "app/capture/LookUpGroup.h"

#include "app/capture/ImageConversions.h"
#include "platform/core/Bundle.h"
#include "platform/imaging/ColorLookupFilter.h"
#include "platform/imaging/LookupTable.h"

namespace orv {

LookUpGroup::LookUpGroup(std::shared_ptr<img::ColorLookupFilter> filter)
    : m_colorLookupFilter(std::move(filter))
{
}

// The table is read before a filter is made, so every group that exists has a filter with its look
// loaded; callers must check for null.
std::shared_ptr<LookUpGroup> LookUpGroup::create(const gfx::Image& lookupImage)
{
    auto table = img::LookupTable::fromLookupImage(lookupImage);
    if (table.isError())
        return nullptr;
    auto filter = img::ColorLookupFilter::create();
    filter->setLookupTable(table.value());
    return std::shared_ptr<LookUpGroup>(new LookUpGroup(std::move(filter)));
}

// The name goes in without folder or extension: "warm" reads "images/warm.png". A file that cannot
// be read and one that is no lookup image both give null.
std::shared_ptr<LookUpGroup> LookUpGroup::createNamed(const std::string& imageName)
{
    auto path = pf::Bundle::main()->pathForResource("images/" + imageName + ".png");
    auto image = gfx::Image::readFile(path);
    if (image.isError())
        return nullptr;
    return create(image.value());
}

// The bitmap is taken as opaque, and rendering happens inside uiImage(), which also reports a
// failure.
std::optional<gfx::Image> LookUpGroup::imageByFiltering(const gfx::Image& image) const
{
    return uiImage(m_colorLookupFilter->outputImage(gpuImage(image)));
}

}
