/*
 * Copies camera formats out of camera records and carries them to and from a keyed property tree.
 * The constructors take the values from a reference or custom camera. dictionary() and
 * fromDictionary() are a pair that must agree on the six key names, spelling included, and the two
 * JSON functions are thin wrappers over that pair.
 */
#include "app/cameradata/OrvaneCamera.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/CustomCamera.h"

namespace orv {

OrvaneCamera::OrvaneCamera(const Camera* camera)
{
    // A null camera keeps the member defaults, so the result is the 22.0 x 16.0 starting format
    // with customCamera false.
    if (!camera)
        return;
    horozontalSize = camera->horozontalSize();
    verticalSize = camera->verticalSize();
    uuid = camera->uuid();
    sensorName = camera->sensorName();
    aspectRatio = camera->aspectRatio();
}

// The initializer list replaces the six member defaults, so a custom camera without a uuid does
// not end up with the default id "UUID".
OrvaneCamera::OrvaneCamera(const CustomCamera& camera)
    : horozontalSize(camera.horozontalSize())
    , verticalSize(camera.verticalSize())
    , uuid(camera.uuid().value_or(""))
    , customCamera(true)
    , sensorName(camera.customCameraMake())
    , aspectRatio(camera.customCameraAspect())
{
}

std::string OrvaneCamera::sensorSize() const
{
    return shortestDecimalWithFraction(horozontalSize) + " x " + shortestDecimalWithFraction(verticalSize);
}

pf::PropertyList OrvaneCamera::dictionary() const
{
    return pf::PropertyList::Dictionary {
        { "horozontalSize", horozontalSize },
        { "verticalSize", verticalSize },
        { "uuid", uuid },
        { "customCamera", customCamera },
        { "sensorName", sensorName },
        { "aspectRatio", aspectRatio },
    };
}

std::optional<OrvaneCamera> OrvaneCamera::fromDictionary(const pf::PropertyList& dictionary)
{
    auto real = [&](const char* key) {
        auto value = dictionary.find(key);
        return value ? value->asReal() : std::nullopt;
    };
    auto text = [&](const char* key) {
        auto value = dictionary.find(key);
        return value ? value->asString() : nullptr;
    };
    auto flag = dictionary.find("customCamera");
    auto width = real("horozontalSize");
    auto height = real("verticalSize");
    auto id = text("uuid");
    auto name = text("sensorName");
    auto label = text("aspectRatio");
    // One missing or mistyped property refuses the whole tree, so no half-filled camera is
    // returned. The type test on the flag comes before asBool() is dereferenced below.
    if (!width || !height || !id || !name || !label || !flag || flag->type() != pf::PropertyList::Type::boolean)
        return std::nullopt;
    OrvaneCamera camera;
    camera.horozontalSize = *width;
    camera.verticalSize = *height;
    camera.uuid = *id;
    camera.customCamera = *flag->asBool();
    camera.sensorName = *name;
    camera.aspectRatio = *label;
    return camera;
}

pf::PropertyList jsonValue(const OrvaneCamera& camera)
{
    return camera.dictionary();
}

pf::Result<void> fromJsonValue(const pf::PropertyList& tree, OrvaneCamera& camera)
{
    auto read = OrvaneCamera::fromDictionary(tree);
    if (!read)
        return pf::Error { pf::ErrorCode::malformed, "not a camera format" };
    // Assigned only after a complete read; on an error the caller's camera keeps its earlier
    // values.
    camera = *read;
    return {};
}

}
