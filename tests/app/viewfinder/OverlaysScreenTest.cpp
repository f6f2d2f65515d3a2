// The frame-line list: rows from the user store, switching set-ups on and off, switching all off, deleting the
// switched-on ones after the question, and opening the editor.

#include "tests/app/ui/ScreensFixture.h"

#include "app/alerts/AlertView.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/controls/StandardButton.h"
#include "app/ui/EditAndSelectFrameCell.h"
#include "app/viewfinder/OverlaysViewController.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/store/Context.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/ui/ShownTexts.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Opens the list screen in a navigation controller over a user store and replaces the editor with
// a stub that records what it was asked to edit. Tests store their set-ups first and then call
// open(), so the first load already finds them. Outcomes are checked both in the store and on the
// screen.
struct OverlaysScreenTest : test::ScreensFixture {
    // Members are built in declaration order, so the temporary home exists before the service
    // below is created.
    test::TempHome home;
    std::shared_ptr<CameraServiceAndUpdate> user = CameraServiceAndUpdate::create();
    std::shared_ptr<OverlaysViewController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    int editorsMade = 0;
    std::shared_ptr<FramelineMarkings> editedRecord;

    std::shared_ptr<FramelineMarkings> stored(const std::string& name, double ratio, bool on)
    {
        auto record = user->newFramelineMarkings();
        // The defaults go in first. Set after the named values, they could overwrite them.
        record->setDefaultValues();
        record->setValue("name", name);
        record->setValue("aspectRatio", ratio);
        record->setValue("scaling", 1.0);
        record->setCurrentMarkings(on);
        EXPECT_FALSE(user->saveContext(*user->context()).isError());
        return record;
    }
    void open()
    {
        // The maker is set before the screen exists and shared by the whole class. It captures
        // this fixture, so TearDown has to clear it, or a later call would reach a destroyed
        // object.
        OverlaysViewController::setEditorMaker([this](std::shared_ptr<FramelineMarkings> markings) {
            ++editorsMade;
            editedRecord = markings;
            // A null argument means a new set-up. The stub stores one with ratio 2.0, so the list
            // has something to find on return.
            if (!markings)
                stored("", 2.0, true); // The editor stores a new set-up the moment it opens.
            return ui::ViewController::create();
        });
        screen = OverlaysViewController::create();
        navigation = ui::NavigationController::create(screen);
        window->setRootViewController(navigation);
        advance(1);
    }
    void TearDown() override { OverlaysViewController::setEditorMaker({}); }
    std::shared_ptr<EditAndSelectFrameCell> row(int item)
    {
        // Layout runs first so that the table has its cells. The result is null when the row has
        // no cell or one of another type, so tests should check it where that can happen.
        window->layoutPass();
        return std::dynamic_pointer_cast<EditAndSelectFrameCell>(screen->table()->cellForItem({ 0, item }));
    }
    // Counts in the store and not in the cells, so set-ups scrolled out of view are included.
    int switchedOn()
    {
        int on = 0;
        for (const auto& record : user->returnAllFramelineMarkings())
            on += record->currentMarkings() ? 1 : 0;
        return on;
    }
    void press(const std::shared_ptr<ui::View>& view)
    {
        // Calls the button's handler directly, without touch handling or hit testing. The cast is
        // unchecked, so the view must really be a StandardButton.
        std::static_pointer_cast<StandardButton>(view)->didTouchUpInside()();
        advance(1);
    }
    std::shared_ptr<AlertView> question()
    {
        // The question is looked for among the direct subviews of the screen's view. Null means
        // that none is showing.
        for (auto& view : screen->view()->subviews())
            if (auto alert = std::dynamic_pointer_cast<AlertView>(view))
                return alert;
        return nullptr;
    }
};

TEST_F(OverlaysScreenTest, RowsShowTheSetUpsAndTheirSwitchesAndAToggleIsSavedAtOnce)
{
    stored("Scope", 2.39, true);
    stored("", 1.85, false);
    open();
    ASSERT_EQ(screen->data().size(), 2u);
    // The test does not rely on the order of the rows: it finds the unnamed one, and 1 - unnamed
    // is then the other.
    int unnamed = screen->data()[0]->name().empty() ? 0 : 1;
    auto plain = row(unnamed);
    ASSERT_TRUE(plain);
    // A set-up without a name is listed by its ratio and scaling; the stored scaling of 1.0 reads
    // as 100%.
    EXPECT_EQ(plain->headerLabel()->text(), "Aspect Ratio: 1.85:1 / Image Scaling: 100%");
    EXPECT_FALSE(plain->cellSelected());
    EXPECT_NEAR(plain->headerLabel()->alpha(), 0.8, 1e-9) << "a set-up that is off is dimmed";
    EXPECT_TRUE(row(1 - unnamed)->cellSelected());

    plain->switchButton()->didTouchUpInside()();
    advance(1);
    EXPECT_TRUE(screen->data()[unnamed]->currentMarkings());
    EXPECT_FALSE(screen->data()[unnamed]->hasChanges()) << "saved the moment it changed";
    EXPECT_EQ(switchedOn(), 2);
    // Tapping the row toggles just as its switch does: the count goes from 1 to 2 with the switch
    // and back to 1 here.
    screen->didSelectItem(*screen->table(), { 0, unnamed });
    advance(1);
    EXPECT_EQ(switchedOn(), 1) << "a second tap switches it off again";
}

TEST_F(OverlaysScreenTest, DeselectAllSwitchesEverySetUpOff)
{
    for (int i = 0; i < 12; ++i)
        stored("Set-up " + std::to_string(i), 1.78, true);
    open();
    press(screen->deselectAllButton());
    EXPECT_EQ(switchedOn(), 0) << "also the rows scrolled out of view";
    EXPECT_FALSE(row(0)->cellSelected());
}

TEST_F(OverlaysScreenTest, DeleteRemovesExactlyTheSwitchedOnSetUpsAfterTheQuestion)
{
    stored("Keep", 1.33, false);
    stored("Drop A", 2.39, true);
    stored("Drop B", 1.85, true);
    open();

    std::static_pointer_cast<ui::Button>(screen->deleteButton())->sendActions(ui::ControlEvent::touchUpInside);
    advance(1);
    auto sure = question();
    ASSERT_TRUE(sure);
    EXPECT_EQ(sure->headerLabel()->text(), "SURE?");
    // Cancelling leaves all three records, and the second round then starts from the same state.
    sure->cancelButton()->didTouchUpInside()();
    advance(1);
    EXPECT_EQ(user->returnAllFramelineMarkings().size(), 3u) << "\"CANCEL\" deletes nothing";

    std::static_pointer_cast<ui::Button>(screen->deleteButton())->sendActions(ui::ControlEvent::touchUpInside);
    advance(1);
    // The first entry of buttons() confirms the deletion; the cancel button is reached through its
    // own accessor.
    question()->buttons()[0]->didTouchUpInside()();
    advance(1);
    auto left = user->returnAllFramelineMarkings();
    // Stops the test here if the count is off, because the next line indexes into the result.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->name(), "Keep");
    EXPECT_EQ(screen->data().size(), 1u);
}

TEST_F(OverlaysScreenTest, AddAndEditOpenTheEditorAndTheListReloadsOnReturn)
{
    stored("Scope", 2.39, false);
    open();
    press(screen->addButton());
    EXPECT_EQ(editorsMade, 1);
    EXPECT_FALSE(editedRecord) << "\"ADD\" opens the editor for a new set-up";
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    // The pop is not animated. When the list shows again it must reload: one set-up stored by the
    // test plus one by the stub makes two rows.
    navigation->popViewController(false);
    advance(1);
    EXPECT_EQ(screen->data().size(), 2u) << "back from the editor the new set-up has its row";

    row(0)->editButton()->didTouchUpInside()();
    advance(1);
    EXPECT_EQ(editorsMade, 2);
    // Compares pointers: the editor gets the very record that the row shows, so its edits reach
    // the list's object.
    EXPECT_EQ(editedRecord, screen->data()[0]);
}

TEST_F(OverlaysScreenTest, WithoutSetUpsTheListIsEmptyAndNothingBreaks)
{
    open();
    EXPECT_EQ(screen->table()->numberOfItems(0), 0);
    // Both actions run against an empty store. The question still appears, and confirming it has
    // nothing to delete.
    press(screen->deselectAllButton());
    std::static_pointer_cast<ui::Button>(screen->deleteButton())->sendActions(ui::ControlEvent::touchUpInside);
    advance(1);
    question()->buttons()[0]->didTouchUpInside()();
    advance(1);
    EXPECT_TRUE(user->returnAllFramelineMarkings().empty());
}

TEST_F(OverlaysScreenTest, Screenshot)
{
    stored("Scope 2.39", 2.39, true);
    stored("", 1.85, false);
    stored("Academy", 1.37, true);
    open();
    saveScreenshot("frame-line-list");
    // The named set-ups are listed by their names.
    EXPECT_TRUE(test::showsText(*window, "Scope 2.39"));
    EXPECT_TRUE(test::showsText(*window, "Academy"));
}

}
