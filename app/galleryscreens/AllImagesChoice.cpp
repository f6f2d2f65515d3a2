// The listing choice: its page, title bar and tiles.

#include "app/galleryscreens/AllImagesChoice.h"
#include "app/galleryscreens/AllImagesOption.h"
#include "app/galleryscreens/DefaultTopBar.h"

#include "app/galleryviews/BrowserLook.h"
#include "app/galleryviews/RotatingCloseButton.h"

#include "app/controls/IconView.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/ui/MainBarViewWithTopMenuBar.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <fmt/core.h>

namespace orv {

using decl::AnyView;

AnyView DefaultTopBar::body(decl::Context& context) const
{
    auto kept = context.state(title);
    // Closing through the presentation lowers the flag that raised it, so the choice can be opened again.
    auto dismiss = context.environment<decl::DismissKey>();
    // The action is replaced only when the environment supplies one; otherwise the button keeps
    // its own default.
    RotatingCloseButton close;
    if (dismiss.action)
        close.closeAction = [dismiss] { dismiss(); };
    // The title and the cross are separate layers, so the title is centred on the whole bar and
    // not on the width the cross leaves free.
    return decl::ZStack({ titleStyle(decl::Text(*kept), MyFont::FontSize::title, gfx::Color::white()),
        decl::HStack({ decl::Spacer(), close }) });
}

// Builds the tile from the kept copy of itself, so a count passed in on a later redraw does not
// change the number shown.
AnyView AllImagesOption::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto kept = context.state(*this);
    const AllImagesOption& tile = *kept;
    // The tap and its delayed step hold the settings weakly, so neither keeps the gallery state
    // alive after the gallery has gone.
    std::weak_ptr<GallerySettings> weak = settings;
    GalleryDataType listing = tile.galleryDataType;
    AnyView column
        = decl::VStack({ AnyView(IconView { appColor(), tile.icon }).frame(50, 50),
                           titleStyle(decl::Text(tile.title), MyFont::FontSize::regular, galleryAppColor()),
                           titleStyle(decl::Text(fmt::format("({})", tile.count)), MyFont::FontSize::regular) })
              .onTapGesture([weak, listing] {
                  auto settings = weak.lock();
                  if (!settings)
                      return;
                  // The listing closes the choice and the panel together; a screen that still shows the
                  // choice would only lose the choice, so the choice goes first.
                  decl::withAnimation([&] { settings->showAllProjects = false; });
                  // The listing changes only after the delay, which gives the choice time to close
                  // first. The settings are locked again because they may have gone in the
                  // meantime.
                  delay(sheetCloseDelaySeconds, [weak, listing] {
                      if (auto settings = weak.lock())
                          decl::withAnimation([&] { settings->galleryDataType = listing; });
                  });
              });
    // The stroke is centred on its path, so the half-point padding keeps the 1-point line inside
    // the card. The frame comes before the outer padding: a tile of 200 by 150 takes up 220 by 170
    // in the row.
    return decl::ZStack(
        { decl::RoundedRectangle(5).fill(gfx::Color::gray().withAlpha(0.05)),
            AnyView(decl::RoundedRectangle(5).stroke(gfx::Color::gray().withAlpha(0.3), 1)).padding(0.5), column })
        .frame(width, height)
        .padding(10);
}

// Counts the shots for each listing and hands the numbers to the tiles. Without settings or a
// handler all three stay 0, and the page still opens; without a current project only the first
// stays 0.
AnyView AllImagesChoice::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto handler = settings ? settings->handler() : nullptr;
    int inProject = 0;
    int unarchived = 0;
    int archived = 0;
    if (handler) {
        if (auto project = handler->currentProject())
            inProject = static_cast<int>(project->allImagesCount());
        unarchived = static_cast<int>(handler->allUnArchivedImages().size());
        archived = static_cast<int>(handler->allArchivedImages().size());
    }
    // The value in each tile is the listing a tap will set, so it must match the count beside it:
    // with 12 archived shots the last tile reads "(12)" and switches to the archive.
    AnyView tiles = decl::HStack({
        AllImagesOption { SimpleButtonType::grid, "This Project", GalleryDataType::project, inProject },
        AllImagesOption { SimpleButtonType::grid, "All Projects", GalleryDataType::all, unarchived },
        AllImagesOption { SimpleButtonType::recycle, "Archive", GalleryDataType::archived, archived },
    });
    // The clear rectangle takes all the space offered, which leaves the tiles centred on the page
    // instead of shrinking the stack to their size.
    AnyView picker = decl::ZStack({ decl::Rectangle().fill(gfx::Color::clear()), decl::VStack({ tiles }) });
    return MainBarViewWithTopMenuBar { DefaultTopBar { "SHOW ALL ASSETS IN:" }, picker };
}

}
