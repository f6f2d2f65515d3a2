/*
 * Checks the pop-up's layout, its turning logo, its store button and the picture it makes. The
 * views are made directly at a chosen size and put in the fixture's window, whose clock the tests
 * move on by hand. The panel and the close button are reached by their place among the pop-up's
 * subviews, 0 and 1, so that order is part of what the tests rely on. Whether there is a store
 * button depends on two environment variables, which belong to the whole process along with the
 * URL opener; the tests that set them clear them again before they end.
 */
#include "app/help/SunAppPopUp.h"

#include "app/controls/StandardButton.h"
#include "app/viewkit/AppIcon.h"
#include "app/viewkit/Palette.h"
#include "platform/ui/Application.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct SunAppPopUpTest : test::FrameSteppedFixture {
    test::TempHome home;
};

TEST_F(SunAppPopUpTest, ThePanelSitsInTheMiddleAndTheCloseButtonInTheCorner)
{
    for (gfx::Size screen : { gfx::Size { 1194, 834 }, gfx::Size { 844, 390 } }) {
        SCOPED_TRACE(screen.width);
        auto popUp = orv::BriselPopUp::create({ 0, 0, screen.width, screen.height });
        window->addSubview(popUp);
        const auto& panel = popUp->subviews().at(0);
        EXPECT_EQ(panel->frame().size, (gfx::Size { 400, 300 }));
        // Only the horizontal centre is checked; the panel keeps its 400 by 300 on both screens.
        EXPECT_NEAR(panel->center().x, screen.width / 2, 1e-9);
        const auto& close = popUp->subviews().at(1);
        // The frame is in the pop-up's coordinates: on the 1194-point screen the button starts at
        // 1149, is 40 wide and so leaves 5 points on the right, as at the top.
        EXPECT_EQ(close->frame(), (gfx::Rect { screen.width - 45, 5, 40, 40 })) << "outside the panel";
        popUp->removeFromSuperview();
    }
}

TEST_F(SunAppPopUpTest, TheLogoTurnsTwentyDegreesASecond)
{
    auto logo = orv::RoundBriselLogo::create({ 0, 0, 50, 50 });
    window->addSubview(logo);
    // 4.5 seconds at 20 degrees a second make 90 degrees.
    advance(4.5);
    // For a plain rotation a is the cosine and b the sine of the angle, so atan2 gives the angle
    // back. It is the sun inside the logo that turns, not the logo view. The 2 degrees allowed are
    // worth a tenth of a second of turning.
    double turned = std::atan2(logo->briselSun()->transform().b, logo->briselSun()->transform().a);
    EXPECT_NEAR(turned * 180 / std::numbers::pi, 90, 2);
    EXPECT_EQ(logo->backgroundColor(), orv::briselColor());
}

/// The pop-up's buttons with the title.
std::vector<std::shared_ptr<orv::StandardButton>> buttonsTitled(
    const std::shared_ptr<ui::View>& view, const std::string& title)
{
    std::vector<std::shared_ptr<orv::StandardButton>> found;
    // The view itself is looked at before its children, and the search goes down through the whole
    // tree, so a button is found however deeply it is nested.
    if (auto button = std::dynamic_pointer_cast<orv::StandardButton>(view); button && button->title() == title)
        found.push_back(button);
    for (const auto& child : view->subviews())
        for (auto& each : buttonsTitled(child, title))
            found.push_back(each);
    return found;
}

TEST_F(SunAppPopUpTest, TheStoreButtonIsOfferedOnlyWithAStorePage)
{
    std::vector<std::string> opened;
    // Records the address and reports success in place of opening anything. It refers to the local
    // list, so it has to be replaced before this function returns.
    ui::Application::shared().setURLOpener([&](const std::string& url, std::function<void(bool)> done) {
        opened.push_back(url);
        if (done)
            done(true);
    });
    // The case without a store page comes first, since the variables are set in the second turn
    // and cleared only after the loop.
    for (bool configured : { false, true }) {
        SCOPED_TRACE(configured ? "with a store page" : "without one");
        if (configured) {
            setenv("ORVANE_SUN_APP_STORE_HOST", "store.example", 1);
            setenv("ORVANE_SUN_APP_STORE_ID", "123", 1);
        }
        auto popUp = orv::BriselPopUp::create({ 0, 0, 1194, 834 });
        window->addSubview(popUp);
        auto more = buttonsTitled(popUp, "FIND OUT MORE");
        ASSERT_EQ(more.size(), configured ? 1u : 0u);
        if (configured) {
            more.front()->sendActions(ui::touchUpInside);
            // Comparing the whole list shows that there was one request and also that the first
            // turn made none.
            EXPECT_EQ(opened, std::vector<std::string> { "https://store.example/us/app/apple-store/id123?mt=8" });
        }
        popUp->removeFromSuperview();
    }
    unsetenv("ORVANE_SUN_APP_STORE_HOST");
    unsetenv("ORVANE_SUN_APP_STORE_ID");
    ui::Application::shared().setURLOpener({});
}

TEST_F(SunAppPopUpTest, WithoutAStorePageNothingIsOpened)
{
    // Cleared first, so a value from the environment the tests were started in cannot change the
    // result.
    unsetenv("ORVANE_SUN_APP_STORE_HOST");
    EXPECT_EQ(orv::BriselPopUp::storePageAddress(), "");
    setenv("ORVANE_SUN_APP_STORE_HOST", "store.example", 1);
    setenv("ORVANE_SUN_APP_STORE_ID", "123", 1);
    EXPECT_EQ(orv::BriselPopUp::storePageAddress(), "https://store.example/us/app/apple-store/id123?mt=8");
    unsetenv("ORVANE_SUN_APP_STORE_HOST");
    unsetenv("ORVANE_SUN_APP_STORE_ID");
}

}

namespace {

TEST_F(SunAppPopUpTest, APictureOfThePopUp)
{
    // Replaces the fixture's window with one of 844 by 390 points at two pixels a point, so the
    // picture has the same size whatever the fixture uses.
    window = ui::Window::create({ 844, 390 }, 2);
    window->tick(0);
    auto popUp = orv::BriselPopUp::create({ 0, 0, 844, 390 });
    window->addSubview(popUp);
    advance(1);
    auto picture = window->render();
    std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
    ASSERT_FALSE(picture.writePng(ORV_BINARY_DIR "/screenshots/sun-app-popup.png").isError());
    const auto& panel = popUp->subviews().at(0);
    ASSERT_TRUE(panel->backgroundColor());
    auto panelColor = *panel->backgroundColor();
    gfx::Rect inside = panel->frame();
    // A patch 10 points in from the panel's corner, where its plain background should fill nearly
    // everything; the remaining tenth leaves room for small differences.
    EXPECT_GT(test::colorShare(picture, { inside.minX() + 10, inside.minY() + 10, 30, 20 }, panelColor), 0.9)
        << "the panel's corner";
    // The panel runs from (844 - 400) / 2 = 222 to 622 across, so this patch from 20 to 170 lies
    // wholly to its left and must not hold a single pixel of its colour.
    EXPECT_EQ(test::colorShare(picture, { 20, 150, 150, 100 }, panelColor), 0) << "the screen around it";
    auto white = [](const gfx::Color& c) { return c.red() > 0.9 && c.green() > 0.9 && c.blue() > 0.9; };
    // Letters cover little of the area they stand in, so a few hundredths of nearly white pixels
    // are enough to show that the text was drawn. The close cross below is judged in the same way.
    EXPECT_GT(test::pixelShare(picture, { inside.minX(), inside.minY() + 20, inside.width(), 150 }, white), 0.03)
        << "the white text in the panel's upper part";
    EXPECT_GT(test::colorShare(picture, popUp->subviews().at(1)->frame(), orv::appColor(), 0.15), 0.02)
        << "the close cross in the accent colour";
}

}
