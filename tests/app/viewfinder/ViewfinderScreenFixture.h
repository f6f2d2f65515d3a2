#pragma once
// The program launched into a headless landscape phone over a fresh home, its viewfinder on synthetic cameras, with
// the run loop's clock and the window's frames stepped together.

#include "app/cameradata/Camera.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/EntityType.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/location/LocationAndDirection.h"
#include "app/location/MotionKit.h"
#include "app/program/ProgramLaunch.h"
#include "app/shell/Permissions.h"
#include "app/shell/SettingWrappers.h"
#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/FullScreenOverlay.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewfinder/WireBoxes.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Environment.h"
#include "platform/host/HeadlessHost.h"
#include "platform/location/FakeLocationSource.h"
#include "platform/location/MotionSource.h"
#include "platform/media/CaptureSession.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AnimationEngine.h"
#include "tests/app/capture/CaptureTestSupport.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace test {

class ViewfinderScreenFixture : public ::testing::Test {
protected:
    explicit ViewfinderScreenFixture(const char* model = "iPhone8,1")
        : m_device(model)
    {
        ui::AnimationEngine::shared().reset(m_loop.now());
    }

    ~ViewfinderScreenFixture() override
    {
        std::shared_ptr<media::CaptureSession> session;
        if (m_program && viewfinder() && viewfinder()->captureManager()) {
            if (const auto& camera = viewfinder()->captureManager()->videoCamera())
                session = camera->captureSession();
            viewfinder()->captureManager()->stopAndTearDownCaptureSession();
        }
        // The camera stops on its own queue; its last frames land before the program goes.
        EXPECT_TRUE(test::waitUntil([&] { return !session || !session->isRunning(); })) << "the camera did not stop";
        m_loop.runUntilIdle();
        m_program.reset();
        m_host.reset();
        orv::resetDeviceFactsForTesting();
        shell::setSettingsStoresForTesting(nullptr, nullptr);
    }

    /// Launches the program and runs until the synthetic camera shows pictures.
    void launch()
    {
        // Access was granted in an earlier run's walkthrough, so the viewfinder is the first screen.
        for (auto permission :
            { shell::Permission::camera, shell::Permission::photoLibrary, shell::Permission::microphone })
            shell::setAuthorizationStatus(permission, shell::AuthorizationStatus::authorized);
        m_host = std::make_unique<host::HeadlessHost>(
            host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()), m_loop.now());
        orv::ProgramLaunch::Options options;
        options.window = m_host->window();
        options.makeReachability
            = [] { return net::Reachability::create([] { return net::NetworkStatus::notReachable; }, 2.0); };
        options.makeLocation = [this] {
            orv::LocationServiceParts parts;
            parts.locationSource = m_locationSource;
            parts.motionKit = orv::MotionKit::create(loc::FakeMotionSource::create());
            parts.mainPoster = [](std::function<void()> closure) { closure(); };
            parts.isReachable = [] { return false; };
            return orv::LocationAndDirection::create(std::move(parts));
        };
        options.screens = m_screens;
        m_program = orv::ProgramLaunch::create(options);
        ASSERT_TRUE(m_program->launch());
        step(0.5);
        ASSERT_TRUE(viewfinder());
        ASSERT_TRUE(waitFor([&] { return overlay().isSafe(); })) << "the synthetic camera comes up";
        auto preview = viewfinder()->previewView();
        ASSERT_TRUE(waitFor([&] { return preview->imageCount() >= 2; })) << "and shows pictures";
        step(1.2);
    }

    const std::shared_ptr<orv::OrvaneProViewController>& viewfinder() const { return m_program->viewfinder(); }
    orv::OverlayView& overlay() const { return *viewfinder()->overlayView(); }
    std::shared_ptr<orv::CurrentCameraPackage> package() const { return m_program->setup()->package(); }
    std::shared_ptr<orv::GalleryHandler> gallery() const { return orv::GalleryHandler::fromModel(); }

    /// Moves the run loop's clock and the window's frames on together, 30 frames a second.
    void step(double seconds)
    {
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 30) {
            m_loop.advance(1.0 / 30);
            m_host->advance(1.0 / 30);
        }
        m_loop.runUntilIdle();
    }

    /// Steps until the condition holds while the capture threads run; false after `seconds` of real time.
    bool waitFor(const std::function<bool()>& condition, double seconds = 20)
    {
        return test::waitUntil(
            condition, [&] { step(1.0 / 30); }, seconds);
    }

    /// A tap on the view's centre through the window.
    void tapOn(const ui::View& view)
    {
        auto centre = view.convertPointTo({ view.bounds().midX(), view.bounds().midY() }, nullptr);
        m_host->tap(centre);
        step(0.1);
    }

    /// Makes the first reference camera whose format is `ratio` wide the current one.
    void chooseFormat(double ratio)
    {
        for (const auto& object :
            orv::StaticCameraServiceAndUpdate::create()->fetchEntitiesRequest(orv::EntityType::camera)) {
            auto camera = std::dynamic_pointer_cast<orv::Camera>(object);
            if (!camera)
                continue;
            package()->switchCamera(*camera, false);
            if (std::abs(package()->sensorAspectRatio() - ratio) < 0.02)
                return;
        }
        FAIL() << "no reference camera has a format of " << ratio;
    }

    /// The viewfinder leaves and comes back, as when a pushed screen pops.
    void reappear()
    {
        viewfinder()->beginAppearanceTransition(false, false);
        viewfinder()->endAppearanceTransition();
        // The other screen is up for a while: the camera has stopped before the viewfinder comes back.
        auto session = viewfinder()->captureManager()->videoCamera()->captureSession();
        EXPECT_TRUE(waitFor([&] { return !session->isRunning(); }));
        step(0.4);
        viewfinder()->beginAppearanceTransition(true, false);
        viewfinder()->endAppearanceTransition();
        step(0.5);
        // Back on screen once the camera runs and shows pictures again.
        auto preview = viewfinder()->previewView();
        int frames = preview->imageCount();
        EXPECT_TRUE(waitFor([&] { return session->isRunning() && preview->imageCount() > frames + 1; }));
    }

    ManualRunLoop m_loop;
    TempHome m_home;
    pf::ScopedDeviceProfile m_device;
    pf::ScopedEnvironment m_environment { "en_US", "UTC", 1'700'000'000.0 };
    SyntheticDevices m_devices;
    std::shared_ptr<loc::FakeLocationSource> m_locationSource = loc::FakeLocationSource::create();
    std::unique_ptr<host::HeadlessHost> m_host;
    std::unique_ptr<orv::ProgramLaunch> m_program;
    orv::ViewfinderScreens m_screens;
};

}
