#pragma once
// The model "NewGallery" of the gallery's store: shots, scenes and plain folders, projects and the current scene.

#include "platform/store/Model.h"

namespace orv {

/// The four entities with their attributes, defaults and relations, each made of its record class.
store::Model makeGalleryModel();

}
