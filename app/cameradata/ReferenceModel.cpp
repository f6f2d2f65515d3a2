/*
 * Builds the store model of the reference data in one pass: five entities, each tied to the C++
 * class of its objects, then the one relationship between two of them. Text and date attributes
 * are added directly, while flags, counts and sizes go through a local helper that gives them a
 * default. The relationship names its entities by text, so it is added after both exist. A new
 * model is built on each call and returned by value.
 */
#include "app/cameradata/ReferenceModel.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/LastUpdate.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/LensObject.h"
#include "app/cameradata/RangeExtender.h"

namespace orv {

store::Model makeReferenceModel()
{
    using store::AttributeType;
    using store::Optionality;
    store::Model model("LocalCamerasAndLenses");
    // Adds an optional attribute whose default fits its type: "defaultCamera" gets false, "order"
    // gets integer 0, "verticalSize" gets 0.0. Everything that is neither boolean nor integer64
    // falls through to 0.0, which suits double64 and float32, so text and date attributes must not
    // be added through it.
    auto number
        = [](store::EntityDescription& entity, const char* name, AttributeType type) -> store::EntityDescription& {
        return entity.addAttribute(name, type, Optionality::optional,
            type == AttributeType::boolean         ? store::Value(false)
                : type == AttributeType::integer64 ? store::Value(0)
                                                   : store::Value(0.0));
    };
    auto& camera = model.addEntity("Camera").setObjectClass<Camera>();
    camera.addAttribute("uuid", AttributeType::text);
    number(camera, "defaultCamera", AttributeType::boolean);
    camera.addAttribute("cameraManufacturer", AttributeType::text)
        .addAttribute("formatName", AttributeType::text)
        .addAttribute("sensorName", AttributeType::text)
        .addAttribute("aspectRatio", AttributeType::text);
    number(camera, "verticalSize", AttributeType::double64);
    // The set-up file check looks up a camera's size under this same spelling, so the two have to
    // change together.
    number(camera, "horozontalSize", AttributeType::double64);
    number(camera, "sensorOrder", AttributeType::integer64);
    number(camera, "order", AttributeType::integer64);
    for (const char* flag : { "showInImax", "showInTessel", "showInPro", "showInTesselXL" })
        number(camera, flag, AttributeType::boolean);

    auto& extender = model.addEntity("RangeExtender").setObjectClass<RangeExtender>();
    extender.addAttribute("manufacturer", AttributeType::text)
        .addAttribute("model", AttributeType::text)
        .addAttribute("uuid", AttributeType::text);
    number(extender, "magnification", AttributeType::double64);
    number(extender, "squeeze", AttributeType::double64);
    number(extender, "order", AttributeType::integer64);

    auto& lens = model.addEntity("LensObject").setObjectClass<LensObject>();
    lens.addAttribute("uuid", AttributeType::text).addAttribute("lensSeries", AttributeType::text);
    number(lens, "lensSet", AttributeType::boolean);
    lens.addAttribute("manufacturer", AttributeType::text);
    number(lens, "squeezeRatio", AttributeType::float32);
    number(lens, "lensMM", AttributeType::float32);
    number(lens, "zoom", AttributeType::boolean);
    number(lens, "defaultLens", AttributeType::boolean);
    lens.addAttribute("zoomRange", AttributeType::text);
    number(lens, "order", AttributeType::integer64);
    number(lens, "minImageCircle", AttributeType::float32);
    number(lens, "maxImageCircle", AttributeType::float32);

    auto& collection = model.addEntity("LensCollection").setObjectClass<LensCollection>();
    collection.addAttribute("lensSeries", AttributeType::text);
    number(collection, "squeezeRatio", AttributeType::float32);
    collection.addAttribute("uuid", AttributeType::text);

    model.addEntity("LastUpdate").setObjectClass<LastUpdate>().addAttribute("lastUpdate", AttributeType::date);

    // A lens points to at most one collection, and the collection reaches its lenses through
    // "lenses". Both entities also carry "lensSeries" as text, and the fetches by series match on
    // that text, not on this link.
    model.relate("LensObject", "lensCollection", store::RelationshipKind::toOne, "LensCollection", "lenses",
        store::RelationshipKind::toMany);
    return model;
}

}
