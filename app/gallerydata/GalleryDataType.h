#pragma once
// GalleryDataType: which shots the gallery lists and in which order.

#include <string>

namespace orv {

enum class GalleryDataType { date, sort, all, project, archived, dateOrderDescending };

std::string title(GalleryDataType);
/// The listing spans more than one scene.
bool allImages(GalleryDataType);
/// The listing shows one scene.
bool normalFolder(GalleryDataType);

}
