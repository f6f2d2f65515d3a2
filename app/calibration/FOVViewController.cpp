/*
 * Carries a measurement from two typed lengths to one saved camera angle. The rectangle overlay
 * holds the current distance and width: they are loaded into it from the stored defaults, changed
 * through the alerts, and read back for the button texts and for storage. The angle is not
 * computed here; saveMeasurement takes what the overlay reports and hands it to the device's
 * angles.
 */
#include "app/calibration/FOVViewController.h"

#include "app/capture/CameraDeviceType.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/calibration/FOVHelp.h"
#include "app/cameradata/DeviceType.h"
#include "app/cameraviews/RectangleDraw.h"
#include "app/capture/MetalCamera.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButtonWithLeftIcon.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/Model.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/CaptureDeviceDiscovery.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace orv {

namespace {

constexpr const char* distanceKey = "distance";
constexpr const char* objectWidthKey = "objectWidth";

}

std::optional<float> measurementLength(const std::string& text)
{
    // A sign, digits with a point and an exponent are a number as the platform writes one; a leading plus is too.
    std::string_view digits = text;
    // The plus is dropped because from_chars refuses one. "+2.5" gives 2.5, while "+-2.5" keeps
    // its plus and fails, as does a lone "+".
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be consumed: "2,5" stops at the comma after reading 2 and is refused.
    // An overflow such as "1e99" arrives as an error, while "inf" parses and is caught by the
    // finite test. Zero and negative lengths pass.
    if (digits.empty() || error != std::errc {} || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::shared_ptr<FOVViewController> FOVViewController::create(shell::CameraType type, std::shared_ptr<DeviceType> angles)
{
    // The constructor is protected, so std::make_shared could not reach it.
    return std::shared_ptr<FOVViewController>(new FOVViewController(type, std::move(angles)));
}

FOVViewController::FOVViewController(shell::CameraType type, std::shared_ptr<DeviceType> angles)
    : m_cameraType(type)
    , m_angles(std::move(angles))
{
}

FOVViewController::~FOVViewController() = default;

void FOVViewController::viewDidLoad()
{
    // The order matters. The overlay must exist before the saved lengths are put into it,
    // addCamera comes before autoFocus and switchCamera, which go through m_camera, and the top
    // bar comes before the buttons placed in it. addButtons also shows the lengths, so they must
    // be restored by then.
    DefaultViewController::viewDidLoad();
    addPreview(true);
    m_rectangleDraw = RectangleDraw::create(overlayFrame());
    addOverlay(m_rectangleDraw);
    restoreSavedVariables();
    addCamera();
    m_camera->autoFocus();
    addTopBar();
    addButtons();
    setupVision();
    addHelp(FOVHelp::create(view()->bounds()));
    switchCamera();
}

void FOVViewController::restoreSavedVariables()
{
    // A key with no stored value leaves the overlay's own starting length in place.
    auto defaults = pf::UserDefaults::standard();
    // Stored at single precision; widened as they are read.
    if (auto distance = defaults->real(distanceKey))
        m_rectangleDraw->setDistance(static_cast<float>(*distance));
    if (auto width = defaults->real(objectWidthKey))
        m_rectangleDraw->setObjectWidth(static_cast<float>(*width));
}

void FOVViewController::addButtons()
{
    // The controller holds these buttons, so a strong capture in their callbacks would keep it
    // alive in a cycle.
    std::weak_ptr<FOVViewController> weak = self<FOVViewController>();
    m_saveButton = SimpleMenuButton::create(30, SimpleButtonType::save, [weak] {
        if (auto self = weak.lock())
            self->saveMeasurement();
    });
    m_saveButton->setColorToUse(appColor());
    m_topMenu->addSubview(m_saveButton);
    setRightX(*m_saveButton, orv::width(*m_topMenu) - 20);
    verticallyCenterInSuperView(*m_saveButton);

    // The row is laid out from the right: each length button's right edge goes 20 left of the x of
    // the button placed before it, so a save button at x 300 puts the width button's edge at 280.
    // The "30" is only a starting text, replaced by updateButtons at the end.
    auto lengthButton = [this](SimpleButtonType icon, double right) {
        auto button = StandardButtonWithLeftIcon::create(
            { 0, 0, 80, 30 }, "30", appColor(), icon, StandardButton::StandArdButtonType::outlined);
        button->setCustomColor(appColor());
        m_topMenu->addSubview(button);
        setRightX(*button, right);
        verticallyCenterInSuperView(*button);
        return button;
    };
    m_objectWidth = lengthButton(SimpleButtonType::width, x(*m_saveButton) - 20);
    m_objectWidth->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            self->editWidth();
    });
    m_objectDistance = lengthButton(SimpleButtonType::height, x(*m_objectWidth) - 20);
    m_objectDistance->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            self->editDistance();
    });
    updateButtons();
}

void FOVViewController::switchCamera()
{
    auto found = media::CaptureDeviceDiscovery::devices(
        { deviceTypeFor(m_cameraType) }, media::MediaType::video, media::DevicePosition::back);
    // The callers offer only the kinds the device has; without one the camera stays on its default.
    if (!found.empty())
        m_camera->changeCamera(found.front());
}

void FOVViewController::updateButtons()
{
    m_objectDistance->setText(roundTo(m_rectangleDraw->distance(), 1));
    m_objectWidth->setText(roundTo(m_rectangleDraw->objectWidth(), 1));
}

void FOVViewController::saveLengths()
{
    auto defaults = pf::UserDefaults::standard();
    // Narrowed to float first, so the float that restoreSavedVariables reads back equals the one
    // stored; 0.1 is kept as about 0.1000000015.
    defaults->set(distanceKey, static_cast<double>(static_cast<float>(m_rectangleDraw->distance())));
    defaults->set(objectWidthKey, static_cast<double>(static_cast<float>(m_rectangleDraw->objectWidth())));
    // discard: a setting not written stays pending; the store retries it and tells the user
    (void)defaults->synchronize();
    updateButtons();
}

void FOVViewController::editWidth()
{
    askForLength("Object Width", "Update", m_rectangleDraw->objectWidth(), true);
}

void FOVViewController::editDistance()
{
    askForLength("Object Distance", "UPDATE", m_rectangleDraw->distance(), false);
}

void FOVViewController::askForLength(
    const std::string& title, const std::string& updateTitle, double current, bool width)
{
    std::weak_ptr<FOVViewController> weak = self<FOVViewController>();
    auto alert = AlertViewWithTextInput::create(title, { updateTitle, "Cancel" },
        ui::KeyboardType::numbersAndPunctuation, [weak, width](const std::string& text) {
            // False means that no length was changed, because the text was not a number or the
            // controller is gone.
            auto self = weak.lock();
            auto value = measurementLength(text);
            if (!self || !value)
                return false;
            if (width)
                self->m_rectangleDraw->setObjectWidth(*value);
            else
                self->m_rectangleDraw->setDistance(*value);
            self->saveLengths();
            return true;
        });
    // Confirming this text unedited sets the length to the rounded figure, not to the exact one
    // held.
    alert->inputLabel()->setText(roundTo(current, 2));
    view()->addSubview(alert);
}

DeviceType* FOVViewController::deviceAngles() const
{
    // Angles passed to create win over the model's. The caller does not own the result, which is
    // null when the model's object is not a DeviceType.
    if (m_angles)
        return m_angles.get();
    return dynamic_cast<DeviceType*>(&shell::Model::sharedInstance()->deviceType());
}

void FOVViewController::saveMeasurement()
{
    // The range test below is negated as a whole so that a not-a-number angle, which fails both
    // comparisons, is refused too.
    double angle = m_rectangleDraw->fov();
    auto angles = deviceAngles();
    // An angle no rectangle has given (0 before the first, or one from a width or distance of 0 or below) would
    // leave the lens simulation with no width to scale by, so the previous angle stays.
    if (!angles || !(angle > 0 && angle < 180)) {
        view()->addSubview(AlertView::create("No Angle Measured", { "OK" },
            "Point the camera at the rectangle until its angle of view is shown, then save again."));
        return;
    }
    angles->setAngle(m_cameraType, angle);
    angles->save();
    addSpinner();
    std::weak_ptr<FOVViewController> weak = self<FOVViewController>();
    // The half second is a fixed acknowledgement; save has already returned by now.
    delay(0.5, [weak] {
        if (auto self = weak.lock())
            self->stopSpinner();
    });
}

}
