#pragma once
// What screens and writers show and write about each export kind: titles, sample picture, icon and description.

#include "app/gallerydata/ExportType.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/graphics/Image.h"

#include <array>
#include <string>

namespace orv {

/// The six kinds in raw-value order.
const std::array<ExportType, 6>& allExportTypes();
/// The title on an export tile: "BASIC", "DETAIL", "SHOT PLAN", "STORYBOARD", "SHOT LIST", "CLEAN".
std::string title(ExportType);
/// The tile title when the export goes to the photo library.
std::string photoLibraryTitle(ExportType);
/// The tile's short description; its line breaks are part of the text.
std::string desc(ExportType);
/// The name of the sample picture in the program's resources, such as "images/metaImage.png".
std::string imageName(ExportType);
/// The sample picture of the kind, drawn in code: 300 by 200 points of a shot as the kind exports it, and 150 by
/// 200 points of the shot plan's page.
gfx::Image sampleImage(ExportType);
/// The icon of the tile: the image icon for the two captioned kinds, the PDF icon for the other four.
SimpleButtonType iconType(ExportType);
/// The kind last chosen for exporting shots as separate files (the synced "metadataType", default 3); a stored
/// number outside the kinds reads as the default kind.
ExportType globalMetadataType();

}
