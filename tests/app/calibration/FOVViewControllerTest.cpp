// The field-of-view measurement screen: typed lengths, detection from a frame with a drawn sheet, saving the angle
// for the measured camera, and the help that comes first.

#include "app/calibration/FOVViewController.h"
#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/calibration/FOVHelp.h"
#include "app/cameradata/DeviceType.h"
#include "app/cameraviews/RectangleDraw.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/PageControl.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/controls/StandardButtonWithLeftIcon.h"
#include "app/ui/Spinner.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/CaptureSession.h"
#include "tests/app/calibration/MeasurementFixture.h"

#include <gtest/gtest.h>

using orv::FOVViewController;

namespace {

// Every test builds its own screen through push(), feeds it typed text or drawn frames, and reads
// the results from the controller's overlay. The angles object is handed to the controller and
// kept here too, so a test sees what the screen saved without asking the screen.
struct FOVViewControllerTest : test::MeasurementFixture {
    // Each call replaces angles with a newly created DeviceType, so a second push in one test
    // shares nothing in memory with the first; whatever carries over must have been stored.
    std::shared_ptr<FOVViewController> push(shell::CameraType type = shell::CameraType::wideAngle)
    {
        angles = orv::DeviceType::create();
        auto controller = FOVViewController::create(type, angles);
        navigation->pushViewController(controller, false);
        advance(0.5);
        return controller;
    }
    // Null means that no text alert is in the controller's view, which is how the tests recognise
    // a closed one. With several present, the last one found is returned.
    std::shared_ptr<orv::AlertViewWithTextInput> alert(FOVViewController& controller)
    {
        auto alerts = find<orv::AlertViewWithTextInput>(*controller.view());
        return alerts.empty() ? nullptr : alerts.back();
    }
    /// Types into the open alert and presses its first button.
    void type(FOVViewController& controller, const std::string& text)
    {
        auto open = alert(controller);
        // A failed ASSERT returns from this helper only, so the calling test carries on with its
        // next line.
        ASSERT_NE(open, nullptr);
        open->inputLabel()->setText(text);
        tapView(*open->buttons().front());
        // The pause lets an accepted alert leave the view, so that alert() can return null
        // straight afterwards.
        advance(0.6);
    }
    std::shared_ptr<orv::DeviceType> angles;
};

}

TEST(MeasurementLengthTest, OnlyAPlainDecimalNumberIsALength)
{
    struct Case {
        const char* text;
        // The optional keeps a refused text (nullopt) apart from a typed zero, which is a valid
        // result.
        std::optional<float> expected;
        const char* why;
    };
    const Case cases[] = {
        { "48.3", 48.3f, "a point as the separator" },
        { "60", 60.0f, "a whole number" },
        { "0", 0.0f, "no range check: zero is taken" },
        { "-5", -5.0f, "nor are negative lengths refused" },
        { "+5", 5.0f, "a plus sign may lead" },
        { "1e2", 100.0f, "an exponent is a number's own" },
        { "+-5", std::nullopt, "but not two signs" },
        { "48,3", std::nullopt, "a comma is not read" },
        { "48.3cm", std::nullopt, "nothing may follow the number" },
        { " 48", std::nullopt, "nor precede it" },
        { "", std::nullopt, "empty" },
        { "inf", std::nullopt, "no infinity" },
        { "nan", std::nullopt, "no not-a-number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The comparison is exact. It holds for 48.3 because both sides are single precision; a
        // parser returning a rounded or differently parsed value would fail.
        EXPECT_EQ(orv::measurementLength(c.text), c.expected);
    }
}

TEST_F(FOVViewControllerTest, TypedLengthsAreStoredAtSinglePrecisionAndBadOnesRefused)
{
    auto controller = push();
    closeHelp(*controller);
    EXPECT_EQ(controller->objectDistance()->text(), "60") << "first use: the overlay's defaults";
    EXPECT_EQ(controller->objectWidth()->text(), "48");

    tapView(*controller->objectWidth());
    advance(1);
    ASSERT_NE(alert(*controller), nullptr);
    EXPECT_EQ(alert(*controller)->inputLabel()->text(), "48");
    // All three texts go into the same alert. type() requires an open one, so a refused entry that
    // closed it would also make the next round fail.
    for (const char* bad : { "48,3", "48.3 cm", "" }) {
        SCOPED_TRACE(bad);
        type(*controller, bad);
        EXPECT_NE(alert(*controller), nullptr) << "the alert stays open";
        EXPECT_DOUBLE_EQ(controller->rectangleDraw()->objectWidth(), 48);
    }
    type(*controller, "48.3");
    EXPECT_EQ(alert(*controller), nullptr) << "a number closes the alert";
    auto defaults = pf::UserDefaults::standard();
    // The typed 48.3 passes through a float before it is stored as a double, which leaves
    // 48.29999923706055. The gap to the double 48.3 is about 7.6e-7, far beyond what
    // EXPECT_DOUBLE_EQ tolerates, so the literal has to be written out.
    EXPECT_DOUBLE_EQ(defaults->real("objectWidth").value(), 48.29999923706055);
    // The distance has not been edited at this point, so its 60 can only come from saving the
    // width.
    EXPECT_DOUBLE_EQ(defaults->real("distance").value(), 60) << "both are written together";
    EXPECT_EQ(controller->objectWidth()->text(), "48.3");
    tapView(*controller->objectWidth());
    advance(1);
    EXPECT_EQ(alert(*controller)->inputLabel()->text(), "48.3");
    // The width alert has to go before the distance is tapped, because type() writes into
    // whichever alert it finds last.
    tapView(*alert(*controller)->buttons().back());
    advance(0.6);

    tapView(*controller->objectDistance());
    advance(1);
    type(*controller, "100");
    EXPECT_DOUBLE_EQ(controller->rectangleDraw()->distance(), 100);

    auto reopened = push();
    EXPECT_EQ(reopened->objectDistance()->text(), "100") << "read back when the screen loads";
    EXPECT_EQ(reopened->objectWidth()->text(), "48.3");
}

TEST_F(FOVViewControllerTest, ADetectedSheetGivesTheAngleAndANewDistanceReEvaluatesIt)
{
    auto controller = push();
    closeHelp(*controller);
    // The sheet spans x 160 to 480, which is 320 of the frame's 640 pixels. Detection finishes on
    // a background queue, hence the wait for features before anything is read.
    controller->captureOutput(test::frameWithSheet(160, 480));
    ASSERT_TRUE(pumpUntil([&] { return !controller->rectangleDraw()->features().empty(); }));
    // Features alone do not change the angle; the overlay works it out while drawing, so fov() is
    // read only after a render.
    drawn();
    // A 48 wide sheet over half the picture means the whole picture is 96 wide at distance 60, so
    // the angle is 2 * atan(48 / 60) = 77.32 degrees. The tolerance of 0.5 leaves room for
    // slightly misplaced corners.
    EXPECT_NEAR(controller->rectangleDraw()->fov(), 77.32, 0.5) << "48 wide at 60 filling half the picture";
    EXPECT_GE(controller->renderView()->imageCount(), 1) << "the frame reached the preview";

    tapView(*controller->objectDistance());
    advance(1);
    // No second frame is sent. The overlay keeps its features and evaluates them again with the
    // new distance: 2 * atan(48 / 100) = 51.28 degrees.
    type(*controller, "100");
    drawn();
    EXPECT_NEAR(controller->rectangleDraw()->fov(), 51.28, 0.5) << "the same sheet, farther away";
}

TEST_F(FOVViewControllerTest, SavingStoresTheAngleAsTheMeasuredCamerasOwn)
{
    struct Case {
        shell::CameraType camera;
        const char* why;
    };
    const Case cases[] = {
        { shell::CameraType::wideAngle, "opened from the viewfinder" },
        { shell::CameraType::superWideAngle, "opened from the accuracy page for the ultra-wide camera" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto controller = push(c.camera);
        closeHelp(*controller);
        // The angle is read per camera before the attempt, because the expectation is that it
        // stays the same, not that it has some particular value.
        double before = angles->angle(c.camera);
        // Saving is called directly while the overlay still has no features, to reach the refusal
        // path.
        controller->saveMeasurement();
        advance(0.1);
        EXPECT_EQ(angles->angle(c.camera), before) << "no rectangle yet: nothing to save";
        auto told = find<orv::AlertView>(*controller->view());
        ASSERT_EQ(told.size(), 1u) << "and the user is told";
        advance(1);
        tapView(*told.front()->buttons().back());
        advance(0.6);

        controller->captureOutput(test::frameWithSheet(160, 480));
        ASSERT_TRUE(pumpUntil([&] { return !controller->rectangleDraw()->features().empty(); }));
        drawn();
        double measured = controller->rectangleDraw()->fov();
        tapView(*controller->saveButton());
        // No time passes between the tap and this check, so the spinner must appear within the tap
        // itself. It is gone again 0.6 s later.
        EXPECT_NE(controller->spinner(), nullptr) << "the only acknowledgement";
        EXPECT_DOUBLE_EQ(angles->angle(c.camera), measured);
        // A separate DeviceType is created here, so the value must have been stored and not merely
        // set on the shared angles object.
        EXPECT_DOUBLE_EQ(orv::DeviceType::create()->angle(c.camera), measured) << "kept on the device";
        advance(0.6);
        EXPECT_EQ(controller->spinner(), nullptr);
    }
}

TEST_F(FOVViewControllerTest, TheCameraStartsOnlyWhenTheHelpCloses)
{
    // The fixture's synthetic source includes an ultra-wide camera, without which this type would
    // have no device to find.
    auto controller = push(shell::CameraType::superWideAngle);
    ASSERT_NE(controller->help(), nullptr);
    EXPECT_EQ(controller->help()->pageControl()->numberOfPages(), 5);
    EXPECT_EQ(controller->request().maximumObservations, 0);
    EXPECT_DOUBLE_EQ(controller->request().minimumSize, 0.1);
    // The device is chosen asynchronously. This first wait guards the next one, whose condition
    // dereferences the device.
    ASSERT_TRUE(pumpUntil([&] { return controller->camera()->videoCaptureDevice() != nullptr; }));
    ASSERT_TRUE(pumpUntil([&] {
        return controller->camera()->videoCaptureDevice()->deviceType() == media::DeviceType::builtInUltraWideCamera;
    })) << "the preview comes from the measured camera";
    EXPECT_FALSE(controller->camera()->captureSession()->isRunning());
    // The real close button is pressed instead of calling closeHelp(), which only removes the view
    // and would leave the session stopped.
    tapView(*controller->help()->closeButton());
    EXPECT_TRUE(pumpUntil([&] { return controller->camera()->captureSession()->isRunning(); }));
    advance(0.5);
    EXPECT_EQ(controller->help()->superview(), nullptr);
    // Stopping is asynchronous as well. Waiting for it means the session is idle before the
    // fixture's destructor switches the camera source back.
    controller->camera()->stopRunningCaptureSession();
    EXPECT_TRUE(pumpUntil([&] { return !controller->camera()->captureSession()->isRunning(); }));
}

TEST_F(FOVViewControllerTest, Screenshot)
{
    auto controller = push();
    closeHelp(*controller);
    controller->captureOutput(test::frameWithSheet(160, 480));
    ASSERT_TRUE(pumpUntil([&] { return !controller->rectangleDraw()->features().empty(); }));
    advance(0.5);
    saveScreenshot("fov-measurement");
}

TEST_F(FOVViewControllerTest, HelpScreenshot)
{
    auto controller = push();
    controller->help()->showPage(3, false);
    advance(0.5);
    saveScreenshot("fov-help");
}
