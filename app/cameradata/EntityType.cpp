/*
 * Translates each entity enumerator into the name its store's model uses. Several names differ
 * from their enumerators, such as lut and LutObject, so they cannot be derived from one another.
 */
#include "app/cameradata/EntityType.h"

namespace orv {

std::string_view entityName(EntityType type)
{
    switch (type) {
    case EntityType::customCamera:
        return "CustomCamera";
    case EntityType::cameraPackage:
        return "CameraPackage";
    case EntityType::frameLines:
        return "FramelineMarkings";
    case EntityType::lut:
        return "LutObject";
    case EntityType::lensBag:
        return "LensBag";
    case EntityType::sceneFolder:
        return "SceneFolder";
    case EntityType::projectFolder:
        return "ProjectFolder";
    case EntityType::photoMetaData:
        return "PhotoMetadata";
    case EntityType::currentScene:
        return "CurrentScene";
    case EntityType::camera:
        return "Camera";
    case EntityType::lens:
        return "LensObject";
    case EntityType::extender:
        return "RangeExtender";
    case EntityType::lensCollection:
        return "LensCollection";
    case EntityType::lastUpdate:
        return "LastUpdate";
    }
    // Reached only by a value outside the enumerators; the switch has no default, which lets
    // compilers warn about an unhandled one.
    return "";
}

}
