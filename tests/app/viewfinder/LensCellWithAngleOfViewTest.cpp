// The lens row with its angle-of-view readout.

#include "app/viewfinder/LensCellWithAngleOfView.h"

#include "app/foundation/DeviceFacts.h"
#include "app/controls/AIFlatSwitch.h"
#include "app/animation/CheetahManager.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewfinder/FOVView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct LensCellWithAngleOfViewTest : ::testing::Test {
    LensCellWithAngleOfViewTest() { orv::resetDeviceFactsForTesting(); }
    ~LensCellWithAngleOfViewTest() override
    {
        orv::CheetahManager::sharedInstance().reset();
        orv::resetDeviceFactsForTesting();
    }

    pf::ScopedDeviceProfile device { "iPhone8,1" };
    test::ManualRunLoop loop { 0 };
};

}

TEST_F(LensCellWithAngleOfViewTest, TheReadoutLiesOverTheTitleHalfTransparentAndFollowsTheOwner)
{
    auto cell = orv::LensCellWithAngleOfView::create({ 0, 0, 600, 46 });
    auto readout = cell->fovView();
    ASSERT_TRUE(readout);
    EXPECT_EQ(readout->superview().get(), cell.get()) << "on the row itself, above its content";
    EXPECT_EQ(readout->frame(), gfx::Rect(120, 8, 120, 30));
    EXPECT_DOUBLE_EQ(readout->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(readout->fovLabel()->font().pointSize(), 14);
    EXPECT_EQ(readout->fovLabel()->textColor(), gfx::Color::white());
    EXPECT_TRUE(cell->deleteButton()->isHidden()) << "a lens row has no delete";
    EXPECT_FALSE(cell->cellSelected());

    readout->setFov(63.7);
    EXPECT_EQ(readout->fovLabel()->text(), "64°");
    cell->setColor(gfx::Color::pureRed());
    EXPECT_EQ(readout->fovLabel()->textColor(), gfx::Color::pureRed());

    cell->setSwitch(false);
    EXPECT_DOUBLE_EQ(cell->headerLabel()->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(cell->flatSwitch()->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(readout->alpha(), 0.5) << "the readout keeps its own transparency";
    cell->setCellSelected(true);
    EXPECT_TRUE(cell->cellSelected());
    EXPECT_DOUBLE_EQ(cell->headerLabel()->alpha(), 1);
}

TEST_F(LensCellWithAngleOfViewTest, LensRowScreenshot)
{
    auto window = ui::Window::create({ 667, 375 }, 2, {});
    auto root = ui::View::create({ 0, 0, 667, 375 });
    root->setBackgroundColor(gfx::Color::black());
    window->setRootView(root);
    const struct {
        const char* title;
        double fov;
        bool on;
    } lenses[] = { { "18mm", 69.3, true }, { "35mm", 38.9, true }, { "85mm", 16.6, false } };
    double y = 20;
    for (const auto& lens : lenses) {
        auto cell = orv::LensCellWithAngleOfView::create({ 0, y, 667, 46 });
        cell->headerLabel()->setText(lens.title);
        cell->fovView()->setFov(lens.fov);
        cell->setSwitch(lens.on);
        root->addSubview(cell);
        y += 50;
    }
    window->layoutPass();
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    EXPECT_FALSE(window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/lens-row-angle.png").isError());
}
