// The calibration help's measurement pages.

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/alerts/LensAlertViewWithPicker.h"
#include "app/animation/ViewMotion.h"
#include "app/calibration/CalibrationHelpProtocol.h"
#include "app/calibration/Hexagons.h"
#include "app/calibration/Measurement.h"
#include "app/calibration/Measurement1.h"
#include "app/calibration/Measurement2.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/StringHelpers.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/Model.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ImageView.h"

namespace orv {

namespace {

/// The current lens as the page names it; "no lens" without a set-up or a lens bag.
std::string currentLensText()
{
    auto setup
        = std::dynamic_pointer_cast<CurrentCameraPackage>(shell::Model::sharedInstance()->currentCameraPackage());
    auto bag = setup ? setup->lensBag() : nullptr;
    return bag ? bag->lensMMString() : "no lens";
}

}

std::shared_ptr<Measurement> Measurement::create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = std::shared_ptr<Measurement>(new Measurement(frame));
    page->setUp(overlay);
    return page;
}

std::string Measurement::mainText() const
{
    return "Attach a lens with a medium angle of view (you currently have " + currentLensText()
        + " selected) to Orvane Tessel then mount it on a tripod at a comfortable working height.";
}

gfx::Color Measurement::mainColorBackGround() const
{
    return helpYellow();
}

std::optional<gfx::Image> Measurement::hexagonImage() const
{
    auto view = imageView("images/layout.png");
    if (!view || view->image().isNull())
        return std::nullopt;
    return view->image();
}

void Measurement::addPicker()
{
    auto overlay = mainHelp();
    if (!overlay)
        return;
    // "DONE" has already made the chosen lens current when the closure runs, so the text names the new lens.
    std::weak_ptr<ui::View> weak = weak_from_this();
    auto picker = LensAlertViewWithPicker::create("Choose Lens", [weak] {
        if (auto page = std::static_pointer_cast<Measurement>(weak.lock()))
            page->mainLabel()->setText(page->mainText());
    });
    overlay->addSubview(picker);
}

void Measurement::animateIn()
{
    std::weak_ptr<ui::View> weak = weak_from_this();
    delay(0.4, [weak] {
        if (auto page = weak.lock())
            fadeIn(*page);
    });
}

void Measurement::placeInRightHalf()
{
    setX(*this, deviceUsefulWidth() / 2);
    setAlpha(0);
    checkBackPositions();
    animateIn();
}

void Measurement::showLayoutOnTheLeft()
{
    auto overlay = mainHelp();
    if (!overlay)
        return;
    overlay->setHexagonPosition(MainHelpOverlay::HexagonPosition::left);
    if (auto picture = hexagonImage())
        fadeToNewImage(overlay->hexagon()->centerImage(), *picture, 0.4);
}

void Measurement::setUpRightButton(const std::string& title, std::function<void()> action)
{
    auto overlay = mainHelp();
    if (!overlay)
        return;
    auto left = overlay->leftButton();
    auto right = overlay->rightButton();
    left->setStandardButtonType(StandardButton::StandArdButtonType::outlined);
    left->setAlpha(0);
    right->setText(title);
    right->setAlpha(1);
    double pageX = x(*this);
    double pageRight = rightX(*this);
    ui::View::animate(0.3, [left, right, pageX, pageRight] {
        setX(*left, pageX);
        setRightX(*right, pageRight);
    });
    right->setDidTouchUpInside(std::move(action));
}

void Measurement::postSetUp()
{
    auto overlay = mainHelp();
    if (!overlay)
        return;
    placeInRightHalf();
    auto hexagon = overlay->hexagon();
    setCenterX(*hexagon, 0.25 * width(*overlay));
    hexagon->setAlpha(0);
    hexagon->rotateAway();

    auto left = overlay->leftButton();
    auto right = overlay->rightButton();
    left->setStandardButtonType(StandardButton::StandArdButtonType::outlined);
    left->setText("Change Lens");
    right->setText("Next");
    left->setAlpha(1);
    right->setAlpha(1);
    double pageX = x(*this);
    double pageRight = rightX(*this);
    ui::View::animate(0.3, [left, right, hexagon, pageX, pageRight] {
        setX(*left, pageX);
        setRightX(*right, pageRight);
        hexagon->setAlpha(1);
    });
    std::weak_ptr<ui::View> weak = weak_from_this();
    left->setDidTouchUpInside([weak] {
        if (auto page = std::static_pointer_cast<Measurement>(weak.lock()))
            page->addPicker();
    });
    right->setDidTouchUpInside(onOverlay([](MainHelpOverlay& help) { help.next(); }));
    showLayoutOnTheLeft();
}

std::shared_ptr<Measurement1> Measurement1::create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = std::shared_ptr<Measurement1>(new Measurement1(frame));
    page->setUp(overlay);
    return page;
}

std::string Measurement1::mainText() const
{
    return "Stick a length of tape horizontally on a wall at the height of the lens. Cut the tape so it is of an exact "
           "length, about 6' will suffice. Mark the mid point on the tape. Position Orvane Tessel about 15' away from "
           "the wall.";
}

void Measurement1::postSetUp()
{
    placeInRightHalf();
    setUpRightButton("Next", onOverlay([](MainHelpOverlay& help) { help.next(); }));
    showLayoutOnTheLeft();
}

std::shared_ptr<Measurement2> Measurement2::create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = std::shared_ptr<Measurement2>(new Measurement2(frame));
    page->setUp(overlay);
    return page;
}

std::string Measurement2::mainText() const
{
    return "Measure the distance from the lens nodal point (about half way down it\u2019s length) to the mid point on "
           "the tape on the wall.\n\nNow tell us what that was (in decimal feet  - so 15 foot 6 inches would be 15.5).";
}

void Measurement2::postSetUp()
{
    placeInRightHalf();
    if (auto delegate = wizardDelegate())
        delegate->measurementStepStarted();
    std::weak_ptr<ui::View> weak = weak_from_this();
    setUpRightButton("Feet Measured", [weak] {
        if (auto page = std::static_pointer_cast<Measurement2>(weak.lock()))
            page->startDistanceEntry();
    });
    showLayoutOnTheLeft();
}

void Measurement2::startDistanceEntry()
{
    auto overlay = mainHelp();
    if (!overlay)
        return;
    std::weak_ptr<ui::View> weak = weak_from_this();
    auto entry = AlertViewWithTextInput::create(
        "DISTANCE IN FEET", { "SAVE", "CANCEL" }, ui::KeyboardType::decimalPad, [weak](const std::string& text) {
            auto page = std::static_pointer_cast<Measurement2>(weak.lock());
            return page && page->distanceEntered(text);
        });
    overlay->addSubview(entry);
}

bool Measurement2::distanceEntered(const std::string& text)
{
    if (text.empty())
        return false;
    auto feet = doubleValue(text);
    if (!feet)
        return false;
    if (auto delegate = wizardDelegate())
        delegate->distanceMeasured(*feet);
    if (auto overlay = mainHelp())
        overlay->next();
    return true;
}

}
