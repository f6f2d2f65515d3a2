#include "app/export/ExportChoice.h"
#include "app/export/ExportChoiceProtocol.h"
#include "app/export/ExportChoices.h"
#include "app/export/ExportKinds.h"
#include "app/foundation/ViewSnapshots.h"
#include "app/gallery/ExportType.h"
#include "app/ui/StandardLabel.h"
#include "tests/app/export/ExportFixture.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

struct RecordingDelegate : ExportChoiceProtocol {
    std::vector<std::pair<ExportType, std::shared_ptr<PhotoMetadata>>> exports;
    void exportShot(ExportType type, const std::shared_ptr<PhotoMetadata>& meta) override
    {
        exports.emplace_back(type, meta);
    }
};

class ExportPanelsTest : public test::ExportFixture { };

TEST_F(ExportPanelsTest, TilesSizeThemselvesToTheirPictureAndTexts)
{
    auto basic = ExportChoice::create({ 0, 0, 130, 100 }, ExportType::simple);
    EXPECT_DOUBLE_EQ(basic->thumbImage()->frame().width(), 130) << "sized by width";
    EXPECT_DOUBLE_EQ(basic->titleLabel()->frame().minY(), basic->thumbImage()->frame().maxY());
    EXPECT_DOUBLE_EQ(basic->frame().height(), basic->descLabel()->frame().maxY());
    EXPECT_EQ(basic->titleLabel()->text(), "BASIC");

    auto plan = ExportChoice::create({ 0, 0, 130, 100 }, ExportType::shotplan);
    EXPECT_DOUBLE_EQ(plan->thumbImage()->frame().height(), 60) << "the shot plan is sized by height";
    EXPECT_DOUBLE_EQ(plan->thumbImage()->frame().width(), 45);
    EXPECT_DOUBLE_EQ(plan->frame().width(), plan->thumbImage()->frame().width());

    EXPECT_EQ(ExportChoice::create({ 0, 0, 130, 100 }, ExportType::meta, true)->titleLabel()->text(), "FULL METADATA");

    double pictureWidth = basic->thumbImage()->frame().width();
    basic->addFlatSwitch();
    EXPECT_DOUBLE_EQ(basic->frame().width(), pictureWidth + 50) << "a 20-point gap and the 30-point switch";

    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    (void)imageFromView(*ExportChoice::create({ 0, 0, 200, 150 }, ExportType::meta)).writePng(folder / "export_tile.png");
}

TEST_F(ExportPanelsTest, TappedTileReportsItsKindAndTheShotThenThePanelCloses)
{
    auto host = ui::View::create({ 0, 0, 800, 500 });
    auto panel = ExportChoices::create({ 0, 0, 800, 500 });
    host->addSubview(panel);
    ASSERT_EQ(panel->all().size(), 3u);
    EXPECT_EQ(panel->exclamation()->text(), "SHARE THESE SHOTS");
    EXPECT_LT(panel->leftChoice()->frame().maxX(), panel->middleChoice()->frame().minX());
    EXPECT_LT(panel->middleChoice()->frame().maxX(), panel->rightChoice()->frame().minX());
    EXPECT_DOUBLE_EQ(panel->leftChoice()->frame().maxY(), panel->rightChoice()->frame().maxY());
    EXPECT_EQ(panel->rightChoice()->type(), ExportType::shotplan);

    {
        auto look = ExportChoices::create({ 0, 0, 800, 500 });
        look->removeAllAnimations();
        look->setAlpha(1);
        for (const auto& tile : look->all()) {
            tile->removeAllAnimations();
            tile->setAlpha(1);
        }
        (void)imageFromView(*look).writePng(std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "export_panel.png");
    }
    auto delegate = std::make_shared<RecordingDelegate>();
    panel->delegate = delegate;
    panel->choose(panel->middleChoice());
    loop.advance(0.1);
    EXPECT_TRUE(delegate->exports.empty()) << "the report waits for the bounce";
    loop.advance(0.15);
    EXPECT_TRUE(delegate->exports.empty()) << "no shot, no export";
    loop.advance(1);
    EXPECT_FALSE(panel->superview()) << "the panel removes itself";

    auto second = ExportChoices::create({ 0, 0, 800, 500 });
    host->addSubview(second);
    second->delegate = delegate;
    second->meta = saveShot();
    second->choose(second->leftChoice());
    loop.advance(0.3);
    ASSERT_EQ(delegate->exports.size(), 1u);
    EXPECT_EQ(delegate->exports[0].first, ExportType::simple);
    EXPECT_EQ(delegate->exports[0].second, second->meta);
}

}
}
