// The in-view alerts: fade-in, layout by button count and message, the buttons' actions and the removal.

#include "tests/app/ui/ScreensFixture.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/WideAlertView.h"
#include "app/controls/StandardButton.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct AlertViewTest : test::ScreensFixture {
    double boxY(const orv::AlertView& alert, const ui::View& view)
    {
        return view.convertPointTo({ 0, 0 }, alert.alertView().get()).y;
    }
};

TEST_F(AlertViewTest, FadesInOverTheWholeScreenAndLeavesAfterTheFadeOut)
{
    // This form takes no completion; the code to run at closing is set on `completionHandler`
    // afterwards.
    auto alert = orv::AlertView::create("SAVED", { "OK" }, "The look was saved.");
    int handled = 0;
    alert->completionHandler = [&] { ++handled; };
    // alpha() is the value the view ends at, presentedAlpha() the one on screen, so the fade shows
    // in the second alone.
    EXPECT_EQ(alert->alpha(), 1) << "the model value is the end of the fade";
    root->addSubview(alert);
    EXPECT_EQ(alert->frame(), gfx::Rect(0, 0, 667, 375));
    // 0.2 s falls inside the fade, and the wide bounds accept any ordinary easing curve.
    advance(0.2);
    EXPECT_GT(alert->presentedAlpha(), 0.2);
    EXPECT_LT(alert->presentedAlpha(), 0.8);
    // By 1.2 s both the fade and the spring must be over; the centre is half of 667 by 375.
    advance(1.0);
    EXPECT_EQ(alert->presentedAlpha(), 1);
    EXPECT_EQ(alert->alertView()->center(), gfx::Point(333.5, 187.5)) << "the spring ends centred";

    ASSERT_EQ(alert->buttons().size(), 1u);
    EXPECT_EQ(alert->cancelButton()->frame().width(), 250);
    tapView(*alert->cancelButton());
    EXPECT_EQ(handled, 1) << "the handler runs as the fade begins";
    EXPECT_TRUE(alert->superview()) << "still shown while it fades";
    // The alert leaves its superview only once the fade-out has ended, which must be within 0.45 s
    // of the tap.
    advance(0.45);
    EXPECT_FALSE(alert->superview());
}

TEST_F(AlertViewTest, TwoButtonsShareTheBottomRowAndOnlyTheFirstRunsTheCompletion)
{
    int completed = 0;
    auto alert = show(orv::AlertView::create("DELETE SHOT", { "DELETE", "CANCEL" }, "", [&] { ++completed; }));
    auto& action = *alert->buttons()[0];
    auto& cancel = *alert->buttons()[1];
    // The two buttons split the 250 wide box evenly: 0 to 125 and 125 to 250.
    EXPECT_EQ(action.frame().minX(), 0);
    EXPECT_EQ(action.frame().width(), 125);
    EXPECT_EQ(cancel.frame().minX(), 125);
    EXPECT_EQ(cancel.frame().width(), 125);
    EXPECT_EQ(bottomY(cancel), height(*alert->alertView())) << "the box ends flush with the buttons";
    EXPECT_EQ(action.titleColor(ui::controlStateNormal), orv::appColor());
    EXPECT_EQ(cancel.titleColor(ui::controlStateNormal), orv::buttonGrey());
    ASSERT_EQ(action.subviews().size() > 1, true) << "the divider is a child of the action button";

    // The last button closes the alert without the completion, so the count stays 0.
    tapView(cancel);
    advance(0.5);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(alert->superview());

    // The first alert has closed, so the action button needs a new one. Both share `completed`: a
    // final 1 means that only this tap counted.
    auto second = show(orv::AlertView::create("DELETE SHOT", { "DELETE", "CANCEL" }, "", [&] { ++completed; }));
    tapView(*second->buttons()[0]);
    EXPECT_EQ(completed, 1);
    advance(0.5);
    EXPECT_FALSE(second->superview());
}

TEST_F(AlertViewTest, ThreeOrMoreButtonsStackTopDownInTitleOrder)
{
    // Each block records its own index, so `ran` tells which blocks ran and in what order; a tap
    // on IMAGES must leave just 1.
    std::vector<int> ran;
    auto alert = show(orv::AlertView::create("EXPORT", { "PDF", "IMAGES", "CANCEL" }, "",
        std::vector<orv::AlertView::Action> {
            [&] { ran.push_back(0); }, [&] { ran.push_back(1); }, [&] { ran.push_back(2); } }));
    ASSERT_EQ(alert->buttons().size(), 3u);
    EXPECT_EQ(alert->buttons()[0]->text(), "PDF");
    EXPECT_EQ(alert->buttons().back()->text(), "CANCEL");
    // `y` starts at the first button's top and grows by 40 a button, so after three it is that top
    // plus 120, the height the box must have.
    double y = top(*alert->buttons()[0]);
    for (auto& button : alert->buttons()) {
        EXPECT_EQ(top(*button), y);
        EXPECT_EQ(width(*button), 250);
        y += 40;
    }
    EXPECT_EQ(height(*alert->alertView()), y) << "the box is as high as its content, not 300";
    EXPECT_EQ(top(*alert->buttons()[0]), bottomY(*alert->headerLabel()) + 20) << "an empty message takes no room";

    tapView(*alert->buttons()[1]);
    EXPECT_EQ(ran, std::vector<int> { 1 }) << "the extra block is never run";
    advance(0.5);
    EXPECT_FALSE(alert->superview());
}

TEST_F(AlertViewTest, TheMessageSitsBetweenTitleAndButtons)
{
    // The same title and message are laid out through both forms of create(), which differ only in
    // the gap above the message.
    struct Case {
        bool withCompletion;
        double messageBelowTitle;
        const char* why;
    };
    // The message starts 10 below its place: one pass gives 20, and the second pass of the
    // completion form adds 10 more, giving 30. Merging the passes would change these numbers.
    const Case cases[] = {
        { false, 20, "one layout pass: the message moves 10 down once" },
        { true, 30, "the completion forms run the layout pass a second time" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto alert = c.withCompletion ? orv::AlertView::create("NOTE", { "OK" }, "The shot has no position yet.", [] {})
                                      : orv::AlertView::create("NOTE", { "OK" }, "The shot has no position yet.");
        root->addSubview(alert);
        advance(1.2);
        auto& title = *alert->headerLabel();
        auto& message = *alert->mainLabel();
        EXPECT_EQ(top(title), 20);
        EXPECT_EQ(top(message) - bottomY(title), c.messageBelowTitle);
        EXPECT_EQ(top(*alert->cancelButton()) - bottomY(message), 30);
        // 125 is the middle of the 250 wide box, in the box's own coordinates.
        EXPECT_EQ(centerX(message), 125);
        // Taken away directly, without a button or a fade, so the next case starts without this
        // alert on the root.
        alert->removeFromSuperview();
    }
    auto empty = show(orv::AlertView::create("NOTE", { "OK" }, ""));
    EXPECT_EQ(top(*empty->cancelButton()) - bottomY(*empty->headerLabel()), 20) << "an empty message takes no room";
}

TEST_F(AlertViewTest, ALongMessageGrowsTheBoxBeyondTheScreen)
{
    std::string message;
    // Sixty sentences of 39 characters make 2340, far more than fit in the screen's height of 375.
    for (int i = 0; i < 60; ++i)
        message += "A long explanation of what went wrong. ";
    auto alert = show(orv::AlertView::create("ERROR", { "OK" }, message));
    EXPECT_GT(height(*alert->alertView()), 375);
    // The label keeps within the box's 250, so the text wraps and the growth goes into the height.
    EXPECT_LE(width(*alert->mainLabel()), 210);
    // The box stays centred, so it overflows the screen equally at the top and the bottom.
    EXPECT_EQ(alert->alertView()->center().y, 187.5);
}

TEST_F(AlertViewTest, TheWideAlertHasTheSameLayoutInALargerBox)
{
    auto alert = show(orv::WideAlertView::create("DELETE", { "DELETE", "CANCEL" }, "Delete all shots?"));
    // Never added to the root: its height can be compared because create() already lays the box
    // out.
    auto narrow = orv::AlertView::create("DELETE", { "DELETE", "CANCEL" }, "Delete all shots?");
    EXPECT_EQ(width(*alert->alertView()), 350);
    EXPECT_EQ(width(*alert->buttons()[0]), 175);
    EXPECT_EQ(height(*alert->alertView()), height(*narrow->alertView()));
}

TEST_F(AlertViewTest, TheBackdropTakesTouchesWithoutClosing)
{
    int completed = 0;
    auto alert = show(orv::AlertView::create("NOTE", { "DO IT", "CANCEL" }, "", [&] { ++completed; }));
    // The box spans x from 208.5 to 458.5, so this point is on the backdrop beside it.
    tap({ 10, 10 });
    // Longer than the fade-out, so an alert that had begun to close would be gone by now.
    advance(0.5);
    EXPECT_TRUE(alert->superview());
    EXPECT_EQ(completed, 0);
}

}
