#pragma once
// ExportOptionView: the card of one export kind in the export sheets: icon, sample picture, title, description.

#include "app/gallerydata/ExportType.h"
#include "platform/decl/AnyView.h"

namespace orv {

/// Shows only; the sheet that places it sets its width and its tap. The icon keeps its 40-point slot but is drawn
/// 20 points left and 30 points down, over the picture's top leading corner. The description shows at most three
/// lines. Main thread only.
class ExportOptionView : public decl::AnyView {
public:
    explicit ExportOptionView(ExportType exportType);
};

}
