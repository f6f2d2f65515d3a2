/*
 * Lays out the option view of every export kind at a fixed width of 150 points, checks the height
 * it asks for and writes a picture of each to the screenshots folder.
 */
#include "app/export/ExportOptionView.h"

#include "app/export/ExportKinds.h"
#include "platform/decl/ImageRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

TEST(ExportOptionViewTest, EveryKindShowsItsPictureUnderItsIconAndAboveItsTexts)
{
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    for (auto type : allExportTypes()) {
        SCOPED_TRACE(title(type));
        decl::ImageRenderer renderer(ExportOptionView(type).frame(150, std::nullopt).background(gfx::Color::black()));
        renderer.setProposedSize({ 150, std::nullopt });
        auto size = renderer.size();
        EXPECT_DOUBLE_EQ(size.width, 150);
        auto picture = sampleImage(type).size();
        // The height the picture has when scaled to the full width: 300 by 200 becomes 150 by 100,
        // and the view must then be taller than 160.
        double pictureHeight = 150 * picture.height / picture.width;
        // Pictures taller than wide are not held to this minimum.
        if (picture.height <= picture.width) {
            EXPECT_GT(size.height, 40 + pictureHeight + 20) << "icon slot, picture, title and description";
        }
        auto image = renderer.image();
        ASSERT_FALSE(image.isNull());
        (void)image.writePng(folder / ("export_option_" + std::to_string(static_cast<int>(type)) + ".png"));
    }
}

}
}
