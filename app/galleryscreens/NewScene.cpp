// The new scenes sheet: single scenes, sequences and renumbering.

#include "app/galleryscreens/NewScene.h"

#include "app/galleryscreens/FocusedTextField.h"
#include "app/galleryscreens/NameSheetLayout.h"
#include "app/galleryviews/BrowserLook.h"

#include "app/animation/Shake.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/TextFieldClearButton.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Focus.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/ui/PickerView.h"

#include <charconv>

namespace orv {

namespace {

using decl::AnyView;

constexpr double fieldWidth = 100;
constexpr double pickerSide = 100;

// The letter wheel: reports the row turned to.
class LetterWheel : public ui::PickerViewDelegate {
public:
    // Empty until `NewScene::body` fills it, which is why `didSelectRow` tests it before calling.
    std::function<void(const std::string&)> picked;

    int numberOfRows(ui::PickerView&, int) override { return static_cast<int>(NewScene::characters().size()); }
    std::optional<gfx::AttributedString> attributedTitleForRow(ui::PickerView&, int row, int) override
    {
        // Valid rows run from 0 to 26; anything else is refused before the cast to an unsigned
        // index.
        if (row < 0 || row >= static_cast<int>(NewScene::characters().size()))
            return std::nullopt;
        return gfx::AttributedString(NewScene::characters()[static_cast<std::size_t>(row)],
            gfx::TextAttributes { .font = gfx::Font::systemFont(20), .foregroundColor = sheetTextColor() });
    }
    void didSelectRow(ui::PickerView&, int row, int) override
    {
        // Row 3, for example, reports "C", because row 0 is the dash.
        if (picked && row >= 0 && row < static_cast<int>(NewScene::characters().size()))
            picked(NewScene::characters().at(row));
    }
};

AnyView letterPicker(const std::shared_ptr<LetterWheel>& wheel, const std::string& letter)
{
    const auto& rows = NewScene::characters();
    // The letter's row, such as 3 for "C". A letter that is not in the list gives 27, the size of
    // the list, which the update step below ignores.
    int row = static_cast<int>(std::find(rows.begin(), rows.end(), letter) - rows.begin());
    return decl::ViewRepresentable::of<ui::PickerView>(
        [wheel] {
            // The delegate is set before the reload because the picker asks it for its rows.
            auto picker = ui::PickerView::create(gfx::Rect(0, 0, pickerSide, pickerSide));
            picker->delegate = wheel;
            picker->reloadAllComponents();
            return picker;
        },
        [row](ui::PickerView& picker, const decl::EnvironmentValues&) {
            // Turning the wheel sets the letter, which brings this update round again; selecting
            // only a differing row leaves a wheel that already stands right alone.
            if (row < static_cast<int>(NewScene::characters().size()) && picker.selectedRow(0) != row)
                picker.selectRow(row, 0);
        })
        .frame(pickerSide, pickerSide);
}

// The shake is applied last, around the finished box, so the background moves with the text. Equal
// minimum and maximum widths fix the field at `fieldWidth`.
AnyView numberField(const std::string& placeholder, decl::Binding<std::string> text, decl::Binding<bool> focused,
    bool clearButton, decl::Binding<bool> shaking)
{
    AnyView field = AnyView(FocusedTextField { placeholder, text, focused, true }).foregroundColor(sheetTextColor());
    if (clearButton)
        field = TextFieldClearButton { text }.body(field);
    field = field.padding(10)
                .frame(decl::FrameBounds { .minWidth = fieldWidth, .maxWidth = fieldWidth })
                .background(gfx::Color::gray().withAlpha(0.2))
                .cornerRadius(5);
    return shake(field, shaking);
}

AnyView sequenceLabel(const std::string& text, gfx::TextAlignment alignment)
{
    return titleStyle(decl::Text(text), MyFont::FontSize::small)
        .lineLimit(2)
        .fixedSize()
        .foregroundColor(gfx::Color::gray())
        .multilineTextAlignment(alignment);
}

}

// Built once, on the first call, and shared from then on. The order is the order of the wheel's
// rows, and the dash has to stay in front because `update` and `body` take `front()` as "no
// letter".
const std::vector<std::string>& NewScene::characters()
{
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> letters { "-" };
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            letters.emplace_back(1, letter);
        return letters;
    }();
    return rows;
}

// Accepts a whole number from 1 up and nothing else: "12" and "+12" give 12, while "", "0", "-3",
// "12A" and a number too large for 64 bits give none.
std::optional<std::int64_t> NewScene::sceneNumber(const std::string& text)
{
    std::string_view digits = text;
    bool negative = false;
    // `std::from_chars` does not accept a leading plus, so the sign is taken off by hand and
    // remembered.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: the error covers text without digits and overflow, the end pointer
    // covers trailing characters, as in "12A", where parsing stops at the "A" without an error.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // Zero and below would make a folder that is no scene at all.
    if (negative || value < 1)
        return std::nullopt;
    return value;
}

// Shared by renaming and by adding a single scene. The scene gets its number and letter first, is
// then saved, and the folder list is refreshed last. `scene` must not be null.
void NewScene::update(GallerySettings& settings, const std::shared_ptr<SceneFolder>& scene, std::int64_t number,
    const std::string& letter)
{
    scene->setSceneNumber(number);
    // The dash is a row of the wheel, not a letter, so it is not written to the scene.
    if (letter != characters().front())
        scene->setSceneAlphaNumeric(letter);
    (void)orv::save(*scene); // discard: a failed save is told to the user by its store
    settings.updateCurrentFolders();
}

AnyView NewScene::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    decl::FocusState focused = context.focusState();
    auto first = context.state(std::string());
    auto last = context.state(std::string());
    auto renaming = context.state(false);
    auto shaking = context.state(false);
    auto letter = context.state(characters().front());
    auto sequence = context.state(false);
    // The state keeps the first wheel, so the picker's delegate stays the same object through
    // later passes; the one made here on those passes is dropped.
    auto wheel = *context.state(std::make_shared<LetterWheel>());
    // Set again on each pass, and before the early return, so the wheel has a handler whenever a
    // picker uses it.
    wheel->picked = [letter](const std::string& picked) { letter.set(picked); };
    if (!settings)
        return AnyView();
    std::weak_ptr<GallerySettings> weak = settings;

    auto closeOut = sheetCloser(weak, focused, &GallerySettings::newFolder);
    // Serves both the save button and Return. It reads the states when it runs, so it sees the
    // text as typed by then. The first number is checked before any branch; renaming is tested
    // next, ahead of the sequence mode.
    auto save = [weak, first, last, renaming, shaking, letter, sequence, closeOut] {
        auto settings = weak.lock();
        if (!settings || first->empty())
            return;
        auto number = sceneNumber(*first);
        if (!number)
            return;
        if (*renaming) {
            auto scene = settings->sceneToEdit.get();
            if (!scene)
                return;
            update(*settings, scene, *number, *letter);
            closeOut();
            return;
        }
        auto project = settings->handler() ? settings->handler()->currentProject() : nullptr;
        if (*sequence) {
            auto to = sceneNumber(*last);
            // The numbers may come in either order, so the larger is taken less the smaller. From
            // 3 to 7 the difference is 4 but the scenes are 5, counting both ends, so `>=` admits
            // at most `longestSequence` scenes. Both numbers are at least 1, so the subtraction
            // cannot overflow. A last number that does not parse shakes the fields as well.
            if (!to || std::max(*to, *number) - std::min(*to, *number) >= longestSequence) {
                shaking.set(true);
                return;
            }
            if (project)
                project->createSequence(*number, *to);
            settings->updateCurrentFolders();
            closeOut();
            return;
        }
        if (!project)
            return;
        auto scene = project->returnNewScene(*number, *letter);
        // No scene came back, so the fields shake and the sheet stays open for another try;
        // `update` would dereference the null pointer.
        if (!scene) {
            shaking.set(true);
            return;
        }
        update(*settings, scene, *number, *letter);
        closeOut();
    };

    // Stays empty when adding; when renaming it shows the scene's present title once the field is
    // cleared.
    std::string placeholder;
    if (*renaming)
        if (auto scene = settings->sceneToEdit.get())
            placeholder = scene->title();
    AnyView input;
    if (*sequence)
        input = decl::HStack({ sequenceLabel("Enter first number\nin sequence", gfx::TextAlignment::right),
            numberField(placeholder, first.binding(), focused.binding(), false, shaking.binding()),
            numberField("", last.binding(), focused.binding(), false, shaking.binding()),
            sequenceLabel("Enter last number\nin sequence", gfx::TextAlignment::left) });
    else
        input = decl::HStack({ numberField(placeholder, first.binding(), focused.binding(), true, shaking.binding()),
            letterPicker(wheel, *letter) });

    std::vector<AnyView> buttons;
    // Renaming concerns a single scene, so the button that switches to a sequence is left out
    // then.
    if (!*renaming)
        buttons.push_back(RoundedButton { .text = *sequence ? "SINGLE FOLDER" : "ADD SEQUENCE",
            .closure = [sequence] { decl::withAnimation([&] { sequence.set(!*sequence); }); } });
    buttons.push_back(RoundedButton { .text = *sequence ? "SAVE SCENES" : "SAVE FOLDER", .closure = save });
    buttons.push_back(RoundedButton { .text = "CANCEL", .filled = true, .closure = closeOut });
    // Runs after all the buttons are in, so each of them keeps its own size in the row.
    for (auto& button : buttons)
        button = button.fixedSize();

    // Return in a field saves, as "SAVE FOLDER" does.
    input = input.onSubmit(save);
    AnyView column = decl::VStack(decl::HorizontalAlignment::center, 0,
        { decl::Spacer(), sheetHeading(*renaming ? "RENAME SCENE" : "ADD NEW FOLDER"), decl::Spacer(), input,
            decl::Spacer(), decl::HStack(buttons), decl::Spacer() })
                         .onAppear([weak, first, renaming, focused] {
                             // The mode is settled on appearing, not in `body`: a scene to edit
                             // means renaming, with its title put in the first field. The focus is
                             // set in both modes, so typing can start at once.
                             auto settings = weak.lock();
                             auto scene = settings ? settings->sceneToEdit.get() : nullptr;
                             renaming.set(scene != nullptr);
                             if (scene)
                                 first.set(scene->title());
                             focused.set(true);
                         });
    return decl::ZStack({ AnyView(decl::Rectangle().fill(galleryOffWhite())).ignoresSafeArea(), column })
        .background(AnyView(decl::Rectangle().fill(mainViewBack())).ignoresSafeArea());
}

}
