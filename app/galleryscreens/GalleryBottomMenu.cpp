/*
 * Builds the bar along the bottom of the gallery, with buttons that depend on the layout, the
 * current shot and the selection. The body gathers the settings, the menu's own flags and the
 * export functions into a Bars value and hands it to the builder for the current layout. Builders
 * read the settings at once to decide what is shown, while button closures hold them weakly and
 * read them again at the tap. Many buttons only set a flag or value in the settings, which the
 * gallery's root or the next run of the body then turns into a screen or another bar.
 */
#include "app/galleryscreens/GalleryBottomMenu.h"
#include "app/locationpages/MapWithSunPositions.h"

#include "app/galleryscreens/DetailSwitcher.h"
#include "app/galleryscreens/GestureAnimationsSwiftUI.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/MenuIcon.h"
#include "app/shotmetadata/GalleryExportService.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/SegmentedPicker.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/storyboard/PaintingViewController.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/core/Console.h"
#include "platform/ui/NavigationController.h"

#include <fmt/core.h>

namespace orv {

namespace {

using decl::AnyView;
using Size = MyFont::FontSize;
using Shots = GallerySettings::Shots;

/// What every bar works with: the gallery, the menu's own flags and the export service of the environment.
struct Bars {
    // May be null when the struct is filled; the body returns before a builder gets to use it.
    std::shared_ptr<GallerySettings> settings;
    // True until the swipe clip has played. The single-shot bars share this one flag, so playing
    // it in one of them settles it for the others.
    decl::State<bool> swipeVisible;
    // Raised by the delete button and bound to its alert; whichever bar is showing uses the same
    // flag.
    decl::State<bool> deleteConfirmation;
    decl::State<bool> exportConfirmation;
    // This and the two exporters below may be empty functions, so the buttons test them before
    // calling.
    FileSharer share;
    ShotPlanExporter shotPlan;
    VideosExporter videos;

    // For button closures: a strong pointer there would let a button keep the gallery's settings
    // alive.
    std::weak_ptr<GallerySettings> weak() const { return settings; }
};

// An icon without an action. The grid bar shows it, dimmed, in place of a batch button that has
// nowhere to go.
AnyView icon(SimpleButtonType type, gfx::Color color)
{
    return menuIcon(color, type).frame(40, 40);
}

AnyView iconButton(SimpleButtonType type, gfx::Color color, std::function<void()> action)
{
    return menuIconButton(color, type, std::move(action));
}

AnyView styled(const std::string& text, Size size, gfx::Color color = gfx::Color::gray())
{
    return titleStyle(decl::Text(text), size, color);
}

/// Opens the storyboard drawing screen for the shot on show; nothing without a shot or a navigation controller.
void drawOnImage(GallerySettings& settings)
{
    auto shot = *settings.currentDetail;
    auto navigation = settings.navigationController();
    if (shot && navigation)
        navigation->pushViewController(PaintingViewController::create(shot), true);
}

// Flips showFolders, to which the gallery's root binds the cover with the folder panel. It is also
// the one button left for an empty folder, where it leads to another project.
AnyView switchProjectButton(const Bars& bars)
{
    auto weak = bars.weak();
    return DoubleStackedRoundedButton { .text = "Projects", .closure = [weak] {
                                           if (auto s = weak.lock())
                                               decl::withAnimation([&] { s->showFolders = !*s->showFolders; });
                                       } };
}

/// The delete button with its confirmation; `selected` chooses the selection over the shot on show.
AnyView deleteButton(const Bars& bars, bool selected)
{
    // A tap on the button deletes nothing; it only raises this flag, and the alert bound to the
    // same flag offers the actual choices.
    auto confirmation = bars.deleteConfirmation;
    auto weak = bars.weak();
    AnyView button
        = iconButton(SimpleButtonType::deleteButton, warningRed(), [confirmation] { confirmation.set(true); });
    return customAlert(
        button, std::nullopt, confirmation.binding(),
        [] { return titleStyle(decl::Text("ARE YOU SURE?"), Size::title, gfx::Color::gray(), true); },
        [weak, selected] {
            // Archiving and deleting both pass `selected` on: the grid bar builds this button with
            // true, the single-shot bars with false. Cancel has an empty action.
            return AnyView(decl::Group({
                decl::Button(styled("Archive Image", Size::regular, galleryAppColor()),
                    [weak, selected] {
                        if (auto s = weak.lock())
                            s->archiveCurrentMedia(selected);
                    }),
                decl::Button(styled("Permantly Delete", Size::regular, galleryAppColor()),
                    [weak, selected] {
                        if (auto s = weak.lock())
                            s->deleteCurrentMedia(selected);
                    }),
                decl::Button(styled("CANCEL", Size::regular, gfx::Color::white()), decl::ButtonRole::cancel, [] {}),
            }));
        });
}

/// The export button of the single-shot bars: the export sheet for a still, the movie file itself for a movie.
AnyView shotExportButton(const Bars& bars, const std::shared_ptr<PhotoMetadata>& shot)
{
    auto weak = bars.weak();
    auto share = bars.share;
    // The shot is captured when the bar is built, so the movie shared is the one the bar was made
    // for, even if the current shot changes before the tap.
    return iconButton(SimpleButtonType::exportImageButton, appColor(), [weak, share, shot] {
        auto s = weak.lock();
        if (!s)
            return;
        // A movie goes straight to the sharer and opens no sheet; without a sharer the tap does
        // nothing.
        if (shot->recordMovies()) {
            if (share)
                share({ shot->moviePath() });
        } else {
            // The gallery's root presents the sheet for this flag and picks the single or the
            // multiple version by the layout.
            s->exportOptions = true;
        }
    });
}

/// The swipe help clip of the single-shot bars while it has not played yet; once played it stays away in all three.
void addSwipeClip(std::vector<AnyView>& row, const Bars& bars)
{
    // The clip gets a binding to the same flag, so it can lower it itself; the next bar built then
    // leaves the clip out.
    if (!*bars.swipeVisible)
        return;
    row.push_back(AnyView(GestureAnimationsSwiftUI { .gestureType = GestureAnimationsSwiftUI::GestureType::swipe,
                              .visible = bars.swipeVisible.binding() })
                      .frame(40, 40)
                      .cornerRadius(20)
                      .padding(2));
}

// The projects button with the layout switcher of the current shot. The switcher is bound to
// galleryViewOption, so a choice made there changes the layout above and, through the body's
// switch, this bar as well. Without a current shot only the projects button remains.
AnyView mainDetailButtons(const Bars& bars)
{
    std::vector<AnyView> group { switchProjectButton(bars) };
    if (auto shot = *bars.settings->currentDetail) {
        auto layout = decl::bind(bars.settings, &GallerySettings::galleryViewOption);
        // Movies and stills have different switchers, each with its own fixed width, 90 against
        // 150.
        if (shot->recordMovies())
            group.push_back(AnyView(DetailSwitcherVideo { layout }).frame(90, 40));
        else
            group.push_back(AnyView(DetailSwitcher { layout }).frame(150, 40));
    }
    return decl::HStack(decl::VerticalAlignment::center, 10, std::move(group));
}

// Two texts with no spacing between them, so that they read as one line; the separator belongs to
// the first.
AnyView readout(const PhotoMetadata& shot)
{
    return decl::HStack(decl::VerticalAlignment::center, 0,
        { styled(shot.lensMM() + " : ", Size::title, gfx::Color::white()),
            styled(roundToDegrees(shot.angleOfView(), 0), Size::title) });
}

// The picker is bound to sateliteMap, while the button in the location bar flips `satellite`. They
// are two separate members of the settings, so take care to use the right one.
AnyView mapBar(const Bars& bars)
{
    return decl::HStack({ switchProjectButton(bars),
        AnyView(SegmentedPicker { .items = { "SATTELLITE", "ROADS" },
                    .selection = decl::bind(bars.settings, &GallerySettings::sateliteMap) })
            .frame(220, std::nullopt),
        decl::Spacer(),
        styled("Pinch & drag to reposition map\nTap nmbered circles to view all images at that cluster", Size::small)
            .lineLimit(std::nullopt)
            .frame(decl::FrameBounds { .minWidth = 200 }) });
}

AnyView locationBar(const Bars& bars)
{
    auto weak = bars.weak();
    auto shot = *bars.settings->currentDetail;
    // The button names the view a tap leads to, not the one on show: while `satellite` is true it
    // reads "Map View".
    std::vector<AnyView> row { mainDetailButtons(bars),
        RoundedButton { .text = *bars.settings->satellite ? "Map View" : "Satelite View",
            .closure =
                [weak] {
                    if (auto s = weak.lock())
                        s->satellite = !*s->satellite;
                } },
        decl::Spacer(),
        styled("Confirm Shoot location & date \nbefore exporting shot plan", Size::small)
            .lineLimit(2)
            .frame(decl::FrameBounds { .minWidth = 200 }) };
    addSwipeClip(row, bars);
    // The export button exists only when there was a current shot as the bar was built.
    if (shot) {
        auto exporter = bars.shotPlan;
        row.push_back(iconButton(SimpleButtonType::exportImageButton, appColor(), [weak, exporter] {
            auto s = weak.lock();
            if (!s)
                return;
            // One shot plan at a time: a second tap while one is on its way writes no second file. The export
            // ends the busy state however it ends.
            if (*s->showSpinner)
                return;
            // Tested before the spinner is raised: without an exporter no export would run to end
            // the busy state, and every later tap would be turned away by the check above.
            if (!exporter) {
                pf::console("No export service for the shot plan");
                return;
            }
            // Raised before the wait and not after it, so a second tap during the delay already
            // finds it set.
            s->showSpinner = true;
            // discard: false only while no map is shown; a map image not written is told by the gallery
            (void)saveCurrentMapImage(*s);
            // The export is of the shot that is current when it runs.
            delay(GalleryBottomMenu::shotPlanDelaySeconds, [weak, exporter] {
                // If the settings are gone by the end of the wait, the export is skipped.
                if (auto s = weak.lock())
                    exporter();
            });
        }));
    }
    row.push_back(deleteButton(bars, false));
    return decl::ZStack({ decl::HStack(std::move(row)) });
}

// Without a current shot the row is just a spacer and perhaps the swipe clip. Trimming and the
// pre-roll are offered for movies only.
AnyView informationBar(const Bars& bars)
{
    auto weak = bars.weak();
    auto shot = *bars.settings->currentDetail;
    std::vector<AnyView> row;
    if (shot) {
        row.push_back(mainDetailButtons(bars));
        if (shot->recordMovies()) {
            // Trimming only raises a flag, for which the gallery's root presents the trim screen;
            // the pre-roll button calls the settings directly.
            row.push_back(RoundedButton { .text = "TRIM VIDEO", .closure = [weak] {
                                             if (auto s = weak.lock())
                                                 s->trimVideo = true;
                                         } });
            row.push_back(RoundedButton { .text = "ADD PRE-ROLL", .closure = [weak] {
                                             if (auto s = weak.lock())
                                                 s->addBumperToVideo();
                                         } });
        }
    }
    row.push_back(decl::Spacer());
    addSwipeClip(row, bars);
    if (shot) {
        row.push_back(shotExportButton(bars, shot));
        row.push_back(deleteButton(bars, false));
    }
    return decl::ZStack({ decl::HStack(std::move(row)) });
}

AnyView detailBar(const Bars& bars)
{
    auto weak = bars.weak();
    auto& settings = *bars.settings;
    auto shot = *settings.currentDetail;
    // Decides where the lens readout goes: in the row after the buttons on small phones, in a
    // layer of its own on larger ones.
    bool small = isIphone6OrSmaller();
    std::vector<AnyView> row;
    if (!settings.galleryData->empty()) {
        row.push_back(mainDetailButtons(bars));
        // Drawing is offered only while the gallery shows images. The shot is looked up at the
        // tap, so the drawing screen opens for the one current then.
        if (*settings.showImages)
            row.push_back(iconButton(SimpleButtonType::pen, appColor(), [weak] {
                if (auto s = weak.lock())
                    drawOnImage(*s);
            }));
        if (small && shot)
            row.push_back(readout(*shot));
    }
    row.push_back(decl::Spacer());
    // The unlimited maximum width lets the label take the free room and, with trailing alignment,
    // sit against the buttons on the right.
    row.push_back(styled(settings.labelTitle(), Size::small)
                      .frame(decl::FrameBounds { .maxWidth = decl::infinity, .maxHeight = decl::infinity },
                          decl::Alignment::trailing));
    addSwipeClip(row, bars);
    if (shot) {
        row.push_back(shotExportButton(bars, shot));
        row.push_back(deleteButton(bars, false));
    }
    std::vector<AnyView> layers;
    // In its own layer the readout is centred on the whole bar, however wide the buttons on either
    // side are. It is added first and so lies beneath the row.
    if (!small && shot)
        layers.push_back(readout(*shot));
    layers.push_back(decl::HStack(std::move(row)));
    return decl::ZStack(std::move(layers));
}

AnyView gridBar(const Bars& bars)
{
    auto weak = bars.weak();
    auto& settings = *bars.settings;
    // The selection count steers the whole bar: Move, export and delete are live only above zero,
    // None and the label appear only then, and the batch buttons only at zero.
    auto selectedCount = settings.selectedItems->size();
    bool any = selectedCount > 0;
    std::vector<AnyView> row { switchProjectButton(bars) };
    if (!settings.galleryData->empty()) {
        row.push_back(SelectableRoundedButton { "Select",
            [weak] {
                if (auto s = weak.lock())
                    decl::withAnimation([&] { s->selectable = !*s->selectable; });
            },
            decl::bind(bars.settings, &GallerySettings::selectable) });
        row.push_back(RoundedButton { .text = "All", .closure = [weak] {
                                         if (auto s = weak.lock()) {
                                             // All also works outside the select mode, because it
                                             // switches that mode on before it fills the
                                             // selection.
                                             s->selectable = true;
                                             s->selectAll();
                                         }
                                     } });
        row.push_back(AnyView(RoundedButton { .text = "Move",
                                  .closure =
                                      [weak] {
                                          if (auto s = weak.lock()) {
                                              // Set before the folder panel opens, so the panel
                                              // already finds the shots waiting to be moved. The
                                              // Projects button opens the same panel without
                                              // setting this.
                                              s->addToFolder = true;
                                              decl::withAnimation([&] { s->showFolders = !*s->showFolders; });
                                          }
                                      } })
                          .opacity(any ? 1.0 : 0.2)
                          .disabled(!any));
        if (any)
            row.push_back(RoundedButton { .text = "None", .closure = [weak] {
                                             if (auto s = weak.lock())
                                                 s->deselectAll();
                                         } });
    }
    if (any)
        row.push_back(styled(settings.labelTitle(), Size::small)
                          .multilineTextAlignment(gfx::TextAlignment::right)
                          .frame(decl::FrameBounds { .minWidth = 100 }));
    row.push_back(decl::Spacer());
    // Counted from zero, while the text adds one. With 3 batches, batch 0 reads "1 of 3" with the
    // minus dimmed, and batch 2 reads "3 of 3" with the plus dimmed, as 2 is not below 3 - 1.
    int batch = *settings.currentBatch;
    int batches = *settings.totalNumberBatches;
    // The batch controls are hidden for a single batch, and also while something is selected, so
    // the batch cannot be changed from this bar under a selection.
    if (batches > 1 && !any) {
        // Takes the batch number at the tap, stores the new one and only then calls for the
        // update, which would otherwise run with the old number. It checks no range itself: the
        // buttons that call it are built only where a step stays inside.
        auto step = [weak](int by) {
            if (auto s = weak.lock()) {
                s->currentBatch = *s->currentBatch + by;
                s->updateCurrentBatch();
            }
        };
        row.push_back(batch <= 0 ? icon(SimpleButtonType::minusButton, appColor()).opacity(0.3)
                                 : iconButton(SimpleButtonType::minusButton, appColor(), [step] { step(-1); }));
        row.push_back(styled(fmt::format("{} of {}", batch + 1, batches), Size::small));
        row.push_back(batch < batches - 1 ? iconButton(SimpleButtonType::plusButton, appColor(), [step] { step(1); })
                                          : icon(SimpleButtonType::plusButton, appColor()).opacity(0.3));
    }
    auto videos = bars.videos;
    AnyView exportButton = iconButton(SimpleButtonType::exportImageButton, appColor(), [weak, videos] {
        auto s = weak.lock();
        // The selection is tested again at the tap, since it may have been emptied after the bar
        // was built.
        if (!s || s->selectedItems->empty())
            return;
        // Images are handed over as the current selection; the video exporter takes no arguments
        // and, when there is none, nothing happens.
        if (*s->showImages)
            s->setImagesForExport(*s->selectedItems);
        else if (videos)
            videos();
    });
    // Both buttons stay in place at zero selected, dimmed and disabled together, so the right end
    // of the bar does not shift as the selection comes and goes.
    row.push_back(decl::HStack({ exportButton, deleteButton(bars, true) }).opacity(any ? 1.0 : 0.2).disabled(!any));
    return decl::HStack(std::move(row));
}

}

// Only 0 and 1 have a view type; other numbers, such as -1 or 2, give nullopt, which the caller
// has to handle.
std::optional<GalleryBottomMenu::ViewType> GalleryBottomMenu::viewTypeFromRawValue(int raw)
{
    if (raw == 0)
        return ViewType::metaData;
    if (raw == 1)
        return ViewType::location;
    return std::nullopt;
}

std::string GalleryBottomMenu::title(ViewType type)
{
    return type == ViewType::metaData ? "SHOT INFORMATION" : "SHOOT LOCATION";
}

AnyView GalleryBottomMenu::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    (void)context.state(viewType); // discard: declares the state the view keeps; its handle is not used here
    // The states are asked for ahead of the early returns below, so every run of the body declares
    // the same ones, with or without settings.
    Bars bars { settings, context.state(swipeVisible), context.state(deleteConfirmation),
        context.state(exportConfirmation), fileSharer(context.environment()), shotPlanExporter(context.environment()),
        selectedVideosExporter(context.environment()) };
    if (!settings)
        return AnyView();
    // Tested before the layout, so an empty folder has the same bar everywhere and the builders
    // below start with at least one shot in the listing.
    if (settings->galleryData->empty())
        return decl::HStack({ switchProjectButton(bars), decl::Spacer() });
    switch (*settings->galleryViewOption) {
    case GalleryViewOption::detail:
        return detailBar(bars);
    case GalleryViewOption::map:
        return mapBar(bars);
    case GalleryViewOption::metaData:
        return informationBar(bars);
    case GalleryViewOption::location:
        return locationBar(bars);
    case GalleryViewOption::grid:
    case GalleryViewOption::medium:
    case GalleryViewOption::all:
        return gridBar(bars);
    }
    // Reached only for a value outside the cases above, which then gets the grid bar.
    return gridBar(bars);
}

}
