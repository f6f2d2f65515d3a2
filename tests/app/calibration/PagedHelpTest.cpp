// The paged help overlay and its pages: construction, panel and decoration layouts, colours, page changes, and the
// pages' labels and column layouts.

#include "app/calibration/BasicHelpBullet.h"
#include "app/calibration/ColoredBackGround.h"
#include "app/calibration/Hexagons.h"
#include "app/calibration/MainHelpOverlay.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/DeviceProfile.h"
#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using Backs = MainHelpOverlay::BackgroundsPostion;
using Place = MainHelpOverlay::HexagonPosition;

/// A page with a title and a body of its own, or the base texts.
class Page : public BasicHelpBullet {
public:
    // The texts and the resize flag are filled in before setUp(), which builds the page from the
    // overridden getters below; in the other order it would see empty strings and the default
    // flag. The inherited constructor is protected, so std::make_shared cannot be used here.
    static std::shared_ptr<Page> create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay,
        std::string title = {}, std::string text = {}, bool resize = true)
    {
        auto page = std::shared_ptr<Page>(new Page(frame));
        page->m_title = std::move(title);
        page->m_text = std::move(text);
        page->m_resize = resize;
        page->setUp(overlay);
        return page;
    }
    std::string title() const override { return m_title; }
    std::string mainText() const override { return m_text; }
    bool shouldResize() const override { return m_resize; }

protected:
    using BasicHelpBullet::BasicHelpBullet;

private:
    std::string m_title;
    std::string m_text;
    bool m_resize { true };
};

/// An overlay of three pages that counts its hooks.
class Pages : public MainHelpOverlay {
public:
    // construct() runs after the constructor because it calls the virtual hooks, which would not
    // reach this class's overrides from a base constructor. The object must also already belong to
    // a shared_ptr for shared_from_this() in loadNextHelp() to work.
    static std::shared_ptr<Pages> create(gfx::Rect frame)
    {
        auto overlay = std::shared_ptr<Pages>(new Pages(frame));
        overlay->construct(gfx::Color::black(), "Calibration");
        return overlay;
    }
    void addContent() override { hooks.push_back("addContent"); }
    void postSetup() override
    {
        hooks.push_back("postSetup");
        // With three pages the valid indices are 0 to 2, which the page-change test relies on.
        setNumberHelpPages(3);
    }
    void backTouched() override { hooks.push_back("back"); }
    void loadNextHelp() override
    {
        // The position is recorded at the moment of loading, so the list also shows that the
        // overlay updates its index before it asks for the page.
        loaded.push_back(currentPosition());
        auto page = Page::create(bounds(), std::static_pointer_cast<MainHelpOverlay>(shared_from_this()), "Page");
        addSubview(page);
        // The overlay learns of the new page only through this call. Without it no page counts as
        // being on show, and jumpTo() refuses to move.
        setCurrentHelp(page);
    }
    std::vector<std::string> hooks;
    std::vector<int> loaded;

protected:
    using MainHelpOverlay::MainHelpOverlay;
};

class PagedHelpTest : public test::ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // A window of 800 by 400 at scale 1 replaces the base fixture's window, so the expected
        // frames in these tests are round numbers. The tick gives it the fixture's current time
        // before any animation starts.
        window = ui::Window::create({ 800, 400 }, 1);
        window->tick(now());
    }
    std::shared_ptr<Pages> shown()
    {
        auto overlay = Pages::create({ 0, 0, 800, 400 });
        window->addSubview(overlay);
        return overlay;
    }
    // The phone profile covers the whole test, since sizes depend on the device. Tablet tests put
    // a second scoped profile on top of it.
    pf::ScopedDeviceProfile phone { "iPhone14,7" };
};

TEST_F(PagedHelpTest, ConstructionStacksPanelsDecorationTitleBarAndButtons)
{
    auto overlay = shown();
    EXPECT_EQ(overlay->hooks, (std::vector<std::string> { "addContent", "postSetup" }));
    EXPECT_EQ(overlay->mainColoredBackGround()->frame(), (gfx::Rect { 0, 0, 800, 400 }));
    // The second panel waits just beyond the right edge, outside the 800 points in view, until a
    // layout brings it in.
    EXPECT_EQ(overlay->secondaryColoredBackGround()->frame(), (gfx::Rect { 800, 0, 800, 400 }));
    EXPECT_EQ(overlay->mainColoredBackGround()->backgroundColor(), gfx::Color::black());
    EXPECT_EQ(overlay->backGroundsPosition(), Backs::full);
    // The position is empty until one is set, even though the decoration already stands centred at
    // x 600, the middle of the right half.
    EXPECT_FALSE(overlay->hexagonPosition());
    EXPECT_EQ(overlay->hexagon()->frame(), (gfx::Rect { 600 - 120, 80, 240, 240 }));
    EXPECT_EQ(overlay->topHeader()->frame(), (gfx::Rect { 0, 0, 800, 50 }));
    EXPECT_EQ(overlay->topHeader()->text(), "Calibration");
    EXPECT_EQ(overlay->backButton()->frame(), (gfx::Rect { 20, 5, 40, 40 }));
    // Both text buttons end at 310 + 40 = 350, leaving 50 points free at the bottom.
    EXPECT_EQ(overlay->leftButton()->frame(), (gfx::Rect { 80, 310, 150, 40 }));
    EXPECT_EQ(overlay->rightButton()->frame(), (gfx::Rect { 0, 310, 150, 40 }));
    EXPECT_EQ(overlay->leftButton()->text(), "Left Button");
    const auto& views = overlay->subviews();
    // Two panels, the decoration, the title bar and three buttons make seven. The order matters
    // because later subviews lie in front, so the panels must come first to stay behind the
    // buttons.
    ASSERT_EQ(views.size(), 7u);
    EXPECT_EQ(views[0], overlay->mainColoredBackGround());
    EXPECT_EQ(views[2], overlay->hexagon());
    EXPECT_EQ(views[6], overlay->rightButton());

    tapView(*overlay->backButton());
    EXPECT_EQ(overlay->hooks.back(), "back");
}

TEST_F(PagedHelpTest, TheTextButtonsAreLargerOnATablet)
{
    // The profile has to be in place before the overlay is created, because the button sizes are
    // chosen during construction.
    pf::ScopedDeviceProfile tablet("iPad13,8");
    auto overlay = Pages::create({ 0, 0, 1024, 768 });
    EXPECT_EQ(overlay->leftButton()->frame().size, (gfx::Size { 220, 45 }));
    EXPECT_EQ(overlay->rightButton()->titleLabel()->font().pointSize(), 24);
}

TEST_F(PagedHelpTest, PanelLayoutsCoverSplitOrSlideUpIntoTheBar)
{
    auto overlay = shown();
    overlay->setBackGroundsPosition(Backs::split);
    advance(1);
    EXPECT_EQ(x(*overlay->secondaryColoredBackGround()), 400) << "the second colour covers the right half";
    EXPECT_EQ(bottomY(*overlay->rightButton()), 350);

    // The button is made opaque first; otherwise the drop to 0 below could not be told from a
    // button that was transparent all along.
    overlay->rightButton()->setAlpha(1);
    overlay->setBackGroundsPosition(Backs::top);
    EXPECT_EQ(overlay->rightButton()->alpha(), 0) << "transparent at once, before anything moves";
    advance(1);
    // The whole overlay moves up by 400 - 50 = 350. Its title bar moves to its own bottom edge, y
    // 350 to 400, and so appears at 0 to 50 in the window; the buttons' centre of 375 shows at 25.
    EXPECT_EQ(overlay->frame(), (gfx::Rect { 0, -350, 800, 400 })) << "only the lowest 50 points stay in view";
    EXPECT_EQ(bottomY(*overlay->topHeader()), 400);
    EXPECT_EQ(centerY(*overlay->backButton()), 375);
    EXPECT_EQ(rightX(*overlay->rightButton()), 760);
    EXPECT_EQ(centerY(*overlay->rightButton()), 375);

    overlay->setBackGroundsPosition(Backs::full);
    advance(1);
    EXPECT_EQ(y(*overlay), 0);
    EXPECT_EQ(y(*overlay->topHeader()), 0);
    EXPECT_EQ(x(*overlay->secondaryColoredBackGround()), 800);
    EXPECT_EQ(overlay->rightButton()->alpha(), 0) << "stays transparent until a page fades it in";
}

TEST_F(PagedHelpTest, TheDecorationMovesBetweenHalvesOrHides)
{
    auto overlay = shown();
    struct Case {
        Place place;
        double centre, alpha;
        const char* why;
    };
    // The order of the cases matters because one overlay goes through them all: the hidden case
    // expects the centre at 200 only because the left case put it there.
    const Case cases[] = {
        { Place::left, 200, 1, "the left half" },
        { Place::hidden, 200, 0, "hidden where it stands" },
        { Place::right, 600, 1, "the right half" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        overlay->setHexagonPosition(c.place);
        advance(1.5);
        EXPECT_EQ(centerX(*overlay->hexagon()), c.centre);
        EXPECT_EQ(overlay->hexagon()->alpha(), c.alpha);
    }
}

TEST_F(PagedHelpTest, PanelColoursFadeOnlyWhenTheyChange)
{
    auto overlay = shown();
    // Black is the colour given to construct(), so this call asks for no change.
    overlay->setMainColoredbackgroundColor(gfx::Color::black());
    EXPECT_FALSE(overlay->mainColoredBackGround()->hasAnimations()) << "the colour it shows starts nothing";
    overlay->setMainColoredbackgroundColor(helpBlue());
    EXPECT_TRUE(overlay->mainColoredBackGround()->hasAnimations());
    advance(0.5);
    EXPECT_EQ(overlay->mainColoredBackGround()->backgroundColor(), helpBlue());
    // Here an empty colour clears the panel. In animateTo() further down it means the opposite,
    // keeping the present colour, which is why the panel is still yellow after its frame has
    // moved.
    overlay->setSecondaryColoredbackgroundColor(std::nullopt);
    advance(0.5);
    EXPECT_FALSE(overlay->secondaryColoredBackGround()->backgroundColor()) << "none takes the colour away";

    overlay->secondaryColoredBackGround()->setBackgroundColor(helpYellow());
    overlay->secondaryColoredBackGround()->animateTo(gfx::Rect { 10, 20, 30, 40 }, std::nullopt);
    advance(0.7);
    EXPECT_EQ(overlay->secondaryColoredBackGround()->frame(), (gfx::Rect { 10, 20, 30, 40 }));
    EXPECT_EQ(overlay->secondaryColoredBackGround()->backgroundColor(), helpYellow());
}

TEST_F(PagedHelpTest, PagesChangeOnlyFromAPageOnShowToAnIndexAmongThePages)
{
    // The capture has to exist before the refused jump, whose only trace is a line on the console.
    test::ConsoleCapture console;
    auto overlay = shown();
    overlay->jumpTo(1);
    EXPECT_TRUE(overlay->loaded.empty()) << "no page on show yet";
    EXPECT_TRUE(console.contains("jump to"));

    // The first page is loaded by hand at position 0; the changes after it need a page to replace.
    overlay->loadNextHelp();
    // Holding the page here keeps it alive after the overlay drops it, so its alpha and superview
    // can still be read.
    auto first = overlay->currentHelp();
    overlay->next();
    EXPECT_EQ(overlay->currentPosition(), 1);
    EXPECT_EQ(first->alpha(), 0) << "the old page fades out";
    overlay->jumpTo(1);
    // The entries are the manual load at 0, next() to 1, and the jump to 1 again, which is not
    // skipped as a repeat.
    EXPECT_EQ(overlay->loaded, (std::vector<int> { 0, 1, 1 })) << "the same index rebuilds its page";
    // This is the fourth and last load. The following next() would pass index 2, and -1 and 7 lie
    // outside 0 to 2, so none of the three loads a page.
    overlay->jumpTo(2);
    overlay->next();
    overlay->jumpTo(-1);
    overlay->jumpTo(7);
    EXPECT_EQ(overlay->currentPosition(), 2) << "past the last page and below the first nothing happens";
    EXPECT_EQ(overlay->loaded.size(), 4u);
    advance(0.45);
    EXPECT_FALSE(first->superview()) << "a faded page leaves 0.4 s later";
}

TEST_F(PagedHelpTest, APageHandsItsColoursToTheOverlayAndFitsItsBody)
{
    auto overlay = shown();
    // With no texts and resizing left on, the page shrinks from the given height of 300 to that of
    // its empty body.
    auto bare = Page::create({ 0, 0, 600, 300 }, overlay);
    EXPECT_EQ(bare->topHeader()->text(), "");
    EXPECT_EQ(bare->mainLabel()->text(), "");
    EXPECT_EQ(height(*bare), height(*bare->mainLabel())) << "as tall as its empty body";
    EXPECT_FALSE(bare->isUserInteractionEnabled());
    EXPECT_EQ(bare->mainHelp(), overlay);
    // Creating the page is what started both panels' colour change; the pause lets the fades
    // finish before the colours are compared.
    advance(0.5);
    EXPECT_EQ(overlay->mainColoredBackGround()->backgroundColor(), helpBlue());
    EXPECT_EQ(overlay->secondaryColoredBackGround()->backgroundColor(), helpYellow());

    auto page = Page::create({ 0, 0, 600, 300 }, overlay, "Focus", "Point the camera at a chart.", false);
    EXPECT_EQ(height(*page), 300) << "a page that does not resize keeps its height";
    EXPECT_EQ(page->topHeader()->frame(), (gfx::Rect { 0, 0, 600, 40 }));
    EXPECT_EQ(page->topHeader()->font().pointSize(), 40);
    EXPECT_FALSE(page->topHeader()->appLabel()) << "the help face";
    EXPECT_EQ(page->mainLabel()->font().pointSize(), 18);
    // The title is 40 high and the gap is 10, so the body starts at 50.
    EXPECT_EQ(y(*page->mainLabel()), 50) << "10 below the title";
    EXPECT_LE(width(*page->mainLabel()), 600);

    // The overlay was built under the phone profile and stays as it is. Only the page created from
    // here on takes the tablet sizes.
    pf::ScopedDeviceProfile tablet("iPad13,8");
    auto large = Page::create({ 0, 0, 600, 300 }, overlay, "Focus", "Text");
    EXPECT_EQ(large->topHeader()->frame().height(), 70);
    EXPECT_EQ(large->topHeader()->font().pointSize(), 65);
    EXPECT_EQ(large->mainLabel()->font().pointSize(), 26);
}

TEST_F(PagedHelpTest, ColumnLayoutsShareThePageByOneGap)
{
    auto overlay = shown();
    // The text is long enough to wrap, so the body comes close to the column limit; a short one
    // would fail the lower bound of 300 below.
    const std::string text = "Hold the device against the camera's lens and line up both pictures of the chart, "
                             "then tap next to measure the field of view.";
    struct Case {
        bool twoColumns;
        const char* why;
    };
    for (const Case c : { Case { false, "split: the right column hangs from the right margin" },
             Case { true, "two columns: the right one starts past the middle under its own title" } }) {
        SCOPED_TRACE(c.why);
        auto page = Page::create({ 0, 0, 1000, 300 }, overlay, "Measure", text);
        // The panel is painted black so that the yellow found after the layout call must come from
        // that call. No time passes in between, so a fade would still be under way.
        overlay->secondaryColoredBackGround()->setBackgroundColor(gfx::Color::black());
        if (c.twoColumns)
            page->twoColumns("Compare", "Match the lines on the wall.");
        else
            page->splitText("Match the lines on the wall.");
        EXPECT_EQ(overlay->secondaryColoredBackGround()->backgroundColor(), helpYellow()) << "set without a fade";
        double body = width(*page->mainLabel());
        EXPECT_LE(body, 430);
        EXPECT_GT(body, 300);
        // Two columns of the body's width leave three equal gaps: left, middle and right. A body
        // of 400 would give (1000 - 800) / 3 = 66.7, with the left column running from 66.7 to
        // 466.7.
        double gap = (1000 - 2 * body) / 3;
        EXPECT_DOUBLE_EQ(x(*page->mainLabel()), gap);
        ASSERT_TRUE(page->rightLabel());
        EXPECT_EQ(y(*page->rightLabel()), y(*page->mainLabel()));
        if (c.twoColumns) {
            // The right column repeats the left one's offset within its own half, so with a gap of
            // 66.7 it would start at 566.7.
            EXPECT_DOUBLE_EQ(x(*page->rightLabel()), 500 + gap);
            ASSERT_TRUE(page->rightHeader());
            EXPECT_EQ(page->rightHeader()->text(), "Compare");
            EXPECT_EQ(x(*page->rightHeader()), x(*page->rightLabel()));
            EXPECT_EQ(width(*page->rightHeader()), 500);
            EXPECT_EQ(x(*page->topHeader()), gap);
        } else {
            // Here the right edge is the fixed one: with a gap of 66.7 the column would end at
            // 933.3, wherever it starts.
            EXPECT_DOUBLE_EQ(rightX(*page->rightLabel()), 1000 - gap);
            EXPECT_FALSE(page->rightHeader());
            EXPECT_EQ(page->mainLabel()->textAlignment(), gfx::TextAlignment::center);
        }
    }
}

}
}
