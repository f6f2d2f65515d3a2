#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CameraControls.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/SyntheticCamera.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

namespace {

/// A V4L2 device node that answers the control ioctls from a table, as a UVC camera's driver would.
class FakeNode final : public media::V4l2Driver {
public:
    struct Control {
        v4l2_queryctrl query {};
        int value { 0 };
    };

    void add(std::uint32_t id, int minimum, int maximum, int step, int value, std::uint32_t flags = 0)
    {
        Control control;
        control.query.id = id;
        control.query.minimum = minimum;
        control.query.maximum = maximum;
        control.query.step = step;
        control.query.default_value = value;
        control.query.flags = flags;
        control.value = value;
        std::lock_guard lock(mutex);
        controls[id] = control;
    }
    /// A camera of the common kind: aperture priority and manual exposure, all the other controls.
    static std::shared_ptr<FakeNode> webcam()
    {
        auto node = std::make_shared<FakeNode>();
        node->add(V4L2_CID_EXPOSURE_AUTO, 0, 3, 1, V4L2_EXPOSURE_APERTURE_PRIORITY);
        node->menu = { V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_APERTURE_PRIORITY };
        node->add(V4L2_CID_EXPOSURE_ABSOLUTE, 3, 2047, 1, 250);
        node->add(V4L2_CID_AUTO_WHITE_BALANCE, 0, 1, 1, 1);
        node->add(V4L2_CID_WHITE_BALANCE_TEMPERATURE, 2800, 6500, 10, 4000);
        node->add(V4L2_CID_FOCUS_AUTO, 0, 1, 1, 1);
        node->add(V4L2_CID_FOCUS_ABSOLUTE, 0, 250, 5, 0);
        node->add(V4L2_CID_ZOOM_ABSOLUTE, 100, 500, 1, 100);
        return node;
    }
    int get(std::uint32_t id)
    {
        std::lock_guard lock(mutex);
        return controls.at(id).value;
    }
    void set(std::uint32_t id, int value)
    {
        std::lock_guard lock(mutex);
        controls.at(id).value = value;
    }

    int ioctl(unsigned long request, void* argument) override
    {
        std::lock_guard lock(mutex);
        if (request == VIDIOC_QUERYCTRL) {
            auto* query = static_cast<v4l2_queryctrl*>(argument);
            auto found = controls.find(query->id);
            if (found == controls.end())
                return errno = EINVAL, -1;
            *query = found->second.query;
            return 0;
        }
        if (request == VIDIOC_QUERYMENU) {
            auto* item = static_cast<v4l2_querymenu*>(argument);
            return item->id == V4L2_CID_EXPOSURE_AUTO && menu.contains(int(item->index)) ? 0 : (errno = EINVAL, -1);
        }
        auto* control = static_cast<v4l2_control*>(argument);
        auto found = controls.find(control->id);
        if (found == controls.end())
            return errno = EINVAL, -1;
        if (request == VIDIOC_G_CTRL) {
            control->value = found->second.value;
            return 0;
        }
        if (request == VIDIOC_S_CTRL) {
            if (refuse.contains(control->id))
                return errno = EIO, -1;
            found->second.value = control->value;
            written.push_back({ control->id, control->value });
            return 0;
        }
        return errno = ENOTTY, -1;
    }

    std::mutex mutex;
    std::map<std::uint32_t, Control> controls;
    std::set<int> menu;
    std::set<std::uint32_t> refuse;
    std::vector<std::pair<std::uint32_t, int>> written;
};

/// A camera whose sensor gives a flat mid-grey, with its controls handed to the fake node.
class GreyCamera final : public media::CaptureDevice {
public:
    static std::shared_ptr<GreyCamera> create(std::shared_ptr<media::CameraControls> controls)
    {
        auto camera = std::shared_ptr<GreyCamera>(new GreyCamera);
        camera->setHardwareControls(std::move(controls));
        return camera;
    }

protected:
    GreyCamera()
        : CaptureDevice("v4l2:/dev/video9", "Test Camera", media::DeviceType::builtInWideAngleCamera,
            media::DevicePosition::back, { media::DeviceFormat { { 64, 48 }, 0, { { 1, 30 } }, { { 64, 48 } }, 5 } })
    {
    }
    std::shared_ptr<const gfx::PixelBuffer> renderFrame(double, int width, int height, const PictureState& state) override
    {
        auto buffer = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                auto* p = buffer->planeData(0) + y * buffer->bytesPerRow(0) + x * 4;
                p[0] = p[1] = p[2] = 128;
                p[3] = 255;
            }
        lastState = state;
        return buffer;
    }

public:
    static ToneTables tones(const PictureState& state) { return toneTables(state); }
    PictureState lastState;
};

template <class Change> void configure(media::CaptureDevice& camera, Change change)
{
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
    for (auto [control, asked, set] : { Case { media::CameraControl::whiteBalanceTemperature, 9000, 6500 },
             Case { media::CameraControl::whiteBalanceTemperature, 3204, 3200 },
             Case { media::CameraControl::focusPosition, -5, 0 }, Case { media::CameraControl::focusPosition, 128, 125 } }) {
        SCOPED_TRACE(media::cameraControlName(control));
        ASSERT_FALSE(controls->setValue(control, asked).isError());
        EXPECT_EQ(controls->value(control).value(), set) << "clamped and put on the control's step";
    }
    EXPECT_TRUE(controls->setValue(media::CameraControl::focusStart, 1).isError());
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
    EXPECT_EQ(node->get(V4L2_CID_EXPOSURE_ABSOLUTE), 200) << "a fiftieth of a second in 100 µs units";
    node->set(V4L2_CID_EXPOSURE_ABSOLUTE, 333);
    EXPECT_DOUBLE_EQ(camera->exposureDuration(), 0.0333) << "the camera's own value is reported";
    configure(*camera, [](media::CaptureDevice& d) { d.setExposureMode(media::ExposureMode::continuousAutoExposure); });
    EXPECT_EQ(node->get(V4L2_CID_EXPOSURE_AUTO), V4L2_EXPOSURE_APERTURE_PRIORITY);

    configure(*camera, [](media::CaptureDevice& d) { d.setFocusModeLocked(0.2); });
    EXPECT_EQ(node->get(V4L2_CID_FOCUS_AUTO), 0);
    EXPECT_EQ(node->get(V4L2_CID_FOCUS_ABSOLUTE), 200) << "lens position 0.2 lies near: high in the camera's unit";
    int reports = 0;
    camera->addObserver(media::DeviceKey::lensPosition, [&] { ++reports; });
    node->set(V4L2_CID_FOCUS_ABSOLUTE, 50); // The camera's own focus moved.
    camera->nextVideoFrame(1.0 / 30);
    EXPECT_DOUBLE_EQ(camera->lensPosition(), 0.8);
    EXPECT_EQ(reports, 1);

    auto warm = camera->deviceWhiteBalanceGainsFor({ 3200, 0 });
    configure(*camera, [&](media::CaptureDevice& d) { d.setWhiteBalanceModeLocked(warm); });
    EXPECT_EQ(node->get(V4L2_CID_AUTO_WHITE_BALANCE), 0);
    EXPECT_NEAR(node->get(V4L2_CID_WHITE_BALANCE_TEMPERATURE), 3200, 10);
    configure(*camera, [](media::CaptureDevice& d) { d.setWhiteBalanceMode(media::WhiteBalanceMode::continuousAutoWhiteBalance); });
    node->set(V4L2_CID_WHITE_BALANCE_TEMPERATURE, 5000);
    camera->nextVideoFrame(2.0 / 30);
    EXPECT_NEAR(camera->temperatureAndTintValues(camera->deviceWhiteBalanceGains()).temperature, 5000, 1)
        << "the automatic white balance reports the camera's temperature";

    configure(*camera, [](media::CaptureDevice& d) { d.setVideoZoomFactor(3); });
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
        d.setExposureTargetBias(1);
        d.setExposureMode(media::ExposureMode::continuousAutoExposure);
        d.setVideoZoomFactor(2);
    });
    camera->nextVideoFrame(0);
    EXPECT_GT(GreyCamera::tones(camera->lastState)[1][128], 150) << "a stop brighter on the picture";
    EXPECT_DOUBLE_EQ(camera->lastState.zoom, 2) << "zoom is done on the picture";
    EXPECT_DOUBLE_EQ(camera->lastState.defocus, 0) << "the real lens focuses";

    // The stand-in cameras are simulations through and through and name nothing.
    auto synthetic = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    EXPECT_TRUE(synthetic->simulatedControls().empty());
    EXPECT_TRUE(synthetic->isFocusPointOfInterestSupported());
}

TEST(V4l2ControlsTest, ARefusedSettingIsSaidOnTheConsoleAndTheRestGoesOn)
{
    auto node = FakeNode::webcam();
    node->refuse.insert(V4L2_CID_EXPOSURE_ABSOLUTE);
    auto camera = GreyCamera::create(media::V4l2Controls::create(node));
    test::ConsoleCapture console;
    configure(*camera, [](media::CaptureDevice& d) {
        d.setExposureModeCustom(1.0 / 100, 200);
        d.setFocusModeLocked(1);
    });
    EXPECT_TRUE(console.contains("The camera refused a setting: cannot set the camera's exposure time"));
    EXPECT_EQ(node->get(V4L2_CID_FOCUS_ABSOLUTE), 0) << "farthest is the camera's lowest value";
}

TEST(V4l2ControlsTest, AMissingDeviceNodeIsAnError)
{
    auto driver = media::openV4l2Driver("/dev/no-such-video-node");
    ASSERT_TRUE(driver.isError());
    EXPECT_EQ(driver.error().code, pf::ErrorCode::notFound);
}
