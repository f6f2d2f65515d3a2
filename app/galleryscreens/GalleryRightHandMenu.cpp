/*
 * Draws the gallery's right-hand column and turns its taps into changes of the shared
 * `GallerySettings`. Both views read the settings from the environment to choose which icons are
 * lit, and their button actions reach them again through weak pointers, so a tap after the
 * settings are gone does nothing. The menu places the layout button for the single-shot and grid
 * layouts, then wraps the whole column in the sort alert, whose open flag the sort button flips.
 */
#include "app/galleryscreens/GalleryRightHandMenu.h"

#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/MenuIcon.h"

#include "app/gallerydata/GalleryDataType.h"
#include "app/galleryviews/GallerySettings.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/core/Console.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace orv {

namespace {

using decl::AnyView;

AnyView iconIn(gfx::Color color, SimpleButtonType type)
{
    return menuIcon(color, type).frame(30, 30);
}

AnyView menuButton(gfx::Color color, SimpleButtonType type, std::function<void()> action)
{
    return menuIconButton(color, type, std::move(action), 30);
}

/// A length as the console shows it: with one decimal when whole ("820.0").
std::string screenLengthText(double length)
{
    // For example, 820 gives "820.0", while 667.5 takes the second form and gives "667.5".
    return length == std::floor(length) ? fmt::format("{:.1f}", length) : fmt::format("{}", length);
}

/// The orders the sort alert offers, in its order.
const GalleryDataType sortOrders[]
    = { GalleryDataType::sort, GalleryDataType::date, GalleryDataType::dateOrderDescending };

}

AnyView CustomGalleryViewButton::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto layout = context.state(type).get();
    // The count is a divisor further down, so it must not reach zero.
    int number = std::max(1, context.state(gridNumber).get());
    auto drawn = context.state(icon).get();
    if (!settings)
        return AnyView();
    auto current = *settings->galleryViewOption;

    AnyView area;
    if (number == 1) {
        // Lit for whichever layouts `single()` accepts, not just for the button's own `type`, so
        // it stays lit when the gallery moves between single-shot layouts.
        area = iconIn(single(current) ? hilightBlue() : appColor(), drawn);
    } else {
        // The copies are lit by the grid layout alone, whatever `type` the button sets.
        gfx::Color color = current == GalleryViewOption::grid ? hilightBlue() : appColor();
        // n rows of n square copies sharing the 30-point area, `spacing` apart.
        double side = (30 - spacing * (number - 1)) / number;
        // With 3 copies a side and a spacing of 0, each copy is 10 points wide and nine of them
        // fill the 30 points.
        std::vector<AnyView> rows;
        for (int row = 0; row < number; ++row) {
            std::vector<AnyView> cells;
            // The ids count on across the rows so that none repeats: with 3 a side, row 1 and
            // column 2 give 1 * 3 + 2 + 1 = 6.
            for (int column = 0; column < number; ++column)
                cells.push_back(menuIcon(color, drawn).frame(side, side).id(row * number + column + 1));
            rows.push_back(decl::HStack(decl::VerticalAlignment::center, spacing, std::move(cells)));
        }
        area = decl::VStack(decl::HorizontalAlignment::center, spacing, std::move(rows)).frame(30, 30);
    }
    std::weak_ptr<GallerySettings> weak = settings;
    // The 40-point frame goes inside the button's label, which gives the 30-point drawing a margin
    // of 5 points on each side.
    return decl::Button(area.frame(40, 40), [weak, layout] {
        if (auto s = weak.lock())
            decl::withAnimation([&] { s->galleryViewOption = layout; });
    });
}

AnyView GalleryRightHandMenu::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto presenting = context.state(presentingAlert);
    if (!settings)
        return AnyView();
    std::weak_ptr<GallerySettings> weak = settings;
    bool photos = *settings->showImages;
    auto current = *settings->galleryViewOption;

    std::vector<AnyView> column { decl::Spacer().frame(std::nullopt, 2) };
    // The photo and video pairs are separate branches, so a change of mode makes fresh buttons with the other icon.
    if (photos) {
        // The button keeps its first icon as state, so its id must differ from that of the video
        // button; with a shared id the old icon could stay.
        column.push_back(
            AnyView(CustomGalleryViewButton { GalleryViewOption::detail, 1, SimpleButtonType::galleryButton })
                .padding(5)
                .id(std::string("photo single")));
        column.push_back(
            AnyView(CustomGalleryViewButton { GalleryViewOption::grid, 3, SimpleButtonType::galleryButton })
                .id(std::string("photo grid")));
        // A plain menu button, because it is lit for the map layout alone and draws a single icon.
        // It is offered for stills only.
        column.push_back(menuButton(
            current == GalleryViewOption::map ? hilightBlue() : appColor(), SimpleButtonType::mapView, [weak] {
                if (auto s = weak.lock())
                    decl::withAnimation([&] { s->galleryViewOption = GalleryViewOption::map; });
            }));
    } else {
        column.push_back(AnyView(CustomGalleryViewButton { GalleryViewOption::detail, 1, SimpleButtonType::filmStrip })
                             .id(std::string("video single")));
        column.push_back(AnyView(CustomGalleryViewButton { GalleryViewOption::grid, 3, SimpleButtonType::filmStrip })
                             .id(std::string("video grid")));
    }
    // The column count matters only to the grid, so its two buttons come and go with that layout.
    if (current == GalleryViewOption::grid) {
        column.push_back(decl::Divider().frame(50, std::nullopt).padding(decl::edgesHorizontal, 0));
        // Fewer columns make larger cells. The floor of 2 also catches odd counts: 5 goes to 3,
        // then to 2 instead of 1.
        column.push_back(menuButton(appColor(), SimpleButtonType::ZoomIn, [weak] {
            if (auto s = weak.lock())
                decl::withAnimation([&] { s->numberColumns = std::max(*s->numberColumns - 2, 2); });
        }));
        // The ceiling of 8 works the same way at the other end: 7 goes to 8, not 9.
        column.push_back(menuButton(appColor(), SimpleButtonType::zoomOut, [weak] {
            if (auto s = weak.lock())
                decl::withAnimation([&] { s->numberColumns = std::min(*s->numberColumns + 2, 8); });
        }));
    }
    column.push_back(decl::Spacer().frame(std::nullopt, 2));

    // The outline is drawn over the buttons, so it must take no touches or it could keep taps from
    // them. Clipping comes after the background and the outline, which cuts both to the capsule.
    // On the small phones picked out by `isIphone6OrSmaller()` the spacing drops to 0 to save
    // height.
    AnyView buttons
        = decl::VStack(decl::HorizontalAlignment::center, isIphone6OrSmaller() ? 0 : 5, std::move(column))
              .background(gfx::Color::black().withAlpha(0.1))
              .overlay(decl::Capsule().stroke(gfx::Color::white().withAlpha(0.2), 1).allowsHitTesting(false))
              .clipShape(decl::Capsule())
              .frame(rightHand() - 10, std::nullopt)
              .padding(decl::edgeTop, 5);

    AnyView sortButton = menuButton(appColor(), SimpleButtonType::sort, [presenting] { presenting.set(!*presenting); });
    // The spacer pushes the sort button to the bottom, apart from the capsule. Appearing also
    // writes the screen's shortest length to the console, which has no effect on the layout.
    AnyView menu
        = decl::VStack(decl::HorizontalAlignment::center, 0, { buttons, decl::Spacer(), sortButton }).onAppear([] {
              pf::console(screenLengthText(shortestLengthOfScreen()));
          });

    // The alert gets the open flag as a binding, so it works on the same flag that the sort button
    // flips.
    return customAlert(
        menu, std::nullopt, presenting.binding(),
        [] { return titleStyle(decl::Text("SORT ORDER"), MyFont::FontSize::title, gfx::Color::gray(), true); },
        [weak] {
            // The settings are looked up when the alert's content is built, so the lit row shows
            // the order in force then. If they are gone the rows still appear, with none lit.
            auto s = weak.lock();
            std::vector<AnyView> rows;
            for (auto order : sortOrders) {
                // Compares with `listingOrder()`, the order within the current listing, which is
                // what `sortListing` changes when a row is tapped.
                bool lit = s && s->listingOrder() == order;
                rows.push_back(
                    // The row keeps its one line: the alert's button centres it between spacers that would
                    // otherwise share the width with it.
                    decl::Button(decl::HStack({ iconIn(lit ? hilightBlue() : appColor(), SimpleButtonType::sort),
                                                  titleStyle(decl::Text(title(order)), MyFont::FontSize::regular,
                                                      lit ? galleryHilightBlue() : galleryAppColor()) })
                                     .fixedSize(decl::axisHorizontal),
                        [weak, order] {
                            // A sort keeps the listing it sorts.
                            if (auto settings = weak.lock())
                                settings->sortListing(order);
                        }));
            }
            return AnyView(decl::Group(rows));
        });
}

}
