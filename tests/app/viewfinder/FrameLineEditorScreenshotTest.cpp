// The frame-line editor over the synthetic live picture, written to build/screenshots for a person to look at.

#include "tests/app/viewfinder/FrameLineEditorFixture.h"

#include "app/capture/ThreadSafeImageView.h"
#include "app/viewfinder/FrameLineMenuBottomSlider.h"
#include "app/viewfinder/FramelinesHolder.h"

#include <cmath>

using namespace orv;
using Type = NewFramelinesViewController::ButtonType;

namespace {

struct FrameLineEditorScreenshotTest : test::FrameLineEditorFixture {
    /// Opens the editor on a scope set-up and waits for the live picture.
    void openOnLivePicture()
    {
        settings.aspect = 1.78;
        auto scope = stored("");
        scope->setValue("aspectRatio", 2.39);
        scope->setValue("shading", std::int64_t(50));
        scope->setValue("centerMarker", std::int64_t(1));
        scope->setValue("style", std::int64_t(3));
        open(scope);
        auto& picture = editor->previewView()->previewView();
        ASSERT_TRUE(test::pumpUntil(loop, [&] { return picture->imageCount() >= 4; }));
        advance(1);
        loop.runUntilIdle();
    }

    /// The panel opened last is up, holds its controls, and the screen changed where its grey strip lies.
    void expectPanelShown(const gfx::Image& before)
    {
        const auto& panel = editor->slider();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->window()) << "the panel is on screen";
        const auto& strip = panel->greyHolder();
        EXPECT_FALSE(strip->subviews().empty()) << "the panel holds its controls";
        auto after = window->render();
        auto area = strip->convertRectTo(strip->bounds(), nullptr);
        double scale = window->scale();
        int changed = 0;
        for (int i = 1; i < 20; ++i) {
            int x = int((area.minX() + area.width() * i / 20) * scale);
            int y = int(area.midY() * scale);
            auto a = before.pixelColor(x, y), b = after.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 0.05)
                ++changed;
        }
        EXPECT_GT(changed, 5) << "the panel is drawn over the editor";
    }
};

TEST_F(FrameLineEditorScreenshotTest, TheEditorOverTheLivePicture)
{
    openOnLivePicture();
    saveScreenshot("frame-line-editor");
    // The shading darkens the picture above the scope frame, and the bottom bar is the panel grey.
    auto picture = editor->previewView()->frame();
    auto above = pixel({ picture.midX(), picture.minY() + 10 });
    EXPECT_LT(above.blue(), 0.6) << "shaded at half opacity";
    EXPECT_NEAR(pixel({ 5, 370 }).red(), 0x21 / 255.0, 0.02);
}

TEST_F(FrameLineEditorScreenshotTest, TheMovePanelOverTheEditor)
{
    openOnLivePicture();
    auto before = window->render();
    tapView(*editor->button(Type::move));
    advance(1);
    saveScreenshot("frame-line-editor-move");
    expectPanelShown(before);
}

}

namespace {

TEST_F(FrameLineEditorScreenshotTest, TheCentreCrossPanelOverTheEditor)
{
    openOnLivePicture();
    auto before = window->render();
    tapView(*editor->button(Type::cross));
    advance(1);
    saveScreenshot("frame-line-editor-cross");
    expectPanelShown(before);
}

}
