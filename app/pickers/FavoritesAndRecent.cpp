/*
 * Builds the screen of saved set-ups over one SavedSetups list held as the screen's state object,
 * and wraps it in a controller for full-screen presenting. Choosing, sharing and pinning call the
 * list straight from the row. Deleting and retitling take two steps: the tap stores the row in
 * state and raises a flag, and the alert or the rename card later reads that stored row and calls
 * the list. The segmented picker at the top tells the list which of its two sets to hand out as
 * items.
 */
#include "app/pickers/FavoritesAndRecent.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/controls/IconView.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/SegmentedPicker.h"
#include "app/controls/TextFieldClearButton.h"
#include "app/pickers/PickerLook.h"
#include "app/ui/CloseCross.h"
#include "app/ui/MainBarViewWithTopMenuBar.h"
#include "app/ui/ShareReport.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Controls.h"
#include "platform/decl/Focus.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/ViewController.h"

namespace orv {

namespace {

/// Offers the set-up file from the top-most screen; nothing when there is no screen.
void shareSheet(const std::filesystem::path& file)
{
    // Looked up at the moment of the tap, since the sheet must be presented by whatever controller
    // is then in front.
    auto top = getTopMostViewController();
    if (!top)
        return;
    auto sheet = ui::ShareSheet::create({ file });
    // The handler is attached before the sheet is presented, so no outcome can arrive without one.
    sheet->completion = [](const ui::ShareResult& result) { tellShareOutcome(result); };
    top->present(sheet, true);
}

// The 40 by 40 frame sits inside the button, as part of its label, so the row's icon buttons share
// one size whatever the glyph.
decl::AnyView iconButton(SimpleButtonType type, gfx::Color color, std::function<void()> tap)
{
    return decl::Button(decl::AnyView(IconView { color, type }).frame(40, 40), std::move(tap));
}

}

decl::AnyView FavoritesAndRecent::body(decl::Context& context) const
{
    using namespace decl;
    // A copy of the factory, so the closure below owns its function and does not point into this
    // view value, which may be gone when the closure runs.
    auto make = setups;
    // An empty `setups` falls back to a list over the program's set-up in use. updateData() runs
    // before the list is handed over, so the first pass already has its items to draw.
    auto list = context.stateObject<SavedSetups>([make] {
        auto made = make ? make() : SavedSetups::create();
        made->updateData();
        return made;
    });
    // Index into the picker's two titles: 0 is "FAVORITES", 1 is "RECENT SETUPS". The picker's
    // callback compares it with 0, so the order of the titles must stay in step with that test.
    auto whichPicker = context.state(0);
    auto confirmDelete = context.state(false);
    // The row waiting for the user's answer. Held as a shared pointer, so it stays valid while the
    // alert is up even if the list changes meanwhile.
    auto cameraToDelete = context.state(std::shared_ptr<CameraPackage>());
    auto renaming = context.state(std::shared_ptr<CameraPackage>());
    auto editTitle = context.state(false);
    auto newTitle = context.state(std::string());
    // Vertical shift of the rename card. At -200 the 100-point card with its 5-point top gap ends
    // at 5 + 100 - 200 = -95, fully above the top edge. It goes back to -200 when the card
    // disappears, so the next opening slides in again.
    auto offset = context.state(-200.0);
    decl::FocusState focussed = context.focusState();
    auto regular = MyFont::FontSize::regular;

    // Stacked in depth so that the picker is centred on the full width and not pushed aside by the
    // close cross. The border drawn over the picker refuses hits, otherwise it could take the taps
    // meant for the segments.
    auto header = ZStack({
        AnyView(SegmentedPicker { galleryAppColor(), { "FAVORITES", "RECENT SETUPS" }, whichPicker.binding(),
                    std::nullopt, false, [list, whichPicker] { list->showFavorites(whichPicker.get() == 0); } })
            .frame(400, std::nullopt)
            .overlay(RoundedRectangle(galleryTopMenuHeight / 2)
                         .stroke(gfx::Color::gray().withAlpha(0.2), 1)
                         .allowsHitTesting(false)),
        HStack({ Spacer(), AnyView(CloseCross { list->services().close }).padding(edgeLeading, 20) }),
    });

    std::vector<AnyView> rows;
    for (const auto& row : list->items()) {
        std::vector<AnyView> items {
            titleStyle(Text(row->theTitle()), regular, list->isCurrent(*row) ? galleryHilightBlue() : galleryAppColor())
                .padding(10)
                .onTapGesture([list, row] { list->makeCurrent(row); }),
            Spacer(),
            iconButton(SimpleButtonType::exportImageButton, appColor(), [list, row] { list->share(row, shareSheet); }),
        };
        // A row with a pinned package gets the edit and delete buttons; a row without one gets the
        // button that pins it instead.
        if (row->pinnedPackage()) {
            items.push_back(AnyView(
                RoundedButtonFixedWidth { "EDIT", galleryAppColor(), false, 120, [row, renaming, editTitle, newTitle] {
                                             // The field's text is seeded with the present title
                                             // along with the flag, so the card opens on the old
                                             // title and not on the text of an earlier rename.
                                             renaming.set(row);
                                             newTitle.set(row->theTitle());
                                             editTitle.set(true);
                                         } }));
            items.push_back(
                iconButton(SimpleButtonType::deleteButton, warningRed(), [row, cameraToDelete, confirmDelete] {
                    // Nothing is deleted here; the alert's "YES!" button does that with the row
                    // stored now.
                    cameraToDelete.set(row);
                    confirmDelete.set(true);
                }));
        } else {
            items.push_back(iconButton(
                SimpleButtonType::favorites, appColor(), [list, row] { withAnimation([&] { list->pin(row); }); }));
        }
        // The identity follows the package object and not its position, so a row keeps it when
        // others are pinned or removed above it.
        rows.push_back(HStack(VerticalAlignment::center, 20, std::move(items)).id(objectId(*row)));
    }
    rows.push_back(Spacer());
    auto mainBody = ScrollView(VStack(std::move(rows)).padding(edgesHorizontal, 20)).padding(edgesVertical, 20);
    // Shared by both answers of the alert. It takes the font size by value because the alert's
    // closure, which keeps a copy of this helper, may run after this pass has returned.
    auto answer
        = [regular](const char* text, gfx::Color color) { return titleStyle(Text(text), regular, color).fixedSize(); };
    auto screen = customAlert(
        MainBarViewWithTopMenuBar { header, mainBody }, std::nullopt, confirmDelete.binding(),
        [] {
            return AnyView(VStack(HorizontalAlignment::center, 10,
                { titleStyle(Text("Are You Sure you want to Delete this package?"), MyFont::FontSize::small) }));
        },
        [answer, list, cameraToDelete] {
            return AnyView(Group({
                Button(answer("YES!", systemRed),
                    [list, cameraToDelete] {
                        // The row is read when the button is tapped, and an empty one is skipped.
                        // Clearing the state afterwards lets go of the removed package.
                        if (auto row = cameraToDelete.get())
                            withAnimation([&] { list->remove(row); });
                        cameraToDelete.set(nullptr);
                    }),
                Button(answer("GOD, NO!", galleryAppColor()), ButtonRole::cancel, [] {}),
            }));
        });
    // While no rename is going on the card is left out of the tree altogether, so each rename
    // makes it appear anew and runs its onAppear step.
    if (!editTitle.get())
        return screen;

    // The rename card: submitting the field retitles the row.
    auto text = newTitle.binding();
    // Closes the card, then retitles with the text as it stands at that moment; this closure does
    // not check it, so an empty text is passed on too.
    auto submit = [list, renaming, editTitle, newTitle] {
        withAnimation([&] { editTitle.set(false); });
        if (auto row = renaming.get())
            list->retitle(row, newTitle.get());
    };
    // The clear button and the text field work on the same binding, so clearing the text also
    // changes what submit reads.
    auto field = titleStyle(TextFieldClearButton { text }
                                .body(TextField(newTitle.get(), text))
                                .padding(10)
                                .background(gfx::Color::black().withAlpha(0.2))
                                .cornerRadius(5),
        regular)
                     .submitLabel(SubmitLabel::done)
                     .focused(focussed.binding())
                     .padding(edgesHorizontal, 40)
                     .onSubmit(submit);
    // The animation is tied to the offset's value, so the change from -200 to 0 is what plays as
    // the half-second slide.
    auto card = ZStack({
                           RoundedRectangle(12)
                               .fill(mainViewBack())
                               .overlay(RoundedRectangle(12).stroke(gfx::Color::gray().withAlpha(0.1), 1)),
                           VStack(HorizontalAlignment::center, 16,
                               { titleStyle(Text("CUSTOM TITLE"), regular, gfx::Color::white()), field })
                               .padding(edgesVertical, 16),
                       })
                    .frame(400, 100)
                    .offset(0, offset.get())
                    .animation(Animation::timingCurve(0, 1, 0.8, 1, 0.5), offset.get())
                    .onAppear([offset, focussed] {
                        // The card slides in with the keyboard up for the new title.
                        focussed.set(true);
                        offset.set(0);
                    })
                    .onDisappear([offset] { offset.set(-200); });
    // From back to front: the screen, a dimming layer, then the card, which the flexible spacer
    // below it holds at the top, 5 points down.
    return ZStack({
        screen,
        ColorView(gfx::Color::black().withAlpha(0.3)).ignoresSafeArea(),
        VStack({ Spacer(5).frame(std::nullopt, 5), card, Spacer() }),
    });
}

std::shared_ptr<decl::HostingController> makeSavedSetupsScreen()
{
    // Checked before anything is built, so a caller gets null and must not present it when there
    // is no set-up in use.
    if (!currentCameraPackage())
        return nullptr;
    // The factory is left empty here, which makes body() create its list with
    // SavedSetups::create().
    auto controller = decl::HostingController::create(FavoritesAndRecent {});
    controller->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    return controller;
}

}
