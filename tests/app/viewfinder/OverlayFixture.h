#pragma once
// A frame-stepped window at scale 1 over a fresh user store, with pixel helpers, for the viewfinder overlay tests.

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/UserModel.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Environment.h"
#include "platform/graphics/Image.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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
};

}

#define EXPECT_COLOR(actual, expected) EXPECT_PRED2(test::near, actual, expected) << test::describe(actual)
