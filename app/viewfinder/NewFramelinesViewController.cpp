/*
 * Runs the editor for one frame-line set-up, with the lines drawn over a live preview and a bar of
 * option buttons below. One markings object is the shared state: the button, alert and picker
 * callbacks write into it and then call updateFrameLines, which redraws the title and the lines
 * from it. The set-up is adopted before the view loads, since viewDidLoad and the buttons read it
 * without a null check. Callbacks hold the editor weakly and do nothing once it has gone.
 */
#include "app/viewfinder/NewFramelinesViewController.h"

#include "app/foundation/LaunchHooks.h"

#include "app/viewfinder/FrameLineMenuBottomSlider.h"
#include "app/viewfinder/FramelinesHolder.h"
#include "app/viewfinder/OverlaysViewController.h"

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CoreDataManager.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/capture/BasicMetalVideo.h"
#include "app/controls/ColorpaletteButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/NumberTexts.h"
#include "app/help/HelpItem.h"
#include "app/help/HelpOverlay.h"
#include "app/help/HelpSection.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/core/Assert.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/graphics/Image.h"
#include "platform/store/Context.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace orv {

namespace {

// Holds the one maker shared by all editors. As a function-local static it is built on first use,
// so it can be reached whatever the order in which other statics are initialised.
NewFramelinesViewController::ColorPickerMaker& colorPickerMaker()
{
    static NewFramelinesViewController::ColorPickerMaker maker;
    return maker;
}

/// The whole text as a plain decimal number with a point, whatever the locale.
template <class T> std::optional<T> readNumber(std::string_view text)
{
    T value {};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The end check refuses text with anything left over: "80%" stops at the percent sign and
    // "1e3" at the letter. Empty text fails through the error code. Signs, "inf" and "nan" can
    // still get through, so callers check the range themselves.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}

std::shared_ptr<NewFramelinesViewController> NewFramelinesViewController::create(
    std::shared_ptr<FramelineMarkings> markings, CaptureEnvironment environment)
{
    std::shared_ptr<NewFramelinesViewController> editor(
        new NewFramelinesViewController(markings, std::move(environment)));
    // Done outside the constructor, so the set-up is in place by the time the editor is returned.
    editor->adopt(std::move(markings));
    return editor;
}

NewFramelinesViewController::NewFramelinesViewController(
    std::shared_ptr<FramelineMarkings>, CaptureEnvironment environment)
    : StandardVideoViewController(std::move(environment))
    , m_context(CoreDataManager::sharedCoreDataManager()->managedObjectContext())
{
}

// Gives the overlays screen a way to open this editor. Passing it a null set-up makes the editor
// create a new one, through adopt.
void NewFramelinesViewController::install()
{
    OverlaysViewController::setEditorMaker([](std::shared_ptr<FramelineMarkings> markings) {
        return std::static_pointer_cast<ui::ViewController>(create(std::move(markings)));
    });
}

void NewFramelinesViewController::setColorPickerMaker(ColorPickerMaker maker)
{
    colorPickerMaker() = std::move(maker);
}

namespace {
// The constant exists for the registration its initialiser performs. The lambda looks at the maker
// when it is called, so a maker set after this registration still counts.
[[maybe_unused]] const bool colourPickerHook
    = registerLaunchHook("NewFramelinesViewController: colour picker", [] { return bool(colorPickerMaker()); });
}

// Leaves m_markings non-null on both paths, which the rest of the editor relies on.
void NewFramelinesViewController::adopt(std::shared_ptr<FramelineMarkings> markings)
{
    if (markings) {
        m_markings = std::move(markings);
        return;
    }
    // A new set-up is stored, switched on, before the editor is shown: it stays even when the user goes straight
    // back.
    m_markings = newFramelineMarkings();
    // Defaults go in before the save, so the stored set-up is complete from the start.
    m_markings->setDefaultValues();
    // discard: a failed save is told to the user by its store
    (void)CameraServiceAndUpdate::create(m_context)->saveContext(*m_context);
}

// Only inserts the object into the context: the caller fills in the defaults and saves. A failed
// insertion or an object of another class is treated as a programming error, not as something to
// recover from.
std::shared_ptr<FramelineMarkings> NewFramelinesViewController::newFramelineMarkings()
{
    auto inserted = m_context->insertObject(entityName);
    ORV_ASSERT(!inserted.isError(), "the user store knows frame-line set-ups");
    auto markings = std::dynamic_pointer_cast<FramelineMarkings>(inserted.value());
    ORV_ASSERT(markings, "a frame-line set-up is a FramelineMarkings");
    return markings;
}

// Returns the member itself by reference, so the pointer is null until buildButtons has made that
// button.
const std::shared_ptr<FrameLineButton>& NewFramelinesViewController::button(ButtonType type) const
{
    switch (type) {
    case ButtonType::aspectRatio:
        return m_aspectButton;
    case ButtonType::frameLines:
        return m_frameLineButton;
    case ButtonType::shading:
        return m_shadingButton;
    case ButtonType::cross:
        return m_crossButton;
    case ButtonType::lineThickness:
        return m_lineThicknessButton;
    case ButtonType::lineStyle:
        return m_lineStyleButton;
    case ButtonType::move:
        return m_moveButton;
    case ButtonType::scale:
        return m_scaleButton;
    }
    ORV_UNREACHABLE("a button type outside the eight");
}

void NewFramelinesViewController::viewDidLoad()
{
    StandardVideoViewController::viewDidLoad();
    view()->setBackgroundColor(universalGreyBack());
    double usableWidth = deviceUsefulWidth();
    double usableHeight = deviceUsefulHeight();

    // The picture, centred in the band between the title bar and the bottom bar.
    double band = usableHeight - topBarHeight - bottomMenuHeight;
    // The preview is fitted to the height of the band and then centred by half the remainder: in a
    // band of 300, a preview 280 high starts 10 below the title bar.
    auto preview = BasicMetalVideo::create(frameGivenHeight(band), captureEnvironment());
    setPreviewView(preview);
    everythingHolder()->addSubview(preview);
    setY(*preview, topBarHeight + (band - orv::height(*preview)) / 2);

    gfx::Rect picture = preview->frame();
    // The sensor's own ratio wins. Without it the preview's shape is used, so 400 by 300 gives
    // 1.33, and a preview of no height gives 1 instead of a division by zero.
    double pictureRatio = sensorAspectRatio().value_or(picture.height() > 0 ? picture.width() / picture.height() : 1);
    m_frameLinesHolder = FramelinesHolder::create(picture, m_markings, pictureRatio);
    everythingHolder()->addSubview(m_frameLinesHolder);

    m_bottomMenu = ui::View::create(gfx::Rect(0, 0, usableWidth, bottomMenuHeight));
    everythingHolder()->addSubview(m_bottomMenu);
    m_bottomMenu->setBackgroundColor(universalGreyBack());
    setY(*m_bottomMenu, usableHeight - bottomMenuHeight);

    m_topMenu = TopMenuBar::create("CREATE FRAME LINES");
    view()->addSubview(m_topMenu);
    m_topMenu->delegate = me<TopBarProtocol>();
    m_topMenu->editableTop();
    m_topMenu->addHelpButton();
    // The header label keeps the recogniser and the recogniser keeps the action, so a strong
    // pointer here would tie the editor to its own view in a cycle.
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto editor = weak.lock())
            editor->editTitle();
    });
    m_topMenu->headerLabel()->addGestureRecognizer(tap);
    m_topMenu->headerLabel()->setUserInteractionEnabled(true);

    // Has to follow both bars: the buttons are added to the bottom menu, and the refresh inside
    // writes the title into the top one.
    buildButtons();

    if (isSimulator()) {
        // No camera here: a still picture stands in for it.
        auto still = ui::ImageView::create(preview->bounds());
        // If the picture can't be read the image view is still added, just without an image.
        if (auto image = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/chimp.jpg"));
            !image.isError())
            still->setImage(image.value());
        still->setContentMode(ui::ContentMode::scaleAspectFill);
        preview->addSubview(still);
    }
}

// Makes a button that opens the options of its type and adds it to the bottom bar, centred by
// height. The horizontal place is left to the caller, and the label is set up only when a title is
// given.
std::shared_ptr<FrameLineButton> NewFramelinesViewController::addButton(
    gfx::Rect frame, ButtonType type, const std::optional<std::string>& title)
{
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    auto button = FrameLineButton::create(frame, type, [weak, type] {
        if (auto editor = weak.lock())
            editor->showOptions(type);
    });
    m_bottomMenu->addSubview(button);
    verticallyCenterInSuperView(*button);
    if (title)
        button->setUpLabel(*title);
    return button;
}

// Each button is placed from the edge of the one before it, so the order of these steps matters:
// moving one up would make it read a neighbour that is not yet made or placed.
void NewFramelinesViewController::buildButtons()
{
    double barWidth = deviceUsefulWidth();
    double gap = height() == 320 ? 10 : 20;
    gfx::Rect size(0, 0, 45, 30);

    // Five buttons from the left end of the bar, three from the right end.
    m_aspectButton = addButton(size, ButtonType::aspectRatio, roundTo(m_markings->aspectRatio(), 2));
    // With a gap of 20 the five left buttons start at 20, 85, 150, 215 and 280, the last ending at
    // 325; with a gap of 10 they start at 20, 75, 130, 185 and 240.
    setX(*m_aspectButton, 20);
    m_scaleButton = addButton(size, ButtonType::scale, std::nullopt);
    setX(*m_scaleButton, rightX(*m_aspectButton) + gap);
    m_frameLineButton = addButton(size, ButtonType::frameLines, std::nullopt);
    setX(*m_frameLineButton, rightX(*m_scaleButton) + gap);
    m_shadingButton = addButton(size, ButtonType::shading, std::nullopt);
    setX(*m_shadingButton, rightX(*m_frameLineButton) + gap);
    m_moveButton = addButton(size, ButtonType::move, std::nullopt);
    setX(*m_moveButton, rightX(*m_shadingButton) + gap);
    m_crossButton = addButton(size, ButtonType::cross, std::nullopt);
    // On a bar 800 wide the right-hand group starts at 735, 670 and 605, going leftwards, and the
    // palette then ends at 585.
    setRightX(*m_crossButton, barWidth - 20);
    m_lineThicknessButton = addButton(size, ButtonType::lineThickness, std::nullopt);
    setRightX(*m_lineThicknessButton, x(*m_crossButton) - gap);
    m_lineStyleButton = addButton(size, ButtonType::lineStyle, std::nullopt);
    setRightX(*m_lineStyleButton, x(*m_lineThicknessButton) - gap);

    updateFrameLines();

    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    m_palette = ColorpaletteButton::create(gfx::Rect(0, 0, 30, 30), [weak] {
        if (auto editor = weak.lock())
            editor->pickLineColor();
    });
    setRightX(*m_palette, x(*m_lineStyleButton) - gap);
    m_bottomMenu->addSubview(m_palette);
    verticallyCenterInSuperView(*m_palette);
}

// Brings title and lines into step with the markings; call it after each change to them. The
// checks let it run while the top bar or the lines holder has not been made.
void NewFramelinesViewController::updateFrameLines()
{
    if (m_topMenu && m_topMenu->headerLabel())
        m_topMenu->headerLabel()->setText(m_markings->fulltTitle());
    if (m_frameLinesHolder)
        m_frameLinesHolder->updateFrameLines();
}

// The button shows the ratio rounded to two decimals while the markings keep the full value: 16:9
// reads 1.78 but is stored as 1.777…
void NewFramelinesViewController::updateRatio(double ratio)
{
    if (m_aspectButton)
        m_aspectButton->titleText(roundTo(ratio, 2));
    m_markings->setValue("aspectRatio", ratio);
    (void)save(*m_markings); // discard: a failed save is told to the user by its store
    updateFrameLines();
}

void NewFramelinesViewController::editTitle()
{
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    auto alert = AlertViewWithTextInput::create("EDIT TITLE", { "SAVE", "CANCEL" }, [weak](const std::string& text) {
        auto editor = weak.lock();
        // Returning false reports the text as not accepted, so an empty title never replaces the
        // present name.
        if (!editor || text.empty())
            return false;
        editor->m_markings->setValue("name", text);
        (void)save(*editor->m_markings); // discard: a failed save is told to the user by its store
        editor->updateFrameLines();
        return true;
    });
    view()->addSubview(alert);
}

void NewFramelinesViewController::pickLineColor()
{
    auto& maker = colorPickerMaker();
    auto navigation = navigationController();
    // Both are needed: the maker builds the picker and the navigation controller shows it.
    if (!maker || !navigation) {
        pf::console("The colour picker is not available here.");
        return;
    }
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    // The picker starts at the accent colour, not at the set-up's present colour.
    auto picker = maker(appColor(), [weak](const gfx::Color& color) {
        if (auto editor = weak.lock()) {
            // The colour goes into the markings first, because the refresh reads the lines' look
            // from there.
            editor->m_markings->setLineColor(color);
            editor->updateFrameLines();
        }
    });
    // A maker may return nothing, and then the editor simply stays on screen.
    if (picker)
        navigation->pushViewController(picker, true);
}

void NewFramelinesViewController::showHelp()
{
    // The items follow the bar from left to right, which is why the palette comes before line
    // style, width and centre marker. The buttons must exist by now, as the items point at them.
    std::vector<HelpItem> bar {
        HelpItem("Change aspect ratio.", m_aspectButton),
        HelpItem("Change scaling.", m_scaleButton),
        HelpItem("Change frame style.", m_frameLineButton),
        HelpItem("Change shading.", m_shadingButton),
        HelpItem("Frame offset.", m_moveButton),
        HelpItem("Change line color", m_palette),
        HelpItem("Change line style", m_lineStyleButton),
        HelpItem("Change line width.", m_lineThicknessButton),
        HelpItem("Add center marker.", m_crossButton),
    };
    HelpSection bottomPage(HelpSection::HelpOrientation::bottom, std::move(bar));
    auto overlay = HelpOverlay::create(everythingHolder()->frame());
    view()->addSubview(overlay);
    HelpSection titlePage(HelpSection::HelpOrientation::top, { HelpItem("Edit title", m_topMenu->headerLabel()) });
    overlay->setHelpSections(std::vector<HelpSection> { titlePage, bottomPage });
}

// Reads a ratio typed as a decimal or as two numbers with a colon. Text around the outermost
// digits, points and colons is dropped, so "ratio 4:3" becomes "4:3" and gives 1.33, while "2.39"
// is taken as it is. What lies between must be plain numbers: "1,85" and "4 : 3" are refused.
std::optional<double> NewFramelinesViewController::ratioFromText(const std::string& text)
{
    constexpr std::string_view kept = "0123456789.:";
    auto first = text.find_first_of(kept);
    if (first == std::string::npos)
        return std::nullopt;
    auto last = text.find_last_of(kept);
    std::string_view core = std::string_view(text).substr(first, last - first + 1);

    double ratio = 0;
    if (text.find(':') != std::string::npos) {
        auto colon = core.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        std::string_view second = core.substr(colon + 1);
        // Anything from a second colon on is ignored, so "4:3:2" counts as 4:3.
        second = second.substr(0, second.find(':'));
        auto width = readNumber<double>(core.substr(0, colon));
        auto height = readNumber<double>(second);
        if (!width || !height)
            return std::nullopt;
        ratio = *width / *height;
    } else {
        // An unreadable number becomes 0, which the check below refuses.
        ratio = readNumber<double>(core).value_or(0);
    }
    // Catches what the division can produce: "4:0" gives infinity and "0:0" gives NaN, and neither
    // may reach the markings.
    if (!std::isfinite(ratio) || !(ratio > 0))
        return std::nullopt;
    return ratio;
}

// Turns a percentage into a fraction, so "80" gives about 0.8; the division is done in float, and
// the double carries that rounding. Both limits are excluded: 10 and 100 are refused, 10.5 is
// accepted. Unlike the ratio, the text is not trimmed, so a space or a percent sign makes it
// invalid.
std::optional<double> NewFramelinesViewController::scalingFromText(const std::string& text)
{
    auto percent = readNumber<float>(text);
    if (!percent || !(*percent > 10 && *percent < 100))
        return std::nullopt;
    return double(*percent / 100.0f);
}

void NewFramelinesViewController::askForCustomRatio()
{
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    auto alert = AlertViewWithTextInput::create("CUSTOM RATIO", { "USE", "CANCEL" },
        "Use decimals or add a ratio by adding two numbers separated by \":\" for example 4:3",
        ui::KeyboardType::numbersAndPunctuation, [weak](const std::string& text) {
            auto editor = weak.lock();
            auto ratio = ratioFromText(text);
            if (!editor || !ratio)
                return false;
            // The new ratio takes the same path as any other, so the button's text, the stored
            // value and the lines change together.
            editor->updateRatio(*ratio);
            return true;
        });
    view()->addSubview(alert);
}

void NewFramelinesViewController::askForScale()
{
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    auto alert = AlertViewWithTextInput::create(
        "ADD SCALE", { "SCALE", "CANCEL" }, ui::KeyboardType::decimalPad, [weak](const std::string& text) {
            auto editor = weak.lock();
            auto scaling = scalingFromText(text);
            if (!editor || !scaling)
                return false;
            editor->m_markings->setValue("scaling", *scaling);
            editor->updateFrameLines();
            // The slider is removed only after a scale has been accepted; refused text returns
            // earlier and leaves it in place.
            if (editor->m_slider)
                editor->m_slider->removeMe();
            return true;
        });
    view()->addSubview(alert);
}

}
