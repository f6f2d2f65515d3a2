#pragma once
// ExportImagesType: what a multi-shot export of the gallery covers.

namespace orv {

/// `selectedImages`: the shots handed to the export sheet; `project`: every folder of the current project, one
/// document a folder.
enum class ExportImagesType { selectedImages, project };

}
