/*
 * Drives camera settings through a fake V4L2 device and checks what reaches it and what the camera
 * reports back. A test typically fills a FakeNode with controls, wraps it in V4l2Controls and
 * hands that to a GreyCamera; changes then go in through configure, and the node's values or
 * region show the outcome. Values are also set on the node directly, as a camera changing by
 * itself would do, and read back through the device. Settings for which the node has no control
 * are expected to be done on the picture instead.
 */
#include "platform/media/CameraControls.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/SyntheticCamera.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/media/FakeV4l2Node.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

namespace {

using FakeNode = test::FakeV4l2Node;
using test::GreyCamera;

template <class Change> void configure(media::CaptureDevice& camera, Change change)
{
    // A failed ASSERT leaves just this function: the change is skipped, the failure is recorded
    // and the calling test goes on.
    ASSERT_FALSE(camera.lockForConfiguration().isError());
    change(camera);
    camera.unlockForConfiguration();
}

}

TEST(V4l2ControlsTest, FindsTheCameraControlsAndSetsThemWithinTheirRanges)
{
    auto node = FakeNode::webcam();
    node->add(V4L2_CID_AUTO_FOCUS_START, 0, 0, 0, 0, V4L2_CTRL_FLAG_DISABLED);
    auto controls = media::V4l2Controls::create(node);
    EXPECT_TRUE(controls->has(media::CameraControl::zoom));
    EXPECT_FALSE(controls->has(media::CameraControl::focusStart)) << "a disabled control counts as missing";
    // V4L2 numbers manual exposure 1 and aperture priority 3, while CameraControl uses a plain
    // switch of 0 for manual and 1 for automatic. The wrapper translates both ways.
    EXPECT_EQ(controls->value(media::CameraControl::exposureAuto).value(), 1) << "aperture priority is automatic";

    ASSERT_FALSE(controls->setValue(media::CameraControl::exposureAuto, 0).isError());
    EXPECT_EQ(node->get(V4L2_CID_EXPOSURE_AUTO), V4L2_EXPOSURE_MANUAL);
    ASSERT_FALSE(controls->setValue(media::CameraControl::exposureAuto, 1).isError());
    EXPECT_EQ(node->get(V4L2_CID_EXPOSURE_AUTO), V4L2_EXPOSURE_APERTURE_PRIORITY)
        << "the camera has no full automatic mode";

    struct Case {
        media::CameraControl control;
        int asked;
        int set;
    };
    // 9000 and -5 lie outside the ranges and end on the bounds 6500 and 0. 3204 and 128 lie inside
    // but between two steps and end on 3200 and 125.
    for (auto [control, asked, set] : { Case { media::CameraControl::whiteBalanceTemperature, 9000, 6500 },
             Case { media::CameraControl::whiteBalanceTemperature, 3204, 3200 },
             Case { media::CameraControl::focusPosition, -5, 0 },
             Case { media::CameraControl::focusPosition, 128, 125 } }) {
        SCOPED_TRACE(media::cameraControlName(control));
        ASSERT_FALSE(controls->setValue(control, asked).isError());
        EXPECT_EQ(controls->value(control).value(), set) << "clamped and put on the control's step";
    }
    EXPECT_TRUE(controls->setValue(media::CameraControl::focusStart, 1).isError());
    // Makes the node turn the write down, so this error comes from the device and not from a
    // missing control; its message must name the setting.
    node->refuse.insert(V4L2_CID_ZOOM_ABSOLUTE);
    auto refused = controls->setValue(media::CameraControl::zoom, 200);
    ASSERT_TRUE(refused.isError());
    EXPECT_NE(refused.error().message.find("zoom"), std::string::npos);
}

TEST(V4l2ControlsTest, ACameraWithItsOwnControlsTakesTheSettingsAndReportsItsValues)
{
    auto node = FakeNode::webcam();
    auto camera = GreyCamera::create(media::V4l2Controls::create(node));
    EXPECT_TRUE(camera->simulatedControls().empty());
    camera->nextVideoFrame(0);
    EXPECT_TRUE(GreyCamera::tones(camera->lastState)[0][128] == 128) << "nothing done on the picture";

    configure(*camera, [](media::CaptureDevice& d) { d.setExposureModeCustom(1.0 / 50, 100); });
    EXPECT_EQ(node->get(V4L2_CID_EXPOSURE_AUTO), V4L2_EXPOSURE_MANUAL);
    // 1/50 s is 20000 µs, and 20000 / 100 = 200; read the other way, the 333 below is 0.0333 s.
    EXPECT_EQ(node->get(V4L2_CID_EXPOSURE_ABSOLUTE), 200) << "a fiftieth of a second in 100 µs units";
    node->set(V4L2_CID_EXPOSURE_ABSOLUTE, 333);
    EXPECT_DOUBLE_EQ(camera->exposureDuration(), 0.0333) << "the camera's own value is reported";
    configure(*camera, [](media::CaptureDevice& d) { d.setExposureMode(media::ExposureMode::continuousAutoExposure); });
    EXPECT_EQ(node->get(V4L2_CID_EXPOSURE_AUTO), V4L2_EXPOSURE_APERTURE_PRIORITY);

    configure(*camera, [](media::CaptureDevice& d) { d.setFocusModeLocked(0.2); });
    EXPECT_EQ(node->get(V4L2_CID_FOCUS_AUTO), 0);
    // The unit runs against the lens position, over 250 units here: (1 - 0.2) × 250 = 200, and the
    // 50 set below reads back as 1 - 50 / 250 = 0.8.
    EXPECT_EQ(node->get(V4L2_CID_FOCUS_ABSOLUTE), 200) << "lens position 0.2 lies near: high in the camera's unit";
    int reports = 0;
    camera->addObserver(media::DeviceKey::lensPosition, [&] { ++reports; });
    node->set(V4L2_CID_FOCUS_ABSOLUTE, 50); // The camera's own focus moved.
    // Observers have been told of the move by the time this frame is delivered.
    camera->nextVideoFrame(1.0 / 30);
    EXPECT_DOUBLE_EQ(camera->lensPosition(), 0.8);
    EXPECT_EQ(reports, 1);

    // Goes from a temperature to gains and back to a temperature on the node; the tolerance of 10
    // leaves room for that calculation and the control's step.
    auto warm = camera->deviceWhiteBalanceGainsFor({ 3200, 0 });
    configure(*camera, [&](media::CaptureDevice& d) { d.setWhiteBalanceModeLocked(warm); });
    EXPECT_EQ(node->get(V4L2_CID_AUTO_WHITE_BALANCE), 0);
    EXPECT_NEAR(node->get(V4L2_CID_WHITE_BALANCE_TEMPERATURE), 3200, 10);
    configure(*camera,
        [](media::CaptureDevice& d) { d.setWhiteBalanceMode(media::WhiteBalanceMode::continuousAutoWhiteBalance); });
    node->set(V4L2_CID_WHITE_BALANCE_TEMPERATURE, 5000);
    camera->nextVideoFrame(2.0 / 30);
    EXPECT_NEAR(camera->temperatureAndTintValues(camera->deviceWhiteBalanceGains()).temperature, 5000, 1)
        << "the automatic white balance reports the camera's temperature";

    configure(*camera, [](media::CaptureDevice& d) { d.setVideoZoomFactor(3); });
    // The zoom control counts in hundredths, so a factor of 3 is 300.
    EXPECT_EQ(node->get(V4L2_CID_ZOOM_ABSOLUTE), 300);
}

TEST(V4l2ControlsTest, WhatTheCameraLacksIsDoneOnThePictureAndNamed)
{
    auto node = std::make_shared<FakeNode>();
    node->add(V4L2_CID_FOCUS_AUTO, 0, 1, 1, 1);
    node->add(V4L2_CID_FOCUS_ABSOLUTE, 0, 100, 1, 100);
    auto camera = GreyCamera::create(media::V4l2Controls::create(node));
    EXPECT_EQ(camera->simulatedControls(), (std::vector<std::string> { "exposure", "white balance", "zoom" }));

    configure(*camera, [](media::CaptureDevice& d) {
        d.setExposureMode(media::ExposureMode::locked);
        // The bias is set while exposure is locked and has to take effect once the automatic mode
        // is back.
        d.setExposureTargetBias(1);
        d.setExposureMode(media::ExposureMode::continuousAutoExposure);
        d.setVideoZoomFactor(2);
    });
    camera->nextVideoFrame(0);
    // Entry 128 of the tone table is what mid grey turns into; it stays 128 when nothing is done
    // on the picture, as in the test above.
    EXPECT_GT(GreyCamera::tones(camera->lastState)[1][128], 150) << "a stop brighter on the picture";
    EXPECT_DOUBLE_EQ(camera->lastState.zoom, 2) << "zoom is done on the picture";
    EXPECT_DOUBLE_EQ(camera->lastState.defocus, 0) << "the real lens focuses";

    // The stand-in cameras are simulations through and through and name nothing.
    auto synthetic
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    EXPECT_TRUE(synthetic->simulatedControls().empty());
    EXPECT_TRUE(synthetic->isFocusPointOfInterestSupported());
}

TEST(V4l2ControlsTest, ARefusedSettingIsSaidOnTheConsoleAndTheRestGoesOn)
{
    auto node = FakeNode::webcam();
    node->refuse.insert(V4L2_CID_EXPOSURE_ABSOLUTE);
    auto camera = GreyCamera::create(media::V4l2Controls::create(node));
    // Capturing starts before the change, as the refusal is written while the configuration runs.
    test::ConsoleCapture console;
    configure(*camera, [](media::CaptureDevice& d) {
        d.setExposureModeCustom(1.0 / 100, 200);
        // Follows the refused exposure in the same configuration, so its arrival at the node shows
        // that the refusal did not stop the rest.
        d.setFocusModeLocked(1);
    });
    EXPECT_TRUE(console.contains("The camera refused a setting: cannot set the camera's exposure time"));
    EXPECT_EQ(node->get(V4L2_CID_FOCUS_ABSOLUTE), 0) << "farthest is the camera's lowest value";
}

TEST(V4l2ControlsTest, AMissingDeviceNodeIsAnError)
{
    auto driver = media::openV4l2Driver("/dev/no-such-video-node");
    // Stops here if the open succeeds, since the next line reads error().
    ASSERT_TRUE(driver.isError());
    EXPECT_EQ(driver.error().code, pf::ErrorCode::notFound);
}

TEST(V4l2ControlsTest, ACameraWhoseRegionServesExposureMetersWhereItIsTold)
{
    auto node = FakeNode::webcamWithFocusRegion();
    // Starts with the region used for focus alone, so the check below can tell adding the exposure
    // flag from replacing the value.
    node->set(test::regionUsesControl, test::regionForFocus);
    auto camera = GreyCamera::create(media::V4l2Controls::create(node));
    ASSERT_TRUE(camera->isExposurePointOfInterestSupported());
    using Square = std::array<long long, 4>;
    auto sent = [&] { return Square { node->region.left, node->region.top, node->region.width, node->region.height }; };
    configure(*camera, [](media::CaptureDevice& d) { d.setExposurePointOfInterest(0.25, 0.75); });
    // 0.25 × 640 = 160 and 0.75 × 480 = 360 give the centre; half of the 120-pixel side comes off
    // each, which leaves 100 and 300.
    EXPECT_EQ(sent(), (Square { 100, 300, 120, 120 })) << "the square around the point";
    EXPECT_EQ(node->get(test::regionUsesControl), test::regionForExposure | test::regionForFocus)
        << "exposure is added to what the camera used the region for";
    auto point = camera->exposurePointOfInterest();
    EXPECT_EQ(point, (std::array<double, 2> { 0.25, 0.75 }));

    configure(*camera, [](media::CaptureDevice& d) { d.setExposurePointOfInterest(2, -1); });
    // The point is brought to (1, 0) and the square is then moved inside the picture: left is 640
    // - 120 = 520, top is 0.
    EXPECT_EQ(sent(), (Square { 520, 0, 120, 120 })) << "a point outside is kept to the picture";
    auto before = sent();
    // An ordinary clamp does not stop NaN, as comparisons with it are false, so this case is
    // checked apart from the points outside the picture.
    configure(*camera, [](media::CaptureDevice& d) { d.setExposurePointOfInterest(std::nan(""), 0.5); });
    EXPECT_EQ(sent(), before) << "a point that is no number changes nothing";
    camera->setExposurePointOfInterest(0.5, 0.5);
    EXPECT_EQ(sent(), before) << "nothing changes outside a configuration";

    struct Case {
        const char* what;
        std::shared_ptr<FakeNode> node;
    };
    auto focusOnly = FakeNode::webcamWithFocusRegion();
    // Replaces the control with one that offers the focus flag alone, so exposure cannot be added
    // to it.
    focusOnly->add(test::regionUsesControl, 0, test::regionForFocus, 1, test::regionForFocus);
    for (const auto& c : { Case { "a camera without the region", FakeNode::webcam() },
             Case { "a region the camera puts to focus alone", focusOnly } }) {
        SCOPED_TRACE(c.what);
        auto other = GreyCamera::create(media::V4l2Controls::create(c.node));
        EXPECT_FALSE(other->isExposurePointOfInterestSupported());
        configure(*other, [](media::CaptureDevice& d) { d.setExposurePointOfInterest(0.25, 0.75); });
        // The fake's region keeps width 0 until something is sent to it.
        EXPECT_EQ(c.node->region.width, 0u) << "nothing is sent";
        EXPECT_EQ(other->exposurePointOfInterest(), (std::array<double, 2> { 0.25, 0.75 })) << "the point is kept";
    }
}

TEST(V4l2ControlsTest, ACameraWithAFocusRegionFocusesWhereItIsTold)
{
    auto node = FakeNode::webcamWithFocusRegion();
    auto camera = GreyCamera::create(media::V4l2Controls::create(node));
    ASSERT_TRUE(camera->isFocusPointOfInterestSupported());
    configure(*camera, [](media::CaptureDevice& d) {
        d.setFocusPointOfInterest(0.25, 0.75);
        d.setFocusMode(media::FocusMode::autoFocus);
    });
    // A 120-pixel square (a quarter of 480) centred on (160, 360) of the 640 × 480 picture.
    EXPECT_EQ(node->region.left, 100);
    EXPECT_EQ(node->region.top, 300);
    EXPECT_EQ(node->region.width, 120u);
    EXPECT_EQ(node->region.height, 120u);
    EXPECT_EQ(node->get(test::regionUsesControl), test::regionForExposure | test::regionForFocus)
        << "focus is added to what the camera used the region for";

    configure(*camera, [](media::CaptureDevice& d) { d.setFocusPointOfInterest(1, 0); });
    // Centred on (640, 0), the square would start at 580 and -60; it is shifted to 520 and 0
    // instead.
    EXPECT_EQ(node->region.left, 520) << "a point at the edge keeps the region inside the picture";
    EXPECT_EQ(node->region.top, 0);

    struct Case {
        const char* what;
        std::shared_ptr<FakeNode> node;
    };
    auto exposureOnly = FakeNode::webcamWithFocusRegion();
    // Mirrors the exposure test: with the exposure flag alone on offer, focus cannot use the
    // region.
    exposureOnly->add(test::regionUsesControl, 0, test::regionForExposure, 1, test::regionForExposure);
    for (const auto& c : { Case { "a camera without the region", FakeNode::webcam() },
             Case { "a region the camera puts to exposure alone", exposureOnly } }) {
        SCOPED_TRACE(c.what);
        auto other = GreyCamera::create(media::V4l2Controls::create(c.node));
        EXPECT_FALSE(other->isFocusPointOfInterestSupported());
        configure(*other, [](media::CaptureDevice& d) { d.setFocusPointOfInterest(0.25, 0.75); });
        EXPECT_EQ(c.node->region.width, 0u) << "nothing is sent";
    }
}
