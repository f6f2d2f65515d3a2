// The maker's logo mark in lines.

#include "app/viewkit/QXLogo.h"
#include "app/viewkit/ViewSnapshots.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace orv;

namespace {

TEST(QXLogoTest, RotatingAPointTurnsItClockwiseOnScreen)
{
    gfx::Point turned = QXLogo::rotatePoint({ 10, 0 }, { 0, 0 }, 90);
    // In floating point the cosine of 90 degrees comes out near zero, not exactly zero, so the
    // turned coordinates are compared within a tolerance.
    EXPECT_NEAR(turned.x, 0, 1e-9);
    EXPECT_NEAR(turned.y, 10, 1e-9) << "y grows downwards";
    gfx::Point same = QXLogo::rotatePoint({ 3, 4 }, { 1, 1 }, 360);
    EXPECT_NEAR(same.x, 3, 1e-9);
    EXPECT_NEAR(same.y, 4, 1e-9);
}

TEST(QXLogoTest, TheMarkIsFourteenLinesAroundTheCentre)
{
    auto logo = QXLogo::create(gfx::Rect(0, 0, 100, 100));
    EXPECT_EQ(logo->backgroundColor(), gfx::Color::white());
    // A wrong count ends the test here, because the checks below index subviews 0 and 3.
    ASSERT_EQ(logo->subviews().size(), 14u);
    EXPECT_NEAR(logo->subviews()[0]->center().y, 50 - 35, 1e-9) << "the hexagon's top side";
    EXPECT_NEAR(logo->subviews()[3]->center().y, 50 + 35, 1e-6) << "and its bottom side";
    // White passed as the second argument gives a black background, where leaving it out gives
    // white.
    EXPECT_EQ(QXLogo::create(gfx::Rect(0, 0, 100, 100), gfx::Color::white())->backgroundColor(), gfx::Color::black());

    auto image = imageFromView(*logo);
    // The first line is centred at y = 50 - 35 = 15, so this pixel falls on it, while (50, 30)
    // lies 15 further in.
    EXPECT_LT(image.pixelColor(50, 15).red(), 0.5) << "a line at the top";
    EXPECT_EQ(image.pixelColor(50, 30), gfx::Color::white()) << "white inside the ring";
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    EXPECT_FALSE(image.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/maker-logo.png").isError());
}

}
