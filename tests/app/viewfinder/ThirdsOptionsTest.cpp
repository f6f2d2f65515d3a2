// The framing-guide chooser: the highlighted preview and the remove button follow the setting, a tap writes or
// clears the guide and closes, the close cross writes nothing.

#include "tests/app/ui/ScreensFixture.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/viewfinder/ThirdsOptions.h"
#include "app/viewfinder/ThirdsView.h"
#include "app/viewkit/Palette.h"
#include "platform/decl/Context.h"
#include "platform/decl/HostingView.h"
#include "platform/ui/Label.h"
#include "tests/support/TempHome.h"

#include <functional>
#include <vector>

using namespace orv;

namespace {

// Hosts the chooser on the test's root view, with the device model chosen by the derived fixture.
// The tests look at the result through the stored guide, the count of closings and the views found
// in the tree.
struct ThirdsOptionsFixture : test::ScreensFixture {
    explicit ThirdsOptionsFixture(const char* model)
        : ScreensFixture(model)
    {
    }
    test::TempHome home;
    std::shared_ptr<decl::HostingView> hosting;
    // Counts calls of the close callback. It is not reset by show, so a test that opens the
    // chooser again sets it back to 0 first.
    int closed = 0;

    // The guide is stored before the chooser is built, because the highlight and the remove button
    // follow it. An earlier chooser stays on the root until the test removes it; replacing the
    // pointer alone does not take it away.
    void show(ThirdsType current)
    {
        setThirdsOverlayType(current);
        ThirdsOptions chooser;
        chooser.close = [this] { ++closed; };
        hosting = decl::HostingView::create(decl::AnyView(chooser));
        hosting->setFrame(root->bounds());
        root->addSubview(hosting);
        settle();
    }
    // One round runs the queued work, moves a frame and lays out. Repeating it lets work queued by
    // one round be handled in the next, so a tap's effects and the rebuilt views are in place
    // before anything is read.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            loop.runUntilIdle();
            advance(1.0 / 60);
            window->layoutPass();
        }
    }
    // Parents come before children and siblings in their order, so previews are found in the order
    // of the tree. Hidden views are visited too.
    static void walk(ui::View& view, const std::function<void(ui::View&)>& visit)
    {
        visit(view);
        for (auto& child : view.subviews())
            walk(*child, visit);
    }
    // The pointers do not own the views. They are good while the chooser's tree keeps those views,
    // so fetch them again after a tap or a new show.
    std::vector<ThirdsView*> previews()
    {
        std::vector<ThirdsView*> found;
        walk(*hosting, [&](ui::View& view) {
            if (auto* preview = dynamic_cast<ThirdsView*>(&view))
                found.push_back(preview);
        });
        return found;
    }
    // Returns the first label with exactly this text, or null when there is none; the tests use
    // null to show that a button is absent.
    ui::Label* label(const std::string& text)
    {
        ui::Label* found = nullptr;
        walk(*hosting, [&](ui::View& view) {
            if (auto* l = dynamic_cast<ui::Label*>(&view); l && !found && l->text() == text)
                found = l;
        });
        return found;
    }
};

// On the program's own window.
struct ThirdsOptionsTest : ThirdsOptionsFixture {
    ThirdsOptionsTest()
        : ThirdsOptionsFixture("desktop")
    {
    }
};

TEST_F(ThirdsOptionsTest, TheRowsListTheKindsAndTheCurrentOneIsHighlighted)
{
    show(ThirdsType::goldenFlipped);
    auto shown = previews();
    ASSERT_EQ(shown.size(), 10u);
    // The order also fixes the indices that other tests tap: 4 is squares, 8 is thirds and 9 is
    // thirdsDotted.
    const ThirdsType order[] = { ThirdsType::golden, ThirdsType::goldenUpsideDown, ThirdsType::goldenFlipped,
        ThirdsType::goldenMirrored, ThirdsType::squares, ThirdsType::squaresUpsideDown, ThirdsType::squaresFlipped,
        ThirdsType::squaresMirrored, ThirdsType::thirds, ThirdsType::thirdsDotted };
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i]->thirdsType(), order[i]);
        EXPECT_EQ(shown[i]->color(), order[i] == ThirdsType::goldenFlipped ? hilightBlue() : appColor());
        EXPECT_EQ(shown[i]->bounds().size, gfx::Size(128, 80));
    }
    for (const char* title : { "FRAMING GUIDES", "Golden Ratio", "Golden Ratio (simple)", "Rule of thirds" })
        EXPECT_TRUE(label(title)) << title;
    EXPECT_TRUE(label("REMOVE EXISTING"));
    saveScreenshot("framing-guides");
}

struct ThirdsOptionsOnAPhone : ThirdsOptionsFixture {
    ThirdsOptionsOnAPhone()
        : ThirdsOptionsFixture("iPhone8,1")
    {
    }
};

TEST_F(ThirdsOptionsOnAPhone, ThePreviewsNarrowSoEverythingStaysOnTheScreen)
{
    show(ThirdsType::golden);
    std::function<void(ui::View&)> check = [&](ui::View& view) {
        if (dynamic_cast<ThirdsView*>(&view) || dynamic_cast<ui::Label*>(&view)
            || dynamic_cast<SimpleMenuButton*>(&view)) {
            // Positions are compared in window coordinates, since the views are nested at
            // different depths. The phone is 667 points wide on its side, and half a point is
            // allowed at each edge for rounding.
            auto frame = view.convertRectTo(view.bounds(), nullptr);
            EXPECT_GE(frame.minX(), -0.5);
            EXPECT_LE(frame.maxX(), 667.5);
        }
        for (auto& child : view.subviews())
            check(*child);
    };
    check(*hosting);
    // The previews may give up width on the phone but keep their full height of 80.
    EXPECT_EQ(previews().front()->bounds().size.height, 80);
    saveScreenshot("framing-guides-phone");
}

TEST_F(ThirdsOptionsTest, WithoutAGuideNothingIsHighlightedAndThereIsNothingToRemove)
{
    show(ThirdsType::none);
    for (auto* preview : previews())
        EXPECT_EQ(preview->color(), appColor());
    EXPECT_FALSE(label("REMOVE EXISTING"));
}

TEST_F(ThirdsOptionsTest, ATapWritesTheKindOrClearsTheHighlightedOneAndCloses)
{
    struct Case {
        ThirdsType current;
        size_t tapped;
        ThirdsType stored;
        const char* why;
    };
    // Rows two and three tap the same preview, index 9. With thirds stored it is another guide and
    // gets written; with thirdsDotted stored it is the highlighted one, so the tap clears it.
    const Case cases[] = {
        { ThirdsType::none, 4, ThirdsType::squares, "a new guide" },
        { ThirdsType::thirds, 9, ThirdsType::thirdsDotted, "another guide replaces it" },
        { ThirdsType::thirdsDotted, 9, ThirdsType::none, "the highlighted guide is taken away" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        closed = 0;
        show(c.current);
        tapView(*previews().at(c.tapped));
        settle();
        EXPECT_EQ(thirdsOverlayType(), c.stored);
        EXPECT_EQ(closed, 1);
        // Without this the next case would lay its chooser over the old one.
        hosting->removeFromSuperview();
    }
}

TEST_F(ThirdsOptionsTest, RemoveExistingClearsTheGuideAndTheCrossWritesNothing)
{
    show(ThirdsType::thirdsDotted);
    EXPECT_EQ(previews().at(9)->color(), hilightBlue());
    tapView(*label("REMOVE EXISTING"));
    settle();
    EXPECT_EQ(thirdsOverlayType(), ThirdsType::none);
    EXPECT_EQ(closed, 1);
    hosting->removeFromSuperview();

    closed = 0;
    show(ThirdsType::golden);
    // The cross is recognised by its size, 20 by 20, so changing that size in the chooser breaks
    // this search and not the closing itself.
    ui::View* cross = nullptr;
    walk(*hosting, [&](ui::View& view) {
        if (dynamic_cast<SimpleMenuButton*>(&view) && view.bounds().size == gfx::Size(20, 20))
            cross = &view;
    });
    ASSERT_TRUE(cross);
    tapView(*cross);
    settle();
    EXPECT_EQ(closed, 1);
    // This is the value show stored, so closing by the cross has left the setting as it was.
    EXPECT_EQ(thirdsOverlayType(), ThirdsType::golden);
}

}
