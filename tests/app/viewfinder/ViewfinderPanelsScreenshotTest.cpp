// Opens the option panel with the editor's buttons in it, and the white-balance panel, and writes the screen to the
// build folder for a person to look at.

#include "app/viewfinder/CenterPointSubButton.h"
#include "app/viewfinder/FrameLineButton.h"
#include "app/viewfinder/FrameLineMenuBottomSlider.h"
#include "app/viewfinder/FramelinesSubButton.h"
#include "app/viewfinder/LineThicknessButton.h"
#include "app/viewfinder/WBOverlayView.h"

#include "app/viewkit/StandardLabel.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ViewfinderPanelsScreenshotTest = test::OverlayFixture;
using Type = orv::FrameLineButton::FramelineButtonType;

}

TEST_F(ViewfinderPanelsScreenshotTest, EditorButtonsInTheOptionPanelAndTheWhiteBalancePanel)
{
    window = ui::Window::create({ 667, 600 }, 2);
    window->tick(now());
    auto screen = ui::View::create({ 0, 0, 667, 600 });
    screen->setBackgroundColor(gfx::Color::fromHex(0x505a64));
    window->addSubview(screen);

    // The editor's eight function buttons in a row, as its bottom menu lays them out.
    auto menu = ui::View::create({ 0, 0, 667, 40 });
    menu->setBackgroundColor(gfx::Color::fromHex(0x212121));
    screen->addSubview(menu);
    for (int i = 0; i < 8; ++i)
        menu->addSubview(orv::FrameLineButton::create(
            { 20.0 + i * 60, 5, 45, 30 }, *orv::FrameLineButton::framelineButtonType(i), [] {}));

    // An option panel over the upper half: styles, markers and line widths in its bar.
    auto upper = ui::View::create({ 0, 40, 667, 260 });
    screen->addSubview(upper);
    auto panel = orv::FrameLineMenuBottomSlider::create({ 0, 0, 667, 260 });
    panel->titleLabel()->setText("FRAME LINES");
    upper->addSubview(panel);
    double x = 10;
    auto record = markings(1.78);
    for (auto style : record->frameTypes) {
        panel->greyHolder()->addSubview(orv::FramelinesSubButton::create({ x, 10, 45, 30 }, style, [] {}));
        x += 50;
    }
    for (std::int64_t marker = 0; marker <= 4; ++marker) {
        panel->greyHolder()->addSubview(orv::CenterPointSubButton::create(
            { x, 10, 45, 30 }, static_cast<orv::FramelineMarkings::CenterMarker>(marker), [] {}));
        x += 50;
    }
    for (double width = 1; width <= 5; ++width) {
        panel->greyHolder()->addSubview(orv::LineThicknessButton::create({ x, 10, 40, 30 }, width, [] {}));
        x += 42;
    }

    // The white-balance panel over the lower half.
    auto lower = ui::View::create({ 0, 300, 667, 300 });
    screen->addSubview(lower);
    auto wb = orv::WBOverlayView::create({ 0, 0, 667, 300 });
    lower->addSubview(wb);
    advance(1.0);
    wb->changeWB(5600);
    advance(0.2);

    gfx::Image image = window->render();
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    auto written = image.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/viewfinder-panels.png");
    EXPECT_FALSE(written.isError());
    EXPECT_EQ(wb->alertLabel()->text(), "5600K");
}
