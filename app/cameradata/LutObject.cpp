/*
 * Moves a look's image between its PNG attribute and a usable image, and deletes looks. Storing
 * changes attributes only, so the caller has to save; deleting saves by itself.
 */
#include "app/cameradata/LutObject.h"

#include "app/cameradata/UniqueStamp.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/store/Context.h"

namespace orv {

pf::Result<void> LutObject::saveImage(const gfx::Image& image)
{
    // Encoding comes before either attribute is set, so a failure leaves the old id and image in
    // place.
    auto png = image.pngData();
    if (png.isError())
        return png.error();
    setValue("id", uniqueTimeStamp(*this, "LutObject", "id"));
    setValue("image", store::Bytes(std::move(png).value()));
    return {};
}

std::optional<gfx::Image> LutObject::savedImage() const
{
    auto bytes = value("image");
    // A look without image data ends here, before asBytes is asked for binary content.
    if (bytes.kind() != store::Value::Kind::binary)
        return std::nullopt;
    auto decoded = gfx::Image::decode(bytes.asBytes(), 1, gfx::ImageLimits::lookupImage());
    if (decoded.isError())
        return std::nullopt;
    return std::move(decoded).value();
}

pf::Result<void> LutObject::deleteThisItem()
{
    auto context = this->context();
    if (!context)
        return pf::Error { pf::ErrorCode::invalidArgument, "the look belongs to no store" };
    context->deleteObject(shared_from_this());
    auto saved = context->save();
    if (saved.isError())
        logUnresolvedError(saved.error());
    return saved;
}

}
