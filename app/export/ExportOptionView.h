#pragma once
// ExportOptionView: the card of one export kind in the export sheets: icon, sample picture, title, description.

#include "app/gallerydata/ExportType.h"
#include "platform/decl/AnyView.h"

#include <string>

namespace orv {

/// Shows only; the sheet that places it sets its width and its tap. The icon keeps its 40-point slot but is drawn
/// 20 points left and 30 points down, over the picture's top leading corner. The picture has one height for every
/// kind; the description (`shownDescription`) wraps over as many lines as it needs. Main thread only.
class ExportOptionView : public decl::AnyView {
public:
    explicit ExportOptionView(ExportType exportType);

    /// The kind's description as the card shows it: one paragraph wrapped at the card's width, its line breaks
    /// (written for a wider card) read as spaces.
    static std::string shownDescription(ExportType);
};

}
