// Stand-in figures over a synthetic picture, flattened as the still overlay would be, written to
// build/screenshots for a person to look at.

#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/silhouettes/SimpleOverlayImage.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

struct SilhouettesScreenshot : test::FrameSteppedFixture {
    void TearDown() override { advance(1); }

    test::TempHome home;
    test::ConsoleCapture console;
};

TEST_F(SilhouettesScreenshot, FiguresOverAPicture)
{
    gfx::Size size { 960, 540 };
    auto host = ui::View::create({ 0, 0, size.width, size.height });
    auto view = orv::SilhouettesSceneView::create({ 0, 0, size.width, size.height }, 40, host);
    struct Placed {
        int number;
        orv::ModelType type;
        scene::Vector3 at;
        float turn; // degrees
    } figures[] = {
        { 1, orv::ModelType::vehicle, { 2.6f, 0, -9 }, 0 },
        { 5, orv::ModelType::person, { -2.4f, 0, -1 }, 20 },
        { 2, orv::ModelType::person, { -1.2f, 0, 0 }, -10 },
        { 3, orv::ModelType::person, { -0.3f, 0, 1 }, 0 },
        { 25, orv::ModelType::person, { 0.7f, 0, 1.5f }, 70 },
        { 14, orv::ModelType::person, { 1.6f, 0, -0.5f }, -35 },
    };
    for (auto& f : figures) {
        view->loadAndSaveModel(f.number, f.type);
        auto model = view->currentlySelected();
        model->setPosition(f.at);
        model->person()->setEulerAngles({ 0, f.turn * float(M_PI) / 180, 0 });
    }
    view->saveScene();
    view->hilight(view->loadedModels()[5]); // the selected figure shows its box
    view->scene()->advance(1.2); // once it has sprung in

    auto overlay = orv::SimpleOverlayImage::paint(size);
    auto live = view->scnView()->snapshot(1);
    auto image = gfx::ImageRenderer(size, 1, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& c) {
        // A synthetic location: sky, a far tree line, a paved ground.
        c.drawLinearGradient(
            { { gfx::Color::fromHex(0x6f9fd8), 0 }, { gfx::Color::fromHex(0xd8e6f0), 1 } }, { 0, 0 }, { 0, 300 });
        c.setFillColor(gfx::Color::fromHex(0x4d6b3c));
        c.fillRect({ 0, 270, size.width, 30 });
        c.drawLinearGradient({ { gfx::Color::fromHex(0x8c8378), 0 }, { gfx::Color::fromHex(0x5a544c), 1 } }, { 0, 300 },
            { 0, size.height });
        c.setFillColor(gfx::Color::fromHex(0x8c8378));
        c.fillRect({ 0, 300, size.width, 2 });
        // Left half: the flattened still overlay; right half: the live view with the selection box.
        c.drawImage(overlay.cropped({ 0, 0, size.width / 2, size.height }), { 0, 0, size.width / 2, size.height });
        c.drawImage(live.cropped({ size.width / 2, 0, size.width / 2, size.height }),
            { size.width / 2, 0, size.width / 2, size.height });
    });
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_TRUE(image.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/silhouettes.png"));
    EXPECT_EQ(image.pixelWidth(), 960);
}

}
