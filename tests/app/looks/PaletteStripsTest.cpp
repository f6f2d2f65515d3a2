// Palette strips: the interactive strip's boxes, selection and report, and the printed strip (the export's) row.

#include "app/export/SimplePalette.h"
#include "app/looks/PaletteView.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

namespace {

// Records the boxes it is told about and the selection the strip holds at that moment, then paints
// the box green. The repaint lets the test see that colors() follows the boxes as they are now and
// not the list given to create().
struct Listener : orv::PaletteProtocol {
    std::vector<std::shared_ptr<ui::View>> touched;
    std::shared_ptr<orv::PaletteView> strip;
    // Neither "nothing selected" (-1) nor a box index, so a listener that was never called cannot
    // pass for one called with no selection.
    int selectedWhenTouched = -2;
    void boxTouched(const std::shared_ptr<ui::View>& box) override
    {
        touched.push_back(box);
        selectedWhenTouched = strip->currentSelected();
        box->setBackgroundColor(gfx::Color::pureGreen());
    }
};

struct PaletteStripsTest : test::LooksFixture {
    std::vector<gfx::Color> three { gfx::Color::pureRed(), gfx::Color::white(), gfx::Color::pureBlue() };
};

std::vector<gfx::Rect> framesOf(const std::vector<std::shared_ptr<ui::View>>& boxes)
{
    std::vector<gfx::Rect> frames;
    for (auto& box : boxes)
        frames.push_back(box->frame());
    return frames;
}

}

TEST_F(PaletteStripsTest, ATappedBoxOpensAndTheBoxesAfterItMoveAside)
{
    auto strip = orv::PaletteView::create({ 0, 0, 400, 50 }, three);
    EXPECT_EQ(
        framesOf(strip->boxes()), (std::vector<gfx::Rect> { { 5, 5, 40, 40 }, { 50, 5, 40, 40 }, { 95, 5, 40, 40 } }));
    // The last box ends at 95 + 40 = 135. The width of 155 still holds it when an opened box
    // pushes it 10 to the right, to end at 145.
    EXPECT_DOUBLE_EQ(strip->frame().width(), 155);
    EXPECT_DOUBLE_EQ(strip->boxes()[0]->cornerRadius(), 20);

    auto listener = std::make_shared<Listener>();
    listener->strip = strip;
    strip->setDelegate(listener);
    window->addSubview(strip);
    advance(1 / 60.0);
    tapView(*strip->boxes()[1]);
    advance(1);
    ASSERT_EQ(listener->touched.size(), 1u);
    EXPECT_EQ(listener->touched[0], strip->boxes()[1]);
    EXPECT_EQ(listener->selectedWhenTouched, -1) << "the delegate hears before the selection changes";
    // The tapped box keeps its x of 50 and grows from 40 to 50 a side, so its y goes from 5 to 0
    // and the box after it moves from 95 to 105.
    EXPECT_EQ(
        framesOf(strip->boxes()), (std::vector<gfx::Rect> { { 5, 5, 40, 40 }, { 50, 0, 50, 50 }, { 105, 5, 40, 40 } }));
    EXPECT_EQ(strip->colors(),
        (std::vector<gfx::Color> { gfx::Color::pureRed(), gfx::Color::pureGreen(), gfx::Color::pureBlue() }));

    tapView(*strip->boxes()[2]);
    advance(1);
    // This box stood at 105 when tapped. Opening it closes box 1, which gives back the 10, so it
    // ends at 95.
    EXPECT_EQ(strip->boxes()[2]->frame(), (gfx::Rect { 95, 0, 50, 50 })) << "the last box keeps its x";
    EXPECT_EQ(strip->boxes()[1]->frame(), (gfx::Rect { 50, 5, 40, 40 }));
}

TEST_F(PaletteStripsTest, AnEmptyStripKeepsItsFrame)
{
    auto strip = orv::PaletteView::create({ 0, 0, 300, 50 }, {});
    EXPECT_TRUE(strip->boxes().empty());
    EXPECT_DOUBLE_EQ(strip->frame().width(), 300);
    EXPECT_TRUE(strip->colors().empty());
}

TEST_F(PaletteStripsTest, ThePrintedStripIsARowOfTouchingBoxesOnWhite)
{
    // The side is the frame's height less both margins, 30 - 2 * 2 = 26, and the strip shrinks
    // from the given width to 4 * 26 + 2 * 2 = 108. Without a margin ten boxes of 8 make 80.
    struct Case {
        gfx::Rect frame;
        size_t count;
        double margin;
        double side, width;
        const char* why;
    } cases[] = {
        { { 0, 0, 200, 30 }, 4, 2, 26, 108, "captioned image" },
        { { 0, 0, 100, 8 }, 10, 0, 8, 80, "shot plan" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto strip
            = orv::SimplePalette::create(c.frame, std::vector<gfx::Color>(c.count, gfx::Color::pureRed()), c.margin);
        // A wrong count ends the test here, before the loop indexes past the subviews.
        ASSERT_EQ(strip->subviews().size(), c.count);
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(
                strip->subviews()[i]->frame(), (gfx::Rect { double(i) * c.side + c.margin, c.margin, c.side, c.side }));
        EXPECT_DOUBLE_EQ(strip->frame().width(), c.width);
        EXPECT_EQ(strip->backgroundColor(), gfx::Color::white());
    }
}
