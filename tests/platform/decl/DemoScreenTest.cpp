/*
 * Renders two sample pictures to PNG files under the binary directory and checks a few facts about
 * them. The grid of cards goes through the offscreen image renderer without a window, while the
 * planner screen is shown in a headless host, tapped once and then captured. The screen test finds
 * its button and label by child index, so the order of views and modifiers in the description is
 * part of what it relies on.
 */
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/Grid.h"
#include "platform/decl/Image.h"
#include "platform/decl/ImageRenderer.h"
#include "platform/decl/ProgressView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using decl::AnyView;
using decl::Context;

// Paints 16 bars, each 10 wide, which together cover the width of 160. From the first bar to the
// last, the hue runs from 0.55 to 0.85 and the brightness from 0.4 to 0.85.
gfx::Image gradientPicture()
{
    gfx::ImageRenderer renderer({ 160, 90 }, 2);
    return renderer.image([](gfx::GraphicsContext& context) {
        for (int i = 0; i < 16; ++i) {
            context.setFillColor(gfx::Color::hsba(0.55 + i * 0.02, 0.6, 0.4 + i * 0.03));
            context.fillRect(gfx::Rect(i * 10, 0, 10, 90));
        }
    });
}

// One line of the lens list. The selected row gets an amber dot and the words "In use"; the others
// keep an empty text in that place, so both kinds have the same children.
struct LensRow {
    std::string name;
    bool selected;
    AnyView body(Context&) const
    {
        using namespace decl;
        return HStack(
            {
                Circle().fill(selected ? gfx::Color::fromHex(0xffb300) : gfx::Color::fromHex(0x555555)).frame(12, 12),
                Text(name).foregroundColor(gfx::Color::white()),
                Spacer(),
                Text(selected ? "In use" : "")
                    .font(gfx::Font::systemFont(13))
                    .foregroundColor(gfx::Color::fromHex(0xafadad)),
            })
            .padding(edgesHorizontal, 12)
            .frame(std::nullopt, 36)
            .background(RoundedRectangle(8).fill(gfx::Color::fromHex(0x2c2c2e)));
    }
};

// The picture is passed in ready made, so running the body again after a tap does not draw it
// anew.
struct DemoScreen {
    gfx::Image picture;
    AnyView body(Context& context) const
    {
        using namespace decl;
        // The count lives in the view's state, so it survives the body's next run. The button's
        // action reads it when tapped and adds one, which takes the title from "Take shot 0" to
        // "Take shot 1".
        auto taken = context.state(0);
        std::vector<std::string> lenses { "18 mm", "25 mm", "35 mm", "50 mm" };
        return VStack(HorizontalAlignment::leading, 16,
            {
                Text("Shot planner")
                    .font(gfx::Font::systemFont(30, gfx::FontWeight::bold))
                    .foregroundColor(gfx::Color::white()),
                Text("Pick a lens and keep the frame in the gallery.").foregroundColor(gfx::Color::fromHex(0xafadad)),
                HStack(VerticalAlignment::top, 16,
                    {
                        Image(picture)
                            .resizable()
                            .scaledToFit()
                            .frame(240, std::nullopt)
                            .cornerRadius(12)
                            .overlay(Capsule().stroke(gfx::Color::white(), 2).frame(120, 40)),
                        VStack(HorizontalAlignment::leading, 6,
                            { ForEach(
                                lenses, [](const std::string& s) { return s; },
                                [](const std::string& s) {
                                    // The lens string serves as the row's identity in the ForEach
                                    // above, so the names in the list have to differ. Of the four,
                                    // the third is the selected one.
                                    return LensRow { s, s == "35 mm" };
                                }) })
                            .frame({ .maxWidth = infinity }),
                    }),
                Divider().background(ColorView(gfx::Color::fromHex(0x444444))),
                HStack({
                    Button(Text("Take shot " + std::to_string(*taken))
                               .foregroundColor(gfx::Color::black())
                               .padding(edgesHorizontal, 20)
                               .padding(edgesVertical, 10)
                               .background(Capsule().fill(gfx::Color::fromHex(0xffb300))),
                        [taken] { taken.set(*taken + 1); }),
                    Spacer(),
                    ZStack({ Rectangle()
                                 .fill(gfx::Color::fromHex(0x3a3a3c))
                                 .frame(44, 44)
                                 .rotationEffect(Angle::degrees(45)),
                        Text("4K").font(gfx::Font::boldSystemFont(13)).foregroundColor(gfx::Color::white()) }),
                    RoundedRectangle(6)
                        .fill(gfx::Color::fromHex(0x30d158))
                        .frame(60, 30)
                        .shadow(gfx::Color::black().withAlpha(0.6), 6, 0, 3),
                }),
                Spacer(),
            })
            .padding(24)
            .frame({ .maxWidth = infinity, .maxHeight = infinity })
            .background(gfx::Color::fromHex(0x1c1c1e));
    }
};

using DemoScreenTest = test::DeclFixture;

TEST(DemoGridTest, WritesAGridOfCards)
{
    using namespace decl;
    // This test does not use the fixture, so it brings its own run loop.
    test::ManualRunLoop loop;
    std::vector<AnyView> cards;
    // Seven cards give i the values 0 to 6, so the progress bars go from empty to full (6 / 6.0 =
    // 1) and the hues from 0 to 0.48.
    for (int i = 0; i < 7; ++i)
        cards.push_back(VStack(HorizontalAlignment::leading, 4,
            { RoundedRectangle(6).fill(gfx::Color::hsba(0.08 * i, 0.6, 0.8)).frame(std::nullopt, 60),
                Text("Shot " + std::to_string(i + 1))
                    .font(gfx::Font::systemFont(13))
                    .foregroundColor(gfx::Color::white()),
                ProgressView(i / 6.0) }));
    ImageRenderer renderer(LazyVGrid({ GridItem::adaptive(90) }, cards, HorizontalAlignment::center, 12)
                               .padding(12)
                               .background(gfx::Color::fromHex(0x2c2c2e)));
    // The width is fixed and the height left open, so the grid decides how tall the picture gets.
    // With the scale of 2 below, 420 points make the 840 pixels checked at the end.
    renderer.setProposedSize({ 420, std::nullopt });
    renderer.setScale(2);
    auto image = renderer.image();
    ASSERT_FALSE(image.isNull());
    std::filesystem::path out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "decl-grid.png";
    // A fresh build tree may not have the folder yet; if it exists already, this call changes
    // nothing.
    std::filesystem::create_directories(out.parent_path());
    ASSERT_FALSE(image.writePng(out).isError());
    EXPECT_EQ(image.pixelWidth(), 840);
}

TEST_F(DemoScreenTest, WritesTheDemonstrationScreen)
{
    // Replaces the tablet host made in SetUp. It has to happen before show(), which takes the root
    // view's size from the host and puts the view into its window.
    host = std::make_unique<host::HeadlessHost>(host::HostScreen { "demo", { 640, 420 }, 2, {} });
    show(DemoScreen { gradientPicture() }, { 640, 420 });
    // The 4 picks the fifth child of the outer stack, the row at the bottom, and the 0 after it
    // the button. Adding a view above that row, or a modifier around the stack, changes this path.
    gfx::Rect button = frameOf(at({ 0, 0, 0, 0, 4, 0 }));
    host->tap({ button.midX(), button.midY() });
    turn();
    // The cast is unchecked, so the path has to end at a label. It leads through the padding and
    // background of the button's title, and changes along with them.
    EXPECT_EQ(static_cast<ui::Label&>(*at({ 0, 0, 0, 0, 4, 0, 0, 1, 0, 0, 0 }).uiView()).text(), "Take shot 1");
    std::filesystem::path out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "decl-demo.png";
    std::filesystem::create_directories(out.parent_path());
    auto written = host->writePng(out);
    ASSERT_FALSE(written.isError()) << written.error().message;
    auto image = host->frame();
    // This pixel lies inside the 24-point padding, where nothing but the screen's background is
    // drawn.
    EXPECT_EQ(image.pixelColor(8, 8), gfx::Color::fromHex(0x1c1c1e));
}

}
