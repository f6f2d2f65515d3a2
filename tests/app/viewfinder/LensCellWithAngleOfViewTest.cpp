// The lens row with its angle-of-view readout.

#include "app/viewfinder/LensCellWithAngleOfView.h"

#include "app/animation/CheetahManager.h"
#include "app/controls/AIFlatSwitch.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewfinder/FOVView.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Device facts and the animation manager are shared by the whole process, so both are reset around
// each test. Members are initialised before the constructor body and destroyed after the
// destructor body, so the chosen device profile and the manual loop are in place during every
// reset.
struct LensCellWithAngleOfViewTest : ::testing::Test {
    LensCellWithAngleOfViewTest() { orv::resetDeviceFactsForTesting(); }
    ~LensCellWithAngleOfViewTest() override
    {
        // Drops what the shared manager still holds while the loop member is alive, so that
        // nothing carries over into the next test.
        orv::CheetahManager::sharedInstance().reset();
        orv::resetDeviceFactsForTesting();
    }

    pf::ScopedDeviceProfile device { "iPhone8,1" };
    test::ManualRunLoop loop { 0 };
};

}

TEST_F(LensCellWithAngleOfViewTest, TheReadoutLiesOverTheTitleHalfTransparentAndFollowsTheOwner)
{
    // The fixed readout frame below lies in the row's own coordinates, with a height of 30 centred
    // in 46: (46 - 30) / 2 = 8.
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

    // The angle is rounded to the nearest whole degree, not cut off, so 63.7 reads 64.
    readout->setFov(63.7);
    EXPECT_EQ(readout->fovLabel()->text(), "64°");
    cell->setColor(gfx::Color::pureRed());
    EXPECT_EQ(readout->fovLabel()->textColor(), gfx::Color::pureRed());

    // Switching off dims the title to 0.8 and the switch to 0.2 but must leave the readout at 0.5.
    // Selecting the row brings the title back to full strength.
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
    // Rows are 46 high and 50 apart, so they start at 20, 70 and 120 without overlapping, and each
    // can be measured on its own.
    double y = 20;
    std::vector<std::shared_ptr<orv::LensCellWithAngleOfView>> cells;
    for (const auto& lens : lenses) {
        auto cell = orv::LensCellWithAngleOfView::create({ 0, y, 667, 46 });
        cell->headerLabel()->setText(lens.title);
        cell->fovView()->setFov(lens.fov);
        cell->setSwitch(lens.on);
        root->addSubview(cell);
        cells.push_back(cell);
        y += 50;
    }
    // Layout has to run before rendering, since the rectangles measured below are read from the
    // laid-out views.
    window->layoutPass();
    auto picture = window->render();
    // The folder is created first because writing a file does not create missing parents.
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    EXPECT_FALSE(picture.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/lens-row-angle.png").isError());
    // The wedge is the light part of the angle view: a wider angle draws a wider wedge.
    auto light = [](const gfx::Color& c) { return c.green() > 0.4; };
    std::vector<double> wedges;
    for (const auto& cell : cells) {
        const auto& view = *cell->fovView();
        // The share is taken within each readout's own rectangle, converted to window coordinates
        // to match the rendered picture. The rectangles are equal in size, so the shares compare
        // directly.
        wedges.push_back(test::pixelShare(picture, view.convertRectTo(view.bounds(), nullptr), light));
        const auto& title = *cell->headerLabel();
        EXPECT_GT(
            test::colorShare(picture, title.convertRectTo(title.bounds(), nullptr), title.textColor(), 0.2), 0.003)
            << title.text() << " is written in its colour";
    }
    // The angles differ by factors of 69.3 / 38.9 = 1.78 and 38.9 / 16.6 = 2.34, while the checks
    // ask for 1.3, which leaves room for light pixels that do not grow with the angle.
    EXPECT_GT(wedges[0], wedges[1] * 1.3) << "69 degrees against 39";
    EXPECT_GT(wedges[1], wedges[2] * 1.3) << "39 degrees against 17";
    EXPECT_GT(wedges[2], 0) << "even the narrowest is drawn";
}
