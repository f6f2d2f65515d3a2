#pragma once
// A frame-stepped window at scale 1 over a fresh user store, with pixel helpers, for the viewfinder overlay tests.

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/UserModel.h"
#include "app/location/LocationAndDirection.h"
#include "app/location/MotionKit.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Environment.h"
#include "platform/graphics/Image.h"
#include "platform/location/FakeLocationSource.h"
#include "platform/location/MotionSource.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace test {

inline bool near(const gfx::Color& a, const gfx::Color& b)
{
    constexpr double tolerance = 0.02;
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

inline std::string describe(const gfx::Color& c)
{
    return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue()) + ", "
        + std::to_string(c.alpha()) + ")";
}

/// Compares rectangles to within `tolerance` points, side by side.
inline void expectRect(const gfx::Rect& actual, const gfx::Rect& expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

struct OverlayFixture : FrameSteppedFixture {
    void SetUp() override
    {
        FrameSteppedFixture::SetUp();
        layoutEachFrame = true;
        m_container = store::Container::open(orv::makeUserModel(), m_home.path() / "user.sqlite").value();
        m_user = orv::CameraServiceAndUpdate::create(m_container->viewContext());
    }

    /// A stored set-up with the editor's defaults and the given changes.
    std::shared_ptr<orv::FramelineMarkings> markings(double aspectRatio)
    {
        auto record = m_user->newFramelineMarkings();
        record->setDefaultValues();
        record->setValue("aspectRatio", aspectRatio);
        (void)m_container->viewContext()->save();
        return record;
    }

    /// A window of the size with a picture of one colour filling it.
    std::shared_ptr<ui::View> picture(gfx::Size size, gfx::Color color = gfx::Color::pureBlue())
    {
        window = ui::Window::create(size, 1);
        window->tick(now());
        auto back = ui::View::create({ 0, 0, size.width, size.height });
        back->setBackgroundColor(color);
        window->addSubview(back);
        return back;
    }

    /// The location service over a scripted source; what it posts to the main queue waits for `report`.
    const std::shared_ptr<orv::LocationAndDirection>& locationService()
    {
        if (!m_service) {
            orv::LocationServiceParts parts;
            parts.locationSource = m_source;
            parts.motionKit = orv::MotionKit::create(loc::FakeMotionSource::create());
            parts.mainPoster = [this](std::function<void()> closure) { m_posted.push_back(std::move(closure)); };
            parts.isReachable = [] { return false; };
            m_service = orv::LocationAndDirection::create(std::move(parts));
        }
        return m_service;
    }

    /// One heading report, then one accelerometer sample of the tilt, as the sensors deliver them.
    void report(double heading, double tilt)
    {
        auto& service = locationService();
        // A sample with x -1 and y 0 has no roll, so the heading is the true heading as given.
        m_source->deliverHeading({ 0, heading, 5 });
        service->handleAccelerometer(-1, 0, tilt / 90);
        auto due = std::move(m_posted);
        m_posted.clear();
        for (auto& closure : due)
            closure();
    }

    gfx::Color pixel(double x, double y)
    {
        window->layoutPass();
        return window->render().pixelColor(int(x), int(y));
    }

    /// A phone without a notch, so sizes that differ by device are pinned.
    pf::ScopedDeviceProfile m_device { "iPhone8,1" };
    pf::ScopedEnvironment m_environment { "en_US", "UTC", 1'700'000'000.0 };
    TempHome m_home;
    std::shared_ptr<store::Container> m_container;
    std::shared_ptr<orv::CameraServiceAndUpdate> m_user;
    std::shared_ptr<loc::FakeLocationSource> m_source = loc::FakeLocationSource::create();
    std::vector<std::function<void()>> m_posted;
    std::shared_ptr<orv::LocationAndDirection> m_service;
};

}

#define EXPECT_COLOR(actual, expected) EXPECT_PRED2(test::near, actual, expected) << test::describe(actual)
