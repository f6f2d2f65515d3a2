/*
 * Checks how raw integers map to button kinds, names and icon drawings, then renders kinds off
 * screen and counts the pixels they mark. A kind falls into one of three groups: an empty class
 * name means it draws nothing, a drawing found in the shared registry must leave ink, and one not
 * found there is reported on the console. That report comes once per kind, so the tests must not
 * draw an unregistered kind before the check that captures its first report.
 */
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/AppIconType.h"

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using orv::SimpleButtonType;

// Counts by alpha, not colour, so black ink on the transparent canvas is seen and a faint
// antialiased edge pixel counts as well.
int inkedPixels(const gfx::Image& image)
{
    int inked = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            inked += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    return inked;
}

// The canvas is twice as wide and high as the default rectangle, which leaves room to draw the
// same icon in another quarter. At scale 1 a point is a pixel, so crops can use the rectangle's
// own numbers.
gfx::Image drawn(SimpleButtonType kind, gfx::Rect rect = { 0, 0, 40, 40 })
{
    return gfx::ImageRenderer({ 80, 80 }, 1).image([&](gfx::GraphicsContext&) {
        orv::draw(kind, rect, gfx::Color::black());
    });
}

}

TEST(SimpleButtonTypeTest, EveryKindHasItsPositionAndADrawingName)
{
    EXPECT_EQ(orv::simpleButtonTypeFromRawValue(0), SimpleButtonType::cameraButton);
    EXPECT_EQ(orv::simpleButtonTypeFromRawValue(157), SimpleButtonType::ZoomIn);
    // 157 is the highest raw value accepted; the values just outside the range, 158 and -1, give
    // an empty optional.
    EXPECT_FALSE(orv::simpleButtonTypeFromRawValue(158));
    EXPECT_FALSE(orv::simpleButtonTypeFromRawValue(-1));
    EXPECT_EQ(orv::name(SimpleButtonType::palletteButton), "palletteButton");
    EXPECT_EQ(orv::iconDrawing(SimpleButtonType::cameraButton).selector, "drawCameraWithFrame:fillColor:");
    EXPECT_EQ(orv::iconDrawing(SimpleButtonType::lineThickness).className, "FrameLineButtons");
    // Two kinds may share one drawing, so selectors, unlike names, can't serve to tell kinds
    // apart.
    EXPECT_EQ(orv::iconDrawing(SimpleButtonType::simpleFolderAdd).selector,
        orv::iconDrawing(SimpleButtonType::simpleFolder).selector);
    EXPECT_EQ(orv::iconDrawing(SimpleButtonType::filters).selector,
        orv::iconDrawing(SimpleButtonType::effectsButton).selector);

    std::set<std::string> names;
    int silent = 0;
    for (int raw = 0; raw < orv::simpleButtonTypeCount; ++raw) {
        auto kind = orv::simpleButtonTypeFromRawValue(raw);
        ASSERT_TRUE(kind);
        EXPECT_EQ(orv::rawValue(*kind), raw);
        names.insert(std::string(orv::name(*kind)));
        auto drawing = orv::iconDrawing(*kind);
        if (drawing.className.empty()) {
            ++silent;
            EXPECT_TRUE(drawing.selector.empty());
        } else {
            EXPECT_EQ(drawing.selector.substr(0, 4), "draw") << orv::name(*kind);
            EXPECT_EQ(drawing.selector.back(), ':') << orv::name(*kind);
        }
    }
    // The set drops duplicates, so its size equals the count only when no two kinds share a name.
    EXPECT_EQ(names.size(), size_t(orv::simpleButtonTypeCount));
    EXPECT_EQ(silent, 4) << "field of view, mumps, blank and lock draw nothing";
    EXPECT_GT(inkedPixels(drawn(SimpleButtonType::helpBackButton)), 0) << "the help screens' back arrow shows";
}

TEST(SimpleButtonTypeTest, RegisteredDrawingsPaintWhereTheyAreToldAndMissingOnesSaySoOnce)
{
    const auto& registry = orv::DrawingRegistry::shared();
    int registered = 0;
    for (int raw = 0; raw < orv::simpleButtonTypeCount; ++raw) {
        auto kind = *orv::simpleButtonTypeFromRawValue(raw);
        auto drawing = orv::iconDrawing(kind);
        if (drawing.className.empty()) {
            EXPECT_EQ(inkedPixels(drawn(kind)), 0) << orv::name(kind);
            continue;
        }
        // Skipped without being drawn: a draw here would use up the kind's single console report,
        // and the last loop would then wait for it in vain.
        if (!registry.find(drawing.className, drawing.selector))
            continue;
        ++registered;
        EXPECT_GT(inkedPixels(drawn(kind)), 0) << orv::name(kind);
    }
    EXPECT_GT(registered, 0);

    // The rectangle reaches the drawing unchanged: drawn at (40, 40) nothing lands in the top-left quarter.
    gfx::Image moved = drawn(SimpleButtonType::cameraButton, { 40, 40, 40, 40 });
    EXPECT_EQ(inkedPixels(moved.cropped({ 0, 0, 40, 40 })), 0);
    // Shows that the icon was painted at all, since a blank image would pass the check above too.
    EXPECT_GT(inkedPixels(moved.cropped({ 40, 40, 40, 40 })), 0);

    // Each unregistered kind is reported once, whatever the number of draws.
    for (int raw = 0; raw < orv::simpleButtonTypeCount; ++raw) {
        auto kind = *orv::simpleButtonTypeFromRawValue(raw);
        auto drawing = orv::iconDrawing(kind);
        if (drawing.className.empty() || registry.find(drawing.className, drawing.selector))
            continue;
        {
            // The inner scope ends this capture before the second one starts, so the second sees
            // only the output of the repeated draw.
            test::ConsoleCapture console;
            drawn(kind);
            EXPECT_TRUE(console.contains(std::string("No drawing yet for the icon ") + std::string(orv::name(kind))));
        }
        test::ConsoleCapture console;
        drawn(kind);
        EXPECT_FALSE(console.contains("No drawing yet")) << orv::name(kind);
        break;
    }
}
