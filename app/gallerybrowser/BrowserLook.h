#pragma once
// What the project browser's views and sheets share: their greys, the header height, the close cross, the titled
// page, row identities and the closing step of the sheets.

#include "app/gallery/GallerySettings.h"

#include "platform/decl/Announced.h"
#include "platform/decl/Context.h"
#include "platform/decl/ViewId.h"

#include <functional>
#include <memory>

namespace store {
class Object;
}

namespace orv {

/// The height of the panel's headers and of the pages' title bars.
inline constexpr double browserBarHeight = 40;
/// How long a sheet stays up after its keyboard has gone.
inline constexpr double sheetCloseDelaySeconds = 0.5;

/// The panel grey behind the panel and the sheets (the palette's `universalGreyBack`). Main thread only.
const gfx::Color& browserPanelBack();
/// The darker grey of the title bars, the project list, the folder tiles and the name sheets (`darkerGrayBack`).
const gfx::Color& browserListGrey();

/// The close cross: the cross icon in the accent colour in a bar-high square. A tap runs `close`, by default the
/// dismissal of the presentation the view is in. Main thread only.
decl::AnyView browserCloseCross(std::function<void()> close = {});
/// A page of a title bar over content: the bar `browserBarHeight` high on its darker band, the content below on the
/// panel grey, both backgrounds reaching under the safe areas. Main thread only.
decl::AnyView browserPage(decl::AnyView menuBar, decl::AnyView content);

/// A stored row's identity among a list's rows: the live object itself.
decl::ViewId rowId(const store::Object&);

/// Clears one of the gallery's sheet flags in the default animation after the closing delay, on the main queue.
void closeSheetLater(const std::shared_ptr<GallerySettings>&, decl::Announced<bool> GallerySettings::*flag);

}
