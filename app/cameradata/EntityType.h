#pragma once
// EntityType: the entities of the three stores, by which the database services address fetches and inserts.

#include <string_view>

namespace orv {

enum class EntityType {
    customCamera,
    cameraPackage,
    frameLines,
    lut,
    lensBag,
    sceneFolder,
    projectFolder,
    photoMetaData,
    currentScene,
    camera,
    lens,
    extender,
    lensCollection,
    lastUpdate,
};

/// The entity's name in its store's model.
std::string_view entityName(EntityType);

}
