#pragma once
// ExportOptions and ExportOptionsMultiple: the gallery's export sheets, for the one shot shown or for several.

#include "platform/decl/AnyView.h"

#include <memory>
#include <vector>

#include "app/gallerydata/ExportType.h"

namespace decl {
class Context;
}

namespace orv {

class ExportActions;

/// The single-shot sheet: clean, basic, detailed or shot-plan export of the current shot, or "EDIT METADATA"
/// first. It keeps nothing of its own: it reads the environment's GallerySettings and hands every export to the
/// export actions. The shot-plan tile closes the sheet and leads to the position and date check. Main thread only.
struct ExportOptions {
    std::shared_ptr<ExportActions> actions;

    decl::AnyView body(decl::Context&) const;
};

/// The multi-shot sheet: "EXPORT SEQUENCES" (storyboard and shot-list PDFs) or "EXPORT AS SHOTS" (one file a
/// shot). Every opening starts on the sequences. What is exported was fixed before the sheet opened. Main thread
/// only.
struct ExportOptionsMultiple {
    enum class ExportOption { PDF = 0, separate = 1 };

    std::shared_ptr<ExportActions> actions;
    std::vector<ExportType> separateOptions { ExportType::none, ExportType::simple, ExportType::meta,
        ExportType::shotplan };
    std::vector<ExportType> PdfOptions { ExportType::pdfStoryBoard, ExportType::pdfList };

    decl::AnyView body(decl::Context&) const;
};

/// The sheet the gallery shows while `exportOptions` is on: the single-shot one in a one-shot layout, else the
/// multi-shot one.
decl::AnyView exportSheet(const std::shared_ptr<ExportActions>&, bool oneShotLayout);

}
