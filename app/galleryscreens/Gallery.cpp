/*
 * Builds the gallery's screen out of one settings object, a navigation stack and a root view
 * inside that stack. Gallery::body makes the settings and hands them to GalleryRoot, which
 * observes them and puts them into the environment, where GalleryMainGrid finds them. Control runs
 * through the settings: menus and pages change values and flags there, and the root's bindings
 * turn the flags into covers and pushed screens. On appearing, the root reloads the projects
 * before it looks for the shot to open at, since that search runs over the listing.
 */
#include "app/galleryscreens/Gallery.h"

#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryscreens/DetailView.h"
#include "app/galleryscreens/GalleryGridView.h"
#include "app/galleryscreens/GalleryPager.h"
#include "app/galleryscreens/ZoomableImageView.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/galleryviews/GallerySettingsView.h"
#include "app/locationpages/SwiftUIMapView.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/NavigationStack.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>

namespace orv {

namespace {

// The spacers on both axes share the free room equally, which keeps the title in the middle of
// whatever area it is given.
decl::AnyView centredTitle(const std::string& text)
{
    return decl::VStack({ decl::Spacer(),
        decl::HStack({ decl::Spacer(), titleStyle(decl::Text(text), MyFont::FontSize::title, gfx::Color::white()),
            decl::Spacer() }),
        decl::Spacer() });
}

// The pager behind the detail, metadata and location layouts; `page` makes the view of one shot.
// The position is bound to the settings' page, so setting that value from elsewhere, as the jump
// in GalleryRoot does, turns the pager too.
decl::AnyView pager(const std::shared_ptr<GallerySettings>& settings,
    std::function<decl::AnyView(const std::shared_ptr<PhotoMetadata>&)> page)
{
    // A copy of the listing, shared by the count, the ids and the content. Indexes below the count
    // therefore stay valid for this pager even when the settings' listing changes before the next
    // body.
    auto shots = *settings->galleryData;
    std::weak_ptr<GallerySettings> weak = settings;
    GalleryPager view;
    view.count = int(shots.size());
    view.page = decl::bind(settings, &GallerySettings::page);
    // Pages are identified by the shot and not by the index, so a shot that moves within the
    // listing keeps its identity.
    view.pageId = [shots](int index) { return decl::ViewId(shots[size_t(index)]->id()); };
    view.content = [shots, page](int index) { return page(shots[size_t(index)]); };
    view.onPageChange = [weak](int index) {
        auto settings = weak.lock();
        // This reads the live listing and not the copy above, hence the range check: if five shots
        // have become three, a late report of page 4 is ignored and the current shot stays as it
        // was.
        if (settings && index >= 0 && index < int(settings->galleryData->size()))
            settings->currentDetail = (*settings->galleryData)[size_t(index)];
    };
    return view;
}

}

decl::AnyView GalleryMainGrid::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    ORV_ASSERT(settings, "the gallery's layouts need its settings in their environment");
    // The page closures below run after this body has returned, so they capture a copy of the
    // screens and not this view.
    auto screens = this->screens;

    decl::AnyView content;
    // Tested before the layout is chosen, so the pagers are not built with zero pages and an empty
    // folder looks the same in every layout, the map included.
    if (settings->galleryData->empty()) {
        content = centredTitle("EMPTY FOLDER");
    } else {
        switch (*settings->galleryViewOption) {
        case GalleryViewOption::detail:
            content = pager(
                settings, [](const std::shared_ptr<PhotoMetadata>& shot) { return decl::AnyView(DetailView { shot }); })
                          .navigationBarBackButtonHidden(true)
                          .navigationTitle("")
                          .navigationBarHidden(true);
            break;
        // The three grid layouts share one view, which is given no arguments here.
        case GalleryViewOption::grid:
        case GalleryViewOption::medium:
        case GalleryViewOption::all:
            content = GalleryGridView {};
            break;
        case GalleryViewOption::map:
            content = SwiftUIMapView { mapTiles };
            break;
        case GalleryViewOption::metaData: {
            std::weak_ptr<GallerySettings> weak = settings;
            content = pager(settings, [weak, screens](const std::shared_ptr<PhotoMetadata>& shot) -> decl::AnyView {
                auto settings = weak.lock();
                // The title stands in for the page when the settings are gone or no shot is
                // current. Otherwise the page shows the `shot` it was asked for, which during a
                // swipe need not be the current one.
                if (!settings || !*settings->currentDetail)
                    return decl::HStack({ decl::Spacer(),
                        titleStyle(decl::Text("Missing Image"), MyFont::FontSize::title, gfx::Color::white()),
                        decl::Spacer() });
                // The choice between the two pages follows the settings' showImages, not the kind
                // of the shot itself.
                return *settings->showImages ? GalleryScreens::make(screens.metaDataPage, shot)
                                             : GalleryScreens::make(screens.videoMetadataPage, shot);
            });
            break;
        }
        case GalleryViewOption::location:
            content = pager(settings, [screens](const std::shared_ptr<PhotoMetadata>& shot) {
                return GalleryScreens::make(screens.shootLocation, shot);
            });
            break;
        }
    }

    double padding = safePadding();
    // The reader reaches under the side safe areas, so it is told how far they reach: the middle row spans the
    // whole width and keeps its content clear of the leading one; the menus stay inside both.
    return decl::GeometryReader([settings, screens, content, padding](const decl::GeometryProxy& proxy) {
        auto insets = proxy.safeAreaInsets;
        // The order is top, leading, bottom, trailing. With a leading inset of 44 and a padding of
        // 10, for example, the menus start 54 in, while the content of the middle row starts at
        // 44, right after its spacer.
        decl::EdgeInsets menuPadding { 0, insets.leading + padding, 0, insets.trailing + padding };
        return decl::VStack(decl::HorizontalAlignment::center, 0,
            { GalleryScreens::make(screens.topMenu).frame(std::nullopt, galleryTopMenuHeight).padding(menuPadding),
                decl::HStack(decl::VerticalAlignment::center, 0,
                    { decl::Spacer().frame(insets.leading, std::nullopt), content,
                        GalleryScreens::make(screens.rightHandMenu)
                            .environmentObject(settings)
                            .padding(decl::edgesHorizontal, 5) }),
                GalleryScreens::make(screens.bottomMenu)
                    .frame(decl::FrameBounds { .minHeight = galleryTopMenuHeight,
                        .idealHeight = galleryTopMenuHeight,
                        .maxHeight = galleryTopMenuHeight })
                    .padding(menuPadding) });
    }).ignoresSafeArea(decl::edgesHorizontal);
}

namespace {

/// What the root shows inside its navigation stack; the stack itself stays out of the settings' updates, so a screen
/// pushed by a flag joins the stack in an update of its own.
struct GalleryRoot {
    std::shared_ptr<GallerySettings> settings;
    // Weak because the controller holds this screen once openGallery() has pushed it; a strong
    // pointer back would keep both alive.
    std::weak_ptr<ui::NavigationController> navigationController;
    // Holds the capture time until the first appearance has tried the jump, and is empty from then
    // on.
    decl::State<std::optional<double>> jumpTo;
    GalleryScreens screens;
    std::shared_ptr<map::TileCache> mapTiles;

    /// The appearance steps: the navigation controller handed over, its bar hidden, the projects and the listing
    /// reloaded, and the jump to the shot asked for, the first time only.
    void appear() const
    {
        // May be null when the controller is gone. The settings are told even then, so they do not
        // go on with an earlier one.
        auto navigation = navigationController.lock();
        settings->setNavigationController(navigation);
        if (navigation)
            navigation->setNavigationBarHidden(true);
        // Must come before the search below, which would otherwise look through the listing as it
        // was before the reload.
        settings->updateProjectsList();
        auto taken = *jumpTo;
        if (!taken)
            return;
        const auto& shots = *settings->galleryData;
        // The times are compared for exact equality, so `jumpTo` has to be the very value the shot
        // reports. If several shots share it, the first in the listing wins.
        auto found
            = std::find_if(shots.begin(), shots.end(), [&](const auto& shot) { return shot->takenDate() == *taken; });
        if (found != shots.end()) {
            // Layout, page and current shot are set together so that they agree: a match at the
            // third place gives page 2 and makes that same shot current.
            settings->galleryViewOption = GalleryViewOption::detail;
            settings->page = int(found - shots.begin());
            settings->currentDetail = *found;
        }
        // Cleared whether or not the shot was found, so coming back from the settings screen does
        // not pull the user to it again.
        jumpTo.set(std::nullopt);
    }

    decl::AnyView body(decl::Context& context) const
    {
        // Makes this body run again when the settings change; the flags and the layer below are
        // read anew each time.
        context.observe(settings);
        auto settings = this->settings;
        auto screens = this->screens;
        std::vector<decl::AnyView> layers { GalleryMainGrid { screens, mapTiles } };
        // The picture needs the flag, a current shot and an image of it. If one of them is
        // missing, the layer is left out and the layout stays visible.
        if (*settings->showFullScreen && *settings->currentDetail)
            if (auto picture = (*settings->currentDetail)->largestImage())
                layers.push_back(decl::AnyView(
                    ZoomableImageView { *picture, decl::bind(settings, &GallerySettings::showFullScreen) })
                                     .ignoresSafeArea()
                                     .zIndex(1));

        // Each presented screen gets the settings put into its environment here, so a new cover
        // should go through this helper as well.
        auto presented = [settings](decl::AnyView view) { return view.environmentObject(settings); };
        auto self = *this;
        return decl::ZStack(std::move(layers))
            .environmentObject(settings)
            .navigationBarHidden(true)
            .background(decl::ColorView(mainViewBack()).ignoresSafeArea())
            .onAppear([self] { self.appear(); })
            // The settings screen is pushed inside the stack, so the root stays in its window meanwhile; coming
            // back from it counts as appearing again.
            .onChange(*settings->showGallerySettings, std::function<void(const bool&)>([self](const bool& shown) {
                // Raising the flag does nothing here; only its fall runs the appearance steps
                // again.
                if (!shown)
                    self.appear();
            }))
            .fullScreenCover(decl::bind(settings, &GallerySettings::checkLocationAndDate),
                [settings, screens, presented] {
                    return presented(GalleryScreens::make(screens.checkLocationForShotplan, *settings->currentDetail));
                })
            .navigationDestination(decl::bind(settings, &GallerySettings::showGallerySettings),
                [screens, presented] {
                    return presented(
                        screens.gallerySettings ? screens.gallerySettings() : decl::AnyView(GallerySettingsView {}));
                })
            .fullScreenCover(decl::bind(settings, &GallerySettings::showSceneSettings),
                [settings, screens, presented] {
                    // Calling an empty std::function throws, so a missing factory gives an empty
                    // view instead.
                    if (!screens.sceneOptions)
                        return presented(decl::EmptyView());
                    return presented(screens.sceneOptions(*settings->sceneToEdit));
                })
            .fullScreenCover(decl::bind(settings, &GallerySettings::showFolders),
                [screens, presented] { return presented(GalleryScreens::make(screens.folderScroller)); })
            .fullScreenCover(decl::bind(settings, &GallerySettings::trimVideo),
                [screens, presented] { return presented(GalleryScreens::make(screens.trimVideo)); })
            .fullScreenCover(decl::bind(settings, &GallerySettings::exportOptions), [settings, screens, presented] {
                // One flag serves both export sheets; the layout at the time the sheet is built
                // decides which one appears.
                bool one = single(*settings->galleryViewOption);
                return presented(GalleryScreens::make(one ? screens.exportOptions : screens.exportOptionsMultiple));
            });
    }
};

}

decl::AnyView Gallery::body(decl::Context& context) const
{
    // Made once, when first mounted, and not observed here: the root inside the stack observes it.
    auto holder = context.state(std::make_shared<std::shared_ptr<GallerySettings>>());
    // The state keeps an outer pointer whose target is filled in place. A later run of this body
    // finds it filled and skips the factory, so the settings last as long as the mounted view.
    auto& settings = **holder;
    if (!settings)
        settings = this->settings ? this->settings() : GallerySettings::create();
    // `jumpTo` is only the starting value; later runs get the kept state, which the root may have
    // cleared.
    auto jump = context.state(jumpTo);
    return decl::NavigationStack(GalleryRoot { settings, navigationController, jump, screens, mapTiles });
}

std::shared_ptr<decl::HostingController> makeGalleryController(
    const std::shared_ptr<ui::NavigationController>& navigationController, std::optional<double> jumpTo,
    GalleryScreens screens)
{
    // `settings` and `mapTiles` keep their defaults, so the gallery makes its own settings when it
    // is first mounted.
    Gallery gallery;
    gallery.navigationController = navigationController;
    gallery.jumpTo = jumpTo;
    gallery.screens = std::move(screens);
    return decl::HostingController::create(gallery);
}

void openGallery(const std::shared_ptr<ui::NavigationController>& navigationController, std::optional<double> jumpTo,
    GalleryScreens screens)
{
    if (!navigationController)
        return;
    navigationController->pushViewController(
        makeGalleryController(navigationController, jumpTo, std::move(screens)), true);
}

}
