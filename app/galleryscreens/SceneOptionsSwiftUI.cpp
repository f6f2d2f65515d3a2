// The scene details editor and its help card.

#include "app/galleryscreens/SceneOptionsSwiftUI.h"
#include "app/galleryscreens/SceneMetadataHelp.h"

#include "app/galleryscreens/SegmentView.h"
#include "app/galleryscreens/TextInputSegment.h"
#include "app/galleryviews/BrowserLook.h"

#include "app/controls/IconView.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/StringHelpers.h"
#include "app/foundation/StringLayout.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/VerticalRotationModifier.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

using decl::AnyView;

AnyView barButton(SimpleButtonType type, std::function<void()> action)
{
    return decl::Button(AnyView(IconView { appColor(), type }).frame(30, 30), std::move(action))
        .frame(galleryTopMenuHeight, galleryTopMenuHeight);
}

// Keeps the order of the cases. That order carries meaning: the pick handlers read the segment's
// number as a raw value, and the selection is passed in as the enum's integer, so the lists must
// run in raw-value order for a title to match what is stored.
template <class E> std::vector<std::string> names(const std::vector<E>& cases)
{
    std::vector<std::string> titles;
    for (E value : cases)
        titles.push_back(SceneFolder::name(value));
    return titles;
}

// The floating card at the bottom of the screen over a faint dimming; a tap anywhere or a drag of the card closes it.
AnyView helpOverlay(const decl::State<bool>& showHelp)
{
    // One closure serves the tap on the dimming, the tap on the card and the end of a drag. The
    // drag's value is ignored, so its direction and length make no difference.
    auto close = [showHelp] { decl::withAnimation(decl::Animation::easeOut(0.3), [&] { showHelp.set(false); }); };
    AnyView dim
        = AnyView(decl::Rectangle().fill(gfx::Color::black().withAlpha(0.1))).ignoresSafeArea().onTapGesture(close);
    AnyView card = AnyView(SceneMetadataHelp {})
                       .padding(decl::edgesHorizontal, 10)
                       .onTapGesture(close)
                       .gesture(decl::DragGesture { .onEnded = [close](const decl::DragGestureValue&) { close(); } });
    return decl::ZStack(decl::Alignment::bottom, { dim, card });
}

}

// The binding keeps no copy of the text: each read calls get and each write calls set. Deleting
// the last letter of "Chase" therefore stores none rather than an empty string, so a cleared field
// looks the same as one never filled in. Nothing is trimmed, and a single space is stored as text.
decl::Binding<std::string> SceneOptionsSwiftUI::optionalText(
    std::function<std::optional<std::string>()> get, std::function<void(std::optional<std::string>)> set)
{
    return decl::Binding<std::string>([get] { return get().value_or(std::string()); },
        [set](std::string value) {
            if (value.empty())
                set(std::nullopt);
            else
                set(std::move(value));
        });
}

AnyView SceneOptionsSwiftUI::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    auto help = context.state(showHelp);
    // The shared pointer is copied into the bindings and pick handlers below, so the scene lives
    // as long as they do. Without a scene there is nothing to edit and the view is empty.
    auto scene = *context.state(meta);
    if (!scene)
        return AnyView();
    // The settings are needed only by the close button. Locking there, instead of checking here,
    // lets the fields be drawn and edited even when the environment holds no settings; the button
    // then does nothing.
    std::weak_ptr<GallerySettings> weak = settings;

    AnyView heading = decl::HStack(decl::VerticalAlignment::center, 0,
        { titleStyle(decl::Text(uppercased("Scene Description For  ")), MyFont::FontSize::title, gfx::Color::gray(),
              false, true)
                .fixedSize(),
            titleStyle(decl::Text(scene->fullFolderTitle()), MyFont::FontSize::title, gfx::Color::white(), false, true)
                .fixedSize() });
    // The leading spacer pushes both buttons to the right edge.
    AnyView buttons = decl::HStack({ decl::Spacer(),
        barButton(SimpleButtonType::helpButton, [help] { decl::withAnimation([&] { help.set(true); }); }),
        barButton(SimpleButtonType::cross, [weak] {
            if (auto settings = weak.lock())
                decl::withAnimation([&] { settings->showSceneSettings = false; });
        }) });
    // The layers are stacked rather than set in a row, so the heading is centred on the full width
    // of the bar and not on the space left beside the buttons. Only the colour ignores the
    // horizontal safe area; the text and buttons stay inside it.
    AnyView bar = decl::ZStack({ AnyView(decl::Rectangle().fill(topBarColor()))
                                       .frame(std::nullopt, galleryTopMenuHeight)
                                       .ignoresSafeArea(decl::edgesHorizontal),
                                   heading, buttons })
                      .frame(std::nullopt, galleryTopMenuHeight);

    auto title = optionalText([scene] { return scene->sceneDescription(); },
        [scene](std::optional<std::string> value) { scene->setSceneDescription(std::move(value)); });
    auto location = optionalText([scene] { return scene->location(); },
        [scene](std::optional<std::string> value) { scene->setLocation(std::move(value)); });
    // A number that matches no time of day gives none, and then the scene is neither changed nor
    // saved. The handler for interior or exterior works the same way.
    auto pickTime = [scene](int index) {
        if (auto value = SceneFolder::timeOfDayFromRawValue(index)) {
            scene->setTod(*value);
            (void)orv::save(*scene); // discard: a failed save is told to the user by its store
        }
    };
    auto pickSide = [scene](int index) {
        if (auto value = SceneFolder::interiorExteriorFromRawValue(index)) {
            scene->setIntExt(*value);
            (void)orv::save(*scene); // discard: a failed save is told to the user by its store
        }
    };

    // The labels' column is wide enough for the longest, "SCENE INT / EXT", in the title face.
    constexpr double labels = 200;
    // All four rows get the same label width, which keeps their fields aligned in one column. The
    // final spacer holds the rows at the top.
    AnyView editor = decl::VStack(decl::HorizontalAlignment::center, 0,
        { bar, TextInputSegment { title, "SCENE TITLE", labels },
            TextInputSegment { location, "SCENE LOCATION", labels },
            SegmentView { .todIndex = static_cast<int>(scene->tod()),
                .leftWidth = labels,
                .title = "SCENE TIME",
                .titles = names(SceneFolder::allTimesOfDay()),
                .completion = pickTime },
            SegmentView { .todIndex = static_cast<int>(scene->intExt()),
                .leftWidth = labels,
                .title = "SCENE INT / EXT",
                .titles = names(SceneFolder::allInteriorExterior()),
                .completion = pickSide,
                .maxWidth = 200 },
            decl::Spacer() })
                         .background(AnyView(decl::Rectangle().fill(mainViewBack())).ignoresSafeArea());
    // The editor is drawn in both cases; with help on, it becomes the lowest layer, so the card
    // covers it without closing it.
    if (!*help)
        return editor;
    return decl::ZStack({ editor, helpOverlay(help) });
}

AnyView SceneMetadataHelp::body(decl::Context&) const
{
    auto heading = [](const std::string& text) {
        return decl::HStack(
            { titleStyle(decl::Text(uppercased(text)), MyFont::FontSize::regular, gfx::Color::black(), true),
                decl::Spacer() });
    };
    const std::string q = "\"";
    std::string example = "A description like " + q + "Opening Title Sequence" + q + " or " + q + "Flashback Montage"
        + q + " from the script. Can also be used as a nickname for a specific Scene ie " + q + "Chase Sequence 2" + q;
    // The three phrases must match the wording inside the quotation marks of the example above,
    // since they are looked up in it. When one is reworded, change it in both places.
    gfx::AttributedString styled
        = hilightWords(example, { "Opening Title Sequence", "Flashback Montage", "Chase Sequence 2" },
            uiFont(shell::defaultFont(14)), uiFont(shell::courier(14)), std::nullopt, gfx::Color::white());
    // Fixing only the vertical size lets the paragraphs wrap to the card's width yet take their
    // full height, so they are not cut short when space is tight.
    AnyView column = decl::VStack(decl::HorizontalAlignment::leading, std::nullopt,
        { heading("Scene Title"),
            decl::Text(styled).multilineTextAlignment(gfx::TextAlignment::left).fixedSize(decl::axisVertical),
            decl::Spacer().frame(std::nullopt, 20), heading("SCENE LOCTION, TIME, INT / EXT"),
            titleStyle(decl::Text("The Scene Description or Slug Line is often specified in the "
                                  "script. It contains the Scene Location, whether Interior or "
                                  "Exterior and the Scene Time of Day.\nThis is distinct from the "
                                  "shooting location and shoot date/time."),
                MyFont::FontSize::regular, gfx::Color::white())
                .multilineTextAlignment(gfx::TextAlignment::left)
                .fixedSize(decl::axisVertical) })
                         .padding(20);
    // These insets add to the column's own padding of 20: 57 points above the text, 44 at each
    // side and 60 below. The background is applied after the padding, so the blue covers it too.
    AnyView card = decl::ZStack({ column })
                       .padding(decl::EdgeInsets { 37, 24, 40, 24 })
                       .background(AnyView(decl::RoundedRectangle(20).fill(helpBlue())));
    return shadowedStyle(card);
}

}
