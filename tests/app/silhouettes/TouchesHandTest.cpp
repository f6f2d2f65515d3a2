// The gesture hints: each kind paints its picture, only inside its art box, over the whole bounds.

#include "app/silhouettes/TouchesHand.h"

#include "app/viewkit/Palette.h"
#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orv::TouchesHand;

// The bounds of the painted pixels, with both ends included. They stay at -1 when nothing is
// painted, and gesture counts the pixels in the accent colour.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    int gesture = 0;
};

// Looks at each pixel in turn and widens the bounds to take in the painted ones. Left and top need
// the test for -1 because a plain minimum would never leave it, while right and bottom grow from
// -1 by themselves.
Ink inkOf(const gfx::Image& image)
{
    Ink ink;
    auto accent = orv::appColor();
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            auto c = image.pixelColor(x, y);
            // Nearly clear pixels are skipped so that faint soft edges do not widen the bounds.
            if (c.alpha() < 0.05)
                continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            if (std::abs(c.red() - accent.red()) < 0.05 && std::abs(c.green() - accent.green()) < 0.05
                && std::abs(c.blue() - accent.blue()) < 0.05)
                ++ink.gesture;
        }
    return ink;
}

}

TEST(TouchesHandTest, EachKindPaintsItsHandInsideItsArtBox)
{
    struct Case {
        TouchesHand::FingerType type;
        double left, right; // The art box across, in fractions of the width.
        const char* why;
    };
    const Case cases[] = {
        { TouchesHand::FingerType::pinch, 0.35, 0.65, "\"pinch\" shows the V hand" },
        { TouchesHand::FingerType::twoFingers, 0.15, 0.74, "\"twoFingers\" shows the thumb and index" },
        { TouchesHand::FingerType::oneFinger, 0.35, 0.65, "one raised finger" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto hand = TouchesHand::create({ 0, 0, 200, 200 }, c.type);
        auto image = hand->renderImage(1);
        auto ink = inkOf(image);
        // Has to stop the test here: with nothing painted the bounds are -1 and the checks on the
        // right and bottom would still pass.
        ASSERT_GE(ink.left, 0) << "something is painted";
        // The 2 pixels allow for soft edges. For "pinch" the ink must lie between 0.35 * 200 - 2 =
        // 68 and 0.65 * 200 + 2 = 132 across, and for each kind between 14 and 186 down.
        EXPECT_GE(ink.left, int(c.left * 200) - 2);
        EXPECT_LE(ink.right, int(c.right * 200) + 2);
        EXPECT_GE(ink.top, int(0.08 * 200) - 2);
        EXPECT_LE(ink.bottom, int(0.92 * 200) + 2);
        EXPECT_GT(ink.gesture, 0) << "the touch dots are in the accent colour";
        EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0) << "the background is clear";
    }
    // A frame twice as wide as high stretches the same art sideways.
    auto wide = inkOf(TouchesHand::create({ 0, 0, 400, 200 }, TouchesHand::FingerType::oneFinger)->renderImage(1));
    // The fractions are of the actual width, so at 400 wide the limits become 138 and 262.
    EXPECT_GE(wide.left, int(0.35 * 400) - 2);
    EXPECT_LE(wide.right, int(0.65 * 400) + 2);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    // The three hints are also drawn side by side on a dark ground and written out as one picture
    // for a person to look at.
    auto sheet = ui::View::create({ 0, 0, 600, 200 });
    sheet->setBackgroundColor(gfx::Color::rgba(0.13, 0.13, 0.13, 1));
    // The left edge of the next hint: 0, 200, then 400.
    double x = 0;
    for (auto type :
        { TouchesHand::FingerType::twoFingers, TouchesHand::FingerType::pinch, TouchesHand::FingerType::oneFinger }) {
        sheet->addSubview(TouchesHand::create({ x, 0, 200, 200 }, type));
        x += 200;
    }
    EXPECT_FALSE(sheet->renderImage(2).writePng(folder / "touches-hand.png").isError());
}
