/*
 * Checks work that is put off to a later turn of the run loop: the saving of lens bag changes and
 * the removal of the update pop-up. A hand-driven loop stands in for real time, so a test looks
 * just before and just after the moment when the work is due.
 */
#include "app/cameradata/UpdateProgressModel.h"
#include "tests/app/cameradata/SetupFixture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace {

class DeferredWorkTest : public test::SetupFixture {
protected:
    test::ManualRunLoop m_loop;
};

TEST_F(DeferredWorkTest, ALensBagChangeIsStoredAShortWhileLater)
{
    m_package->initialLoad();
    // Lets work left over from the load finish first, so that the changes seen below come from the
    // lens selection alone.
    m_loop.advance(1);
    ASSERT_FALSE(m_userContainer->viewContext()->hasChanges());
    m_package->lensBag()->selectLens(100);
    EXPECT_EQ(m_package->lensBag()->selected(), "25.0;35.0;50.0;100.0") << "the attributes change at once";
    // The change is still unsaved after 0.3 seconds and saved by 0.5, so the delay lies between
    // the two.
    m_loop.advance(0.3);
    EXPECT_TRUE(m_userContainer->viewContext()->hasChanges());
    m_loop.advance(0.2);
    EXPECT_FALSE(m_userContainer->viewContext()->hasChanges());
}

TEST_F(DeferredWorkTest, TheUpdatePopUpShowsEachStatusAndLeavesAfterItsFade)
{
    orv::UpdateProgressModel model(gfx::Rect(0, 0, 1000, 600));
    EXPECT_EQ(model.title(), "UPDATING CAMERAS AND LENSES");
    EXPECT_EQ(model.box().center().x, 500);
    EXPECT_EQ(model.box().width(), 300);
    model.updateWithStatus("Retrieved 102", 0.7);
    EXPECT_EQ(model.title(), "Retrieved 102");
    bool removed = false;
    model.onRemove = [&] { removed = true; };
    model.finished();
    EXPECT_EQ(model.alpha(), 0);
    // The two steps, 0.39 and then 0.41 seconds in all, close in on the removal from both sides.
    m_loop.advance(0.39);
    EXPECT_FALSE(removed);
    m_loop.advance(0.02);
    EXPECT_TRUE(removed);
}

}
