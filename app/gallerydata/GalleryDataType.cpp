/*
 * Gives each listing its title and sorts the listings into two kinds that exclude each other.
 */
#include "app/gallerydata/GalleryDataType.h"

namespace orv {

std::string title(GalleryDataType type)
{
    switch (type) {
    case GalleryDataType::date:
        return "DATE ORDER (new to old)";
    case GalleryDataType::sort:
        return "SHOT SEQUENCE";
    case GalleryDataType::all:
        return "ALL PROJECTS";
    case GalleryDataType::project:
        return "PROJECT";
    case GalleryDataType::archived:
        return "ARCHIVE";
    case GalleryDataType::dateOrderDescending:
        return "DATE ORDER (old to new)";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

bool allImages(GalleryDataType type)
{
    return type == GalleryDataType::all || type == GalleryDataType::project || type == GalleryDataType::archived;
}

bool normalFolder(GalleryDataType type)
{
    // Defined as the complement, so date, sort and dateOrderDescending count as one scene's
    // listings.
    return !allImages(type);
}

}
