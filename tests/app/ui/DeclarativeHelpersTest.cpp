/*
 * Tests two helpers for declarative views: one reads the key window's safe area as edge insets,
 * the other draws a view into an image at its ideal size. The insets test launches the shared
 * application on a headless host, changes the window's insets and shuts the application down
 * again. The snapshot test samples pixels of a two-colour row and then tries views with nothing to
 * draw.
 */
#include "app/ui/DeclarativeHelpers.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/Environment.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"

#include "platform/core/DeviceProfile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace {

TEST(DeclarativeHelpersTest, SafeAreaInsetsAreTheKeyWindowsAtTheMomentOfReading)
{
    test::ManualRunLoop loop;
    decl::EnvironmentValues environment;
    EXPECT_EQ(orv::safeAreaInsets(environment), decl::EdgeInsets {}) << "no window: all zero";

    host::HeadlessHost host(host::HostScreen::phone());
    host.window()->setSafeAreaInsets({ 0, 47, 21, 30 });
    auto profile = pf::DeviceProfile::builtInDesktop();
    // The same environment value is read before and after the launch, so the changed answer comes
    // from the application's window and not from anything stored in the environment.
    ASSERT_TRUE(ui::Application::shared().launch(host.window(), profile, {}));
    EXPECT_EQ(orv::safeAreaInsets(environment), (decl::EdgeInsets { 0, 47, 21, 30 }))
        << "left becomes leading and right trailing";
    host.window()->setSafeAreaInsets({ 5, 0, 0, 47 });
    EXPECT_EQ(orv::safeAreaInsets(environment), (decl::EdgeInsets { 5, 0, 0, 47 })) << "read afresh each time";
    // The application is shared by the whole process, so it is shut down here; the last read shows
    // that the insets fall back to zero without it.
    ui::Application::shared().shutDown();
    EXPECT_EQ(orv::safeAreaInsets(environment), decl::EdgeInsets {});
}

TEST(DeclarativeHelpersTest, SnapshotDrawsTheIdealSizeAndNothingForAnEmptyOne)
{
    test::ManualRunLoop loop;
    auto image = orv::snapshot(decl::HStack(decl::VerticalAlignment::center, 0,
        { decl::ColorView(gfx::Color::pureRed()).frame(30, 20),
            decl::ColorView(gfx::Color::pureBlue()).frame(10, 20) }));
    ASSERT_TRUE(image.has_value());
    // The ideal width is 30 + 10 = 40 points, so the image's own width yields its scale and the
    // test works at whatever scale is used. At a scale of 2 the image would be 80 × 40 and the
    // samples would fall at (10, 20) and (70, 20).
    double scale = image->size().width / 40;
    EXPECT_GT(scale, 0);
    EXPECT_EQ(image->size(), (gfx::Size { 40 * scale, 20 * scale }));
    EXPECT_EQ(image->pixelColor(int(5 * scale), int(10 * scale)), gfx::Color::pureRed());
    EXPECT_EQ(image->pixelColor(int(35 * scale), int(10 * scale)), gfx::Color::pureBlue());

    EXPECT_FALSE(orv::snapshot(decl::ColorView(gfx::Color::pureRed()).frame(30, 0)).has_value()) << "no height";
    EXPECT_FALSE(orv::snapshot(decl::VStack({})).has_value()) << "no size at all";
}

}
