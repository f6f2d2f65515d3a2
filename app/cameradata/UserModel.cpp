/*
 * Builds the schema of the user's store in code: five entities, each tied to its object class, and
 * one relationship between two of them. Attributes are declared by text name, so code that looks
 * one up by name has to use the same spelling. Numbers start at zero and booleans at false, while
 * text, dates and binary data are given no default.
 */
#include "app/cameradata/UserModel.h"

#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/LutObject.h"

namespace orv {

store::Model makeUserModel()
{
    using store::AttributeType;
    using store::Optionality;
    using store::Value;
    store::Model model("CameraModel");
    // Each attribute passes through this helper, which makes it optional. Leaving out the last
    // argument passes an empty Value as the default.
    auto with = [](store::EntityDescription& entity, const char* name, AttributeType type, Value defaultValue = {}) {
        entity.addAttribute(name, type, Optionality::optional, std::move(defaultValue));
    };

    // Each entity gets its attributes before the next one is added, so no reference is used after
    // the model has grown.
    auto& bag = model.addEntity("LensBag").setObjectClass<LensBag>();
    with(bag, "seriesName", AttributeType::text);
    with(bag, "selected", AttributeType::text);
    with(bag, "custom", AttributeType::text);
    with(bag, "customDisplayMM", AttributeType::text);
    with(bag, "currentLens", AttributeType::integer64, 0);
    with(bag, "originalLenses", AttributeType::text);

    auto& package = model.addEntity("CameraPackage").setObjectClass<CameraPackage>();
    with(package, "title", AttributeType::text);
    with(package, "cameraTitle", AttributeType::text);
    with(package, "cameraID", AttributeType::text);
    with(package, "cameraMatchID", AttributeType::text);
    with(package, "lensSeriesID", AttributeType::text);
    with(package, "lenses", AttributeType::text);
    with(package, "extenderID", AttributeType::text);
    // A plain number here, while FramelineMarkings declares a date under the same name, so the two
    // can't be read as the same type.
    with(package, "timeStamp", AttributeType::double64, 0.0);
    with(package, "pinnedPackage", AttributeType::boolean, false);
    with(package, "currentPackage", AttributeType::boolean, false);
    with(package, "defaultPackage", AttributeType::boolean, false);

    auto& markings = model.addEntity("FramelineMarkings").setObjectClass<FramelineMarkings>();
    with(markings, "aspectRatio", AttributeType::double64, 0.0);
    with(markings, "style", AttributeType::integer64, 0);
    with(markings, "styleSize", AttributeType::integer64, 0);
    with(markings, "shading", AttributeType::integer64, 0);
    with(markings, "lineWidth", AttributeType::integer64, 0);
    with(markings, "lineStyle", AttributeType::integer64, 0);
    with(markings, "lineHex", AttributeType::text);
    with(markings, "scaling", AttributeType::double64, 0.0);
    with(markings, "positionH", AttributeType::double64, 0.0);
    with(markings, "positionV", AttributeType::double64, 0.0);
    with(markings, "cameraAspectRatio", AttributeType::double64, 0.0);
    with(markings, "centerMarker", AttributeType::integer64, 0);
    with(markings, "centerMarkerLineWidth", AttributeType::integer64, 0);
    with(markings, "name", AttributeType::text);
    with(markings, "timeStamp", AttributeType::date);
    with(markings, "currentMarkings", AttributeType::boolean, false);

    auto& custom = model.addEntity("CustomCamera").setObjectClass<CustomCamera>();
    // The name counts exactly as spelled here; a lookup under another spelling wouldn't match this
    // attribute.
    with(custom, "horozontalSize", AttributeType::double64, 0.0);
    with(custom, "verticalSize", AttributeType::double64, 0.0);
    with(custom, "lastUsed", AttributeType::date);
    with(custom, "uuid", AttributeType::text);
    with(custom, "customCameraMake", AttributeType::text);
    with(custom, "customCameraAspect", AttributeType::text);

    auto& look = model.addEntity("LutObject").setObjectClass<LutObject>();
    with(look, "name", AttributeType::text);
    with(look, "image", AttributeType::binary);
    with(look, "id", AttributeType::text);

    // Many to many: a package can hold several markings, and a marking can belong to several
    // packages, reached through recentCameras. It comes last because it refers to both entities by
    // name, and they have been added by then.
    model.relate("CameraPackage", "framelineMarkings", store::RelationshipKind::toMany, "FramelineMarkings",
        "recentCameras", store::RelationshipKind::toMany);
    return model;
}

}
