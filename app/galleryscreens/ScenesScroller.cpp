// The folder grid and its tiles.

#include "app/galleryscreens/ScenesScroller.h"
#include "app/galleryscreens/SceneFolderView.h"

#include "app/galleryviews/BrowserLook.h"

#include "app/controls/IconView.h"
#include "app/gallerydata/CurrentScene.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Grid.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <cmath>
#include <string>

namespace orv {

using decl::AnyView;

// Each column claims 90 points, and what the 80-point tiles leave over is split into one more gap
// than there are columns. A width of 375 gives floor(375 / 90) = 4 columns and a gap of (375 -
// 320) / 5 = 11. The gap is never below 5, the value for one column in a width of 90.
ScenesScroller::Columns ScenesScroller::columnsFor(double width)
{
    // Written as a negated comparison so that NaN is turned away along with widths under 90.
    // Infinity needs its own test, because converting it to int below would be undefined. The
    // result has a count of 0, which the body shows as an empty view.
    if (!(width >= columnRoom) || !std::isfinite(width))
        return {};
    int count = static_cast<int>(std::floor(width / columnRoom));
    return { count, (width - tileSize * count) / (count + 1) };
}

AnyView ScenesScroller::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    if (!settings)
        return AnyView();
    auto scenes = settings->allScenes.get();
    // The column count depends on the width given to the view, so the grid is built inside the
    // reader and worked out again when that width changes.
    AnyView reader = decl::GeometryReader([scenes](const decl::GeometryProxy& proxy) {
        Columns columns = columnsFor(proxy.size.width);
        if (columns.count == 0)
            return AnyView();
        std::vector<decl::GridItem> items;
        for (int i = 0; i < columns.count; ++i) {
            // The spacing covers only the gaps between columns. At a width of 375 the grid takes 4
            // × 80 + 3 × 11 = 353 points, and centring it leaves 11 at each end, equal to the
            // inner gaps.
            auto item = decl::GridItem::fixed(tileSize);
            item.spacing = columns.gap;
            items.push_back(item);
        }
        std::vector<AnyView> tiles;
        // The id comes from the folder and not from its position, so a tile keeps its identity
        // when folders are added, removed or reordered.
        for (const auto& scene : scenes)
            tiles.push_back(AnyView(SceneFolderView { scene }).id(rowId(*scene)));
        return AnyView(decl::ScrollView(decl::LazyVGrid(items, tiles, decl::HorizontalAlignment::center, rowSpacing)
                                            .padding(decl::edgesHorizontal, 0)));
    });
    return decl::VStack(decl::HorizontalAlignment::center, 0,
        { reader.background(decl::AnyView(decl::Rectangle().fill(galleryOffWhite())).ignoresSafeArea()) });
}

AnyView SceneFolderView::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    if (!settings || !item)
        return AnyView();
    auto handler = settings->handler();
    auto currentScene = handler ? handler->currentScene() : nullptr;
    // The match is by object identity, not by title. Without a handler or a current scene no tile
    // is highlighted.
    bool current = currentScene && currentScene->sceneFolder() == item;
    bool adding = settings->addToFolder.get();
    SimpleButtonType type = adding ? SimpleButtonType::simpleFolderAdd : SimpleButtonType::simpleFolder;
    gfx::Color color = current ? hilightBlue() : folderDefault();
    // The icon view keeps its first look, so a new look is a new view.
    AnyView icon = AnyView(IconView { color, type })
                       .id(decl::ViewId(std::string(adding ? "add" : "plain") + (current ? "-current" : "")))
                       .frame(ScenesScroller::tileSize, ScenesScroller::tileSize);

    AnyView count = titleStyle(
        decl::Text(std::to_string(item->count())).foregroundColor(gfx::Color::black()), MyFont::FontSize::tiny)
                        .padding(decl::edgesHorizontal, 10)
                        .padding(decl::edgesVertical, 10);
    AnyView countLayer = decl::VStack(decl::HorizontalAlignment::center, 0,
        { decl::Spacer().frame(std::nullopt, 10), decl::HStack({ count, decl::Spacer() }).frame(std::nullopt, 15),
            decl::Spacer() });
    AnyView title = titleStyle(decl::Text(item->fullFolderTitle()).foregroundColor(gfx::Color::black()),
        MyFont::FontSize::small, gfx::Color::gray(), false, true)
                        .lineLimit(3)
                        .padding(decl::edgesHorizontal, 5);
    AnyView titleLayer
        = decl::VStack(decl::HorizontalAlignment::center, 0, { decl::Spacer().frame(std::nullopt, 10), title });

    std::weak_ptr<GallerySettings> weak = settings;
    auto folder = item;
    return decl::ZStack({ icon, decl::ZStack({ countLayer, titleLayer }) })
        .frame(ScenesScroller::tileSize, ScenesScroller::tileSize)
        .onTapGesture([weak, folder] {
            auto settings = weak.lock();
            // The finger that held a tile down for its settings lifts as a tap too: that lift is the long press's.
            if (!settings || settings->editScene.get())
                return;
            // The waiting shots are moved first, while addToFolder still tells that some are
            // waiting; only then does the panel close and the folder become current.
            if (settings->addToFolder.get())
                settings->moveSelectedTo(folder);
            decl::withAnimation([&] { settings->showFolders = false; });
            if (settings->handler())
                settings->handler()->setAsCurrent(folder);
            // Comes after setAsCurrent, so that the refresh works from the newly chosen folder.
            decl::withAnimation([&] { settings->updateCurrentFolders(); });
        })
        .onLongPressGesture([weak, folder] {
            auto settings = weak.lock();
            if (!settings)
                return;
            // The folder is set along with the flag because the sheet reads it for its heading and
            // its buttons; without one it would show "FOLDER" and disable DELETE and MOVE.
            decl::withAnimation([&] {
                settings->sceneToEdit = folder;
                settings->editScene = true;
            });
        });
}

}
