#pragma once
// A frame-stepped window at scale 1 on a device profile of scale 1, so a brush of width 10 draws 10 points wide.

#include "tests/app/ui/ControlsFixture.h"

#include "platform/core/DeviceProfile.h"
#include "platform/graphics/Image.h"

#include <filesystem>

namespace test {

inline pf::DeviceProfile profileAtScaleOne()
{
    pf::DeviceProfile profile = pf::currentDeviceProfile();
    profile.scale = 1;
    return profile;
}

/// The running profile with another landscape screen and scale.
inline pf::DeviceProfile profileWithScreen(double width, double height, double scale)
{
    pf::DeviceProfile profile = pf::currentDeviceProfile();
    profile.screenWidth = width;
    profile.screenHeight = height;
    profile.scale = scale;
    return profile;
}

struct LooksFixture : ControlsFixture {
    pf::ScopedDeviceProfile device { profileAtScaleOne() };

    /// Drags from one point to another in `steps` moves.
    void drag(gfx::Point from, gfx::Point to, int steps)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            move({ from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps });
        lift(to);
    }

    static void writeScreenshot(const gfx::Image& image, const char* name)
    {
        std::filesystem::path folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(image.writePng(folder / name));
    }
};

}
