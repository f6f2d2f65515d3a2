// The palette editor: a shot's palette under its picture, a sampled colour stored into the tapped box's place.

#include "app/looks/EditPaletteViewController.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"

#include "tests/app/looks/GalleryWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Opens the palette editor on a navigation stack and works it through taps on its boxes and
// buttons, then reads the result from the shot's stored colours and from the depth of the stack.
// The editor is pushed over a root screen, so two controllers mean it is open and one means it has
// closed. The shot comes from the gallery fixture and may be null, hence the checks before it is
// used.
struct EditPaletteViewControllerTest : test::GalleryWindowFixture {
    std::shared_ptr<orv::EditPaletteViewController> open(std::shared_ptr<orv::PhotoMetadata> meta)
    {
        auto screen = orv::EditPaletteViewController::create(std::move(meta));
        navigation->pushViewController(screen, false);
        advance(0.1);
        return screen;
    }
};

}

TEST_F(EditPaletteViewControllerTest, ASampledColourIsStoredInTheTappedBoxsPlace)
{
    auto meta = shot();
    ASSERT_TRUE(meta);
    auto screen = open(meta);
    auto strip = screen->paletteView();
    ASSERT_TRUE(strip) << "a shot never edited opens with the palette computed from its picture";
    size_t count = strip->boxes().size();
    ASSERT_GE(count, 3u);
    EXPECT_DOUBLE_EQ(strip->frame().maxY(), screen->everythingHolder()->bounds().height() - 2);
    // The picture starts 37 points down and is 288 high, so it ends at 325 and leaves 50 points of
    // the 375 below it.
    EXPECT_EQ(screen->imageView()->frame(), (gfx::Rect { 0, 37, 812, 375 - 87 }));
    EXPECT_DOUBLE_EQ(screen->exportButton()->frame().maxX(), screen->saveButton()->frame().minX() - 10);

    // The tapped box decides where the sample goes: box 2 here, so entry 2 of the stored text is
    // the one read below.
    tapView(*strip->boxes()[2]);
    advance(0.5);
    gfx::Rect picture = screen->imageView()->imageView()->frame();
    screen->imageView()->dragDropperTo({ picture.minX() + 10, picture.midY() }); // the red left half
    tapView(*screen->saveButton());
    advance(1);
    auto text = meta->colours();
    ASSERT_TRUE(text);
    std::vector<std::string> entries;
    for (size_t start = 0;;) {
        // For the last entry `end` is npos; the length is then far too large and substr cuts it at
        // the end of the text. "#a;#b" gives two entries, and a closing semicolon would add an
        // empty third.
        size_t end = text->find(';', start);
        entries.push_back(text->substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ASSERT_EQ(entries.size(), count) << "as many colours as the screen opened with";
    EXPECT_EQ(entries[2], "#c8281e");
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "SAVE PALETTE closes the screen";
}

TEST_F(EditPaletteViewControllerTest, WithoutAShotNothingIsStoredAndTheScreenStays)
{
    auto screen = open(nullptr);
    EXPECT_FALSE(screen->paletteView());
    tapView(*screen->saveButton());
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(EditPaletteViewControllerTest, ExportWithoutATitleAsksForOne)
{
    auto meta = shot();
    ASSERT_TRUE(meta);
    // A title of just "A" still brings up the dialogue.
    meta->setSavedImageTitle("A");
    auto screen = open(meta);
    // Counted before the tap, because the dialogue is recognised as one more direct subview.
    size_t before = screen->view()->subviews().size();
    tapView(*screen->exportButton());
    advance(0.5);
    EXPECT_EQ(screen->view()->subviews().size(), before + 1) << "the EDIT TITLE dialogue";
    EXPECT_TRUE(meta->colours()) << "the palette is stored first";
}
