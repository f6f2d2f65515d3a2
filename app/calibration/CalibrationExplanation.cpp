/*
 * Shows a checklist of likely causes for inaccurate results, then the device cameras' angles with
 * ways to change them. `build()` lays out the picture, the list, the hidden explanation panel and
 * the close button; an "EXPLAIN" button fills the panel through `updateLozenge()`, and "CALIBRATE"
 * leads to `nextStage()`, which empties the list and fills it with the angles. The height of
 * `m_holderView` serves as the cursor for both stages: each header or row is placed from it and
 * grows it, and `fitHolder()` must run last to turn it into a scrollable area.
 */
#include "app/calibration/CalibrationExplanation.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/animation/ViewAnimation.h"
#include "app/animation/ViewMotion.h"
#include "app/calibration/FOVViewController.h"
#include "app/cameradata/DeviceType.h"
#include "app/capture/CameraChoice.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/foundation/StringHelpers.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/Model.h"
#include "app/shell/TextFaces.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace orv {

namespace {

struct Cause {
    const char* title;
    const char* text;
};

// The order is tied to the indexes 0 to 2 that `build()` hands to `explain`. A further entry also
// needs the clamp in `updateLozenge()` widened, or it can't be reached.
const Cause causes[] = {
    { "Are you holding the device in the correct place?",
        "Make sure you are holding the device over the nodal point of the lens when making comparisons to Orvane "
        "Pro.\n\nThe nodal point is one focal lengths distance in from to the image plane. As a \u201crule of "
        "thumb\u201d, about half way down the length of the lens will do.\n\nYou will not get accurate comparisons "
        "holding the device at the image plane. This is a common misconception" },
    { "Is the focal length of the lens you are using what it claims to be?",
        "The marked focal length of any given lens is a rough approximation.\n\nA lens marked 50mm might in reality "
        "be 52.14mm at infinity and 54.73mm at close focus. We know this variation as \u201clens "
        "breathing\u201d.\n\nOrvane is an \u201cidealized\u201d viewfinder. We assume the a 50mm is indeed 50mm all "
        "the time. If you observe large discrepancy between Orvane and certain lenses, have the lens actual focal "
        "length measured and add them as Custom focal lenghts" },
    { "OK, but why is the device fov still out of whack?",
        "In order for Orvane to be accurate, we rely on the field of view data from your devices cameras to also be "
        "accurate.\nUsually this data is spot on.\n\nHowever, we have seen scenarios where for a variety of reasons "
        "this data is incorrect. And sometime, wildly inaccurate.\nIn these rare cases, you might need to calibrate "
        "your device cameras field of view. In which case ...\n\nTap CALIBRATE" },
};

}

std::shared_ptr<CalibrationExplanation> CalibrationExplanation::create(
    gfx::Rect frame, std::shared_ptr<DeviceType> angles)
{
    std::shared_ptr<CalibrationExplanation> page(new CalibrationExplanation(frame, std::move(angles)));
    // Separate from the constructor because `build()` calls `shared_from_this()`, which works only
    // once a shared pointer owns the page.
    page->build();
    return page;
}

CalibrationExplanation::CalibrationExplanation(gfx::Rect frame, std::shared_ptr<DeviceType> angles)
    : ui::View(frame)
    , m_angles(std::move(angles))
{
}

// Angles given at creation win over the model's. The result is null when the model's device type
// is not a `DeviceType`, so callers test it. The pointer is not owning and should be fetched anew
// rather than kept in a closure.
DeviceType* CalibrationExplanation::deviceAngles() const
{
    if (m_angles)
        return m_angles.get();
    return dynamic_cast<DeviceType*>(&shell::Model::sharedInstance()->deviceType());
}

// Starts the list: the holder's height is set from this header alone, so rows have to be added
// after it. A header at 20 that is 60 tall leaves the holder 100 high, and the next row starts
// there plus the spacing.
void CalibrationExplanation::addHeader(const std::string& text, double fontSize, int lines, double top)
{
    auto header = StandardLabel::create({ 0, 0, 400, 100 }, fontSize, gfx::TextAlignment::left, uppercased(text));
    header->setNumberOfLines(lines);
    header->setFont(uiFont(shell::defaultFontBold(fontSize)));
    header->setTextColor(gfx::Color::black());
    m_holderView->addSubview(header);
    header->sizeToFit();
    setY(*header, top);
    // The phrase is in capitals because the header text was upper-cased above; the one header with
    // several lines is the one that contains it.
    if (lines > 1)
        hilightWords(*header, { "PLEASE CHECK FIRST:" }, gfx::Color::white());
    setHeight(*m_holderView, bottomY(*header) + 20);
}

void CalibrationExplanation::build()
{
    double w = bounds().size.width;
    double h = bounds().size.height;
    bool small = isIphone6OrSmaller();
    // The closures below are stored in views this page owns, so they hold the page weakly.
    std::weak_ptr<CalibrationExplanation> weak = std::static_pointer_cast<CalibrationExplanation>(shared_from_this());
    setBackgroundColor(helpBlue());

    // The stripe picture and the checklist share the width: the picture is 0.8 of the height where that leaves the
    // list its half, and no wider than keeps both on screen apart; the list takes what is right of the picture.
    constexpr double gap = 20;
    // On a page of 1000 by 700 the side is the smaller of 560 and 460, so 460. The picture is
    // centred at 250 and spans 20 to 480, and the list gets 1000 - 480 - 40 = 480.
    double side = std::min(0.8 * h, w / 2 - 2 * gap);
    auto picture = ui::ImageView::create({ 0, 0, side, side });
    // A picture that can't be read leaves an empty view of the same size, so the layout does not
    // change.
    if (auto image = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/zebra.png")); !image.isError())
        picture->setImage(image.value());
    picture->setContentMode(ui::ContentMode::scaleAspectFit);
    addSubview(picture);
    picture->setCenter({ std::max(w / 4, side / 2 + gap), h / 2 });

    double listWidth = std::min(w / 2, w - rightX(*picture) - 2 * gap);
    m_holderView = ui::ScrollView::create({ 0, 0, listWidth, h });
    addSubview(m_holderView);
    addHeader(
        "If you believe Orvane is not \ngiving you accurate results\nPLEASE CHECK FIRST:", small ? 15 : 20, 3, 20);
    // Set before the rows, since each one reads it for its distance from the row above.
    m_spacing = isIpad() ? 20 : (small ? 5 : 10);

    // Makes one closure per cause, with the index copied into it.
    auto explain = [weak](int which) {
        return [weak, which] {
            if (auto self = weak.lock())
                self->updateLozenge(which);
        };
    };
    addButtonandTitle("Are you sure you are holding your device in the right place to get Orvane to match?", "EXPLAIN",
        gfx::Color::white(), explain(0));
    addButtonandTitle("Are you sure the purported focal length of the lens you are matching to is accurate?", "EXPLAIN",
        gfx::Color::white(), explain(1));
    addButtonandTitle(
        "Is Orvane running on a recently released device or iOS?", "EXPLAIN", gfx::Color::white(), explain(2));
    addButtonandTitle("In which case...", "CALIBRATE", gfx::Color::black(), [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The list is faded out first and rebuilt 0.4 s later, so the rows are not seen being
        // swapped. The page may be closed in between, hence the second weak lock.
        fadeOut(*self->m_holderView);
        delay(0.4, [weak] {
            if (auto page = weak.lock())
                page->nextStage();
        });
    });

    double right = rightX(*picture);
    // Centres the list in what is right of the picture: from 480 to 1000 the middle is 740, so a
    // list 480 wide spans 500 to 980.
    setCenterX(*m_holderView, right + (w - right) / 2);
    fitHolder();

    // The panel will end 20 short of the list and start at the left inset. With the list at 500
    // and an inset of 44 it is 436 wide and spans 44 to 480, over the picture.
    double panelWidth = x(*m_holderView) - std::max(20.0, leftInset() + 20);
    m_explanationBack = ui::View::create({ 0, 0, panelWidth, h });
    m_explanationBack->setBackgroundColor(colorWithBrightnessFactor(helpBlue(), 0.9));
    roundCorner(*m_explanationBack, 20);
    addSubview(m_explanationBack);
    m_explanationTitle = StandardLabel::create({ 0, 0, panelWidth - 30, 100 }, 15);
    m_explanationTitle->setNumberOfLines(3);
    m_explanationTitle->setTextColor(gfx::Color::black());
    m_explanationTitle->setFont(uiFont(shell::defaultFontBold(15)));
    m_explanationTitle->setTextAlignment(gfx::TextAlignment::left);
    m_explanationBack->addSubview(m_explanationTitle);
    m_explanationText = StandardLabel::create({ 0, 0, panelWidth - 30, 100 }, small ? 12 : 15);
    m_explanationText->setNumberOfLines(0);
    m_explanationText->setTextColor(gfx::Color::white());
    m_explanationText->setTextAlignment(gfx::TextAlignment::left);
    m_explanationBack->addSubview(m_explanationText);
    setRightX(*m_explanationBack, x(*m_holderView) - 20);
    m_explanationBack->setAlpha(0);

    // Added after the other views so that it lies above them and can be reached in both stages.
    m_close = AnimatingCloseButtonFromNothing::create({ 0, 0, 50, 50 });
    m_close->setBackgroundColor(helpBlue());
    m_close->setColorToUse(gfx::Color::black());
    addSubview(m_close);
    setRightX(*m_close, w - 20);
    setY(*m_close, 20);
    m_close->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });
}

// Gives the list its final shape once the rows are in. A list 900 high on a page of 700 keeps 900
// as its content size and is cut to 700, so it scrolls; a shorter one keeps its height and is
// centred.
void CalibrationExplanation::fitHolder()
{
    // Must precede the cut below, or the content would be no taller than the view and the last
    // rows would be out of reach.
    m_holderView->setContentSize(m_holderView->bounds().size);
    setHeight(*m_holderView, std::min(bounds().size.height, orv::height(*m_holderView)));
    auto holder = m_holderView;
    double middle = bounds().size.height / 2;
    orv::animate(*holder, 0.2, [holder, middle] { setCenterY(*holder, middle); });
}

// Appends a row at the foot of the list. With the holder at 300 and a spacing of 10 the row stands
// at 310, and the holder grows to 365.
void CalibrationExplanation::addButtonandTitle(
    const std::string& title, const std::string& buttonTitle, gfx::Color color, std::function<void()> closure)
{
    bool small = isIphone6OrSmaller();
    auto row = ui::View::create({ 0, 0, orv::width(*m_holderView), 55 });
    m_holderView->addSubview(row);
    auto button
        = StandardButton::create({ 0, 0, 100, 40 }, buttonTitle, color, StandardButton::StandArdButtonType::filled);
    row->addSubview(button);
    setRightX(*button, orv::width(*row));
    verticallyCenterInSuperView(*button);
    // Keeps the button's text legible: black on a white button, white on one of another colour.
    button->titleColor(color == gfx::Color::white() ? gfx::Color::black() : gfx::Color::white());
    button->setDidTouchUpInside(std::move(closure));
    // Takes the width left of the button less 20, so in a row 480 wide the button starts at 380
    // and the label is 360 wide.
    auto label = StandardLabel::create({ 0, 0, x(*button) - 20, 55 }, small ? 14 : 18, gfx::TextAlignment::left, title);
    label->setNumberOfLines(2);
    label->setTextColor(gfx::Color::black());
    row->addSubview(label);
    setY(*row, orv::height(*m_holderView) + m_spacing);
    setHeight(*m_holderView, bottomY(*row));
}

void CalibrationExplanation::updateLozenge(int which)
{
    // The clamp keeps an index out of range from reading past the table; it shows the first or
    // last cause instead.
    const auto& cause = causes[std::clamp(which, 0, 2)];
    double panelWidth = orv::width(*m_explanationBack);
    m_explanationTitle->setText(cause.title);
    // Fitting shrank the label to the previous title, so it is given the full width again before
    // the new text is measured.
    m_explanationTitle->setFrame({ 0, 0, panelWidth - 40, 100 });
    m_explanationTitle->sizeToFit();
    setOrigin(*m_explanationTitle, { 20, 40 });
    m_explanationText->setText(cause.text);
    m_explanationText->setFrame({ 20, 0, panelWidth - 40, 400 });
    m_explanationText->sizeToFit();
    // Depends on the title having been fitted and moved already. A title 60 tall at 40 ends at
    // 100, which puts the text at 110.
    setY(*m_explanationText, bottomY(*m_explanationTitle) + 10);
    fadeIn(*m_explanationBack);
    auto panel = m_explanationBack;
    auto text = m_explanationText;
    double middle = bounds().size.height / 2;
    // Read from the list as it stands now, so the panel keeps its distance of 20.
    double right = x(*m_holderView) - 20;
    // The height comes first because centring depends on it. Text that ends at 410 makes the panel
    // 450 high, with the same 40 below the text as above the title.
    orv::animate(*panel, 0.4, [panel, text, middle, right] {
        setHeight(*panel, bottomY(*text) + 40);
        setCenterY(*panel, middle);
        setRightX(*panel, right);
    });
}

// Can run again and again: it clears the list and builds it from the current angles, which is how
// a new camera, a typed angle or a reset becomes visible.
void CalibrationExplanation::nextStage()
{
    // From here on the rows follow each other without space between them.
    m_spacing = 0;
    fadeOut(*m_explanationBack);
    empty(*m_holderView);
    setHeight(*m_holderView, bounds().size.height);
    fadeIn(*m_holderView);
    addHeader("Current FIELD OF VIEWS", 20, 1, y(*m_close));
    auto angles = deviceAngles();
    // Without angles the list ends after its header.
    if (!angles)
        return;
    bool anyCustom = false;
    auto row = [&](shell::CameraType type, const char* suffix) {
        // The call stands left of the `||` on purpose. The other way round, the first custom angle
        // would short-circuit it and the remaining cameras would get no row.
        anyCustom = addCameraRow(roundTo(angles->angle(type), 2) + suffix, type) || anyCustom;
    };
    if (angles->hasCamera(shell::CameraType::superWideAngle))
        row(shell::CameraType::superWideAngle, " - Super Wide Camera");
    row(shell::CameraType::wideAngle, " - Wide Camera");
    if (angles->hasCamera(shell::CameraType::telephoto))
        row(shell::CameraType::telephoto, " - Telephoto Camera");
    // Which of the machine's cameras is the device camera, where it has more than one to choose from.
    auto cameras = machineCameras();
    if (cameras.size() > 1) {
        std::weak_ptr<CalibrationExplanation> weak
            = std::static_pointer_cast<CalibrationExplanation>(shared_from_this());
        auto inUse = machineCameraInUse(cameras);
        addButtonandTitle(
            "Camera in use: " + (inUse ? inUse->name : std::string("none")), "CHOOSE", gfx::Color::white(), [weak] {
                if (auto self = weak.lock())
                    self->chooseCamera();
            });
    }
    // The reset is offered when at least one row reported an angle that is not the default.
    if (anyCustom) {
        std::weak_ptr<CalibrationExplanation> weak
            = std::static_pointer_cast<CalibrationExplanation>(shared_from_this());
        addButtonandTitle("Reset to the default FOVs", "RESET", gfx::Color::white(), [weak] {
            if (auto self = weak.lock())
                self->resetAngles();
        });
    }
    fitHolder();
}

// Titles and actions are filled in step, so a camera's action has the same index as its name.
// "Cancel" comes last and has no action.
void CalibrationExplanation::chooseCamera()
{
    auto cameras = machineCameras();
    std::vector<std::string> titles;
    std::vector<AlertView::Action> actions;
    std::weak_ptr<CalibrationExplanation> weak = std::static_pointer_cast<CalibrationExplanation>(shared_from_this());
    for (const auto& camera : cameras) {
        titles.push_back(camera.name);
        // The camera is captured by value because the closure outlives both the loop and the local
        // list.
        actions.push_back([weak, camera] {
            chooseMachineCamera(camera);
            // The list shows the new choice once the session has it.
            delay(0.2, [weak] {
                if (auto self = weak.lock())
                    self->nextStage();
            });
        });
    }
    titles.push_back("Cancel");
    addSubview(AlertView::create("CAMERA", titles, "Which of this machine's cameras is the device camera?", actions));
}

// Adds a row for one camera and tells whether its angle is custom, which `nextStage()` collects to
// decide on the reset row.
bool CalibrationExplanation::addCameraRow(const std::string& text, shell::CameraType type)
{
    std::weak_ptr<CalibrationExplanation> weak = std::static_pointer_cast<CalibrationExplanation>(shared_from_this());
    auto row = ui::View::create({ 0, 0, orv::width(*m_holderView), 55 });
    m_holderView->addSubview(row);
    auto customButton = StandardButton::create(
        { 0, 0, 80, 40 }, "CUSTOM", gfx::Color::black(), StandardButton::StandArdButtonType::outlined);
    row->addSubview(customButton);
    setRightX(*customButton, orv::width(*row));
    verticallyCenterInSuperView(*customButton);
    customButton->setDidTouchUpInside([weak, type] {
        if (auto self = weak.lock())
            self->custom(type);
    });
    auto calibrateButton = StandardButton::create(
        { 0, 0, 110, 40 }, "CALIBRATE", gfx::Color::black(), StandardButton::StandArdButtonType::outlined);
    row->addSubview(calibrateButton);
    // The row is laid out from right to left, each part measured from its neighbour. At 480 wide,
    // "CUSTOM" starts at 400, "CALIBRATE" at 280, and the label gets 260.
    setRightX(*calibrateButton, x(*customButton) - 10);
    verticallyCenterInSuperView(*calibrateButton);
    calibrateButton->setDidTouchUpInside([weak, type] {
        if (auto self = weak.lock())
            self->calibrate(type);
    });
    auto label = StandardLabel::create({ 0, 0, x(*calibrateButton) - 20, 55 }, 15, gfx::TextAlignment::left, text);
    label->setNumberOfLines(2);
    label->setTextColor(gfx::Color::white());
    row->addSubview(label);
    setY(*row, orv::height(*m_holderView) + m_spacing);
    setHeight(*m_holderView, bottomY(*row));

    auto angles = deviceAngles();
    // The row is complete by now, so leaving early just omits the line with the default.
    if (!angles || !angles->isCustom(type))
        return false;
    // The leading line break puts the default on the label's second line, and a camera without a
    // reported angle shows zero. The same string is then used to find the part to colour.
    std::string defaultPart = "\nDefaut (" + roundTo(angles->reportedFieldOfView(type).value_or(0), 2) + ")";
    label->setText(text + defaultPart);
    hilightWords(*label, { defaultPart }, gfx::Color::black());
    return true;
}

void CalibrationExplanation::custom(shell::CameraType type)
{
    auto angles = deviceAngles();
    if (!angles)
        return;
    std::weak_ptr<CalibrationExplanation> weak = std::static_pointer_cast<CalibrationExplanation>(shared_from_this());
    auto alert = AlertViewWithTextInput::create(shell::title(type), { "Update", "Cancel" },
        ui::KeyboardType::numbersAndPunctuation, [weak, type](const std::string& text) {
            auto self = weak.lock();
            // Text that is not a number gives no value and is refused together with 0, 180 and
            // anything outside them; nothing is stored in that case.
            auto value = measurementLength(text);
            // Only an angle a camera can have: the lens scale divides by the width it gives.
            if (!self || !value || !(*value > 0 && *value < 180))
                return false;
            // Looked up again rather than captured, since the alert may stay open for long and the
            // plain pointer does not keep the angles alive.
            auto angles = self->deviceAngles();
            if (!angles)
                return false;
            angles->setAngle(type, *value);
            // Saved before the list is rebuilt, so the row shows an angle that has already been
            // handed over for keeping.
            angles->save();
            self->nextStage();
            return true;
        });
    alert->inputLabel()->setText(roundTo(angles->appropriateHAngle(type).value_or(0), 0));
    addSubview(alert);
}

void CalibrationExplanation::calibrate(shell::CameraType type)
{
    // The navigation is found through the view tree, so this must happen while the page is still
    // on screen. If there is none, the page stays as it is.
    auto owner = findViewController(*this);
    auto navigation = owner ? owner->navigationController() : nullptr;
    if (!navigation)
        return;
    // Passes on `m_angles` as given at creation, which is null when the page has been working with
    // the model's angles.
    navigation->pushViewController(FOVViewController::create(type, m_angles), true);
    fadeOutAndRemove(shared_from_this());
}

void CalibrationExplanation::resetAngles()
{
    // The override is switched off before the angles are refreshed, so the refresh runs without
    // it. The list is rebuilt even when there are no angles to refresh.
    shell::GlobalSettings::overrideAutomaticFOV().set(false);
    if (auto angles = deviceAngles())
        angles->updateFOVs();
    nextStage();
}

}
