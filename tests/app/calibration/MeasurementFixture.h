#pragma once
// The measurement screens' fixture: synthetic back cameras, frames with a drawn sheet, and a way to wait for the
// background detection.

#include "tests/app/calibration/CalibrationFixture.h"

#include "app/calibration/FOVHelp.h"
#include "app/calibration/MeasurementViewController.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/media/SampleBuffer.h"

#include <chrono>
#include <functional>
#include <thread>

namespace test {

// A grey 640 by 480 frame with a light sheet between the given x edges, from y 120 to 360.
inline media::SampleBuffer frameWithSheet(double left, double right)
{
    auto image = gfx::ImageRenderer({ 640, 480 }, 1, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(gfx::Color::rgba(0.3, 0.32, 0.35, 1));
        g.fillRect({ 0, 0, 640, 480 });
        g.setFillColor(gfx::Color::rgba(0.95, 0.95, 0.92, 1));
        g.fillRect({ left, 120, right - left, 240 });
    });
    auto pixels = gfx::PixelBuffer::fromImage(image, 640, 480, gfx::PixelFormat::bgra32).value();
    return media::SampleBuffer::video(pixels, {});
}

struct MeasurementFixture : CalibrationFixture {
    MeasurementFixture()
    {
        media::CameraSource source;
        source.syntheticOnly = true;
        source.ultraWide = true;
        media::CaptureDeviceDiscovery::setCameraSource(source);
    }
    ~MeasurementFixture() override { media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard()); }

    /// Runs the main queue until the condition holds; the detection runs on the background queue meanwhile. False
    /// after 20 seconds of real time, so a broken pipeline fails the test instead of hanging it.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (loop.runUntilIdle() == 0)
                std::this_thread::yield();
        }
        return true;
    }
    /// The overlay evaluates what it holds when it draws.
    void drawn()
    {
        advance(0.1);
        window->render();
    }
    /// Takes the help away without starting the camera, so only the test's frames reach the screen.
    void closeHelp(orv::MeasurementViewController& controller)
    {
        controller.help()->removeFromSuperview();
        advance(0.1);
    }
    /// Hands the frame to the screen and waits until its detection has been applied.
    template <class Overlay>
    bool detect(orv::MeasurementViewController& controller, const Overlay& overlay, const media::SampleBuffer& frame)
    {
        overlay->setFeatures({});
        controller.captureOutput(frame);
        bool found = pumpUntil([&] { return !overlay->features().empty(); });
        drawn();
        return found;
    }
};

}
