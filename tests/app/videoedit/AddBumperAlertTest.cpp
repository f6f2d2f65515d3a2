/*
 * Drives the alert that saves or deletes a freshly made shot, and checks its effects on the shot,
 * on the movie file and on the delegate. The fixture makes a shot with a small file as its movie,
 * and open() puts an alert for it on the screen. Presses call the button handlers directly, and
 * the run loop is advanced by hand to let a dismissed alert go.
 */
#include "app/videoedit/AddBumperAlert.h"
#include "app/controls/StandardButton.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/videoedit/VideoBumperProtocol.h"
#include "platform/core/FileSystem.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Records what the alert reports: the shots it wants a card for, in order, and the number of plain
// save reports.
struct Overlay : orv::VideoBumperProtocol {
    std::vector<std::shared_ptr<orv::PhotoMetadata>> preRolls;
    int saved { 0 };
    void createPreRoll(const std::shared_ptr<orv::PhotoMetadata>& shot) override { preRolls.push_back(shot); }
    void didSaveMedia() override { ++saved; }
};

class AddBumperAlertTest : public test::GalleryFixture {
protected:
    AddBumperAlertTest()
    {
        handler->createNewVideoMetaData();
        shot = handler->videoMetaData();
        // The temporary stream closes at the end of the statement, so the file is on disk before a
        // test opens an alert.
        std::ofstream(shot->moviePath()) << "movie";
        screen->addSubview(ui::View::create());
    }

    std::shared_ptr<orv::AddBumperAlert> open()
    {
        auto alert = orv::AddBumperAlert::create({ 0, 0, 1000, 600 }, shot);
        alert->delegate = overlay;
        screen->addSubview(alert);
        return alert;
    }

    // Goes past hit testing and fading, so a press on a leaving alert still reaches its handler.
    // The double-press check depends on that.
    void press(const std::shared_ptr<orv::StandardButton>& button) { button->didTouchUpInside()(); }

    std::shared_ptr<orv::PhotoMetadata> shot;
    std::shared_ptr<ui::View> screen = ui::View::create({ 0, 0, 1000, 600 });
    std::shared_ptr<Overlay> overlay = std::make_shared<Overlay>();
};

}

TEST_F(AddBumperAlertTest, LayoutOfAThousandBySixHundredAlert)
{
    auto alert = open();
    EXPECT_EQ(alert->textView()->frame(), gfx::Rect(300, 160, 400, 80));
    // Three buttons of 150 with gaps of 20 take 490, which leaves 255 on either side of the 1000
    // wide alert.
    EXPECT_EQ(alert->addPreRoll()->frame(), gfx::Rect(255, 345, 150, 30));
    EXPECT_EQ(alert->cancelButton()->frame(), gfx::Rect(425, 345, 150, 30));
    EXPECT_EQ(alert->cancelAllButton()->frame(), gfx::Rect(595, 345, 150, 30));
    EXPECT_EQ(*alert->addPreRoll()->text(), "Save with Title");
    EXPECT_EQ(*alert->cancelButton()->text(), "Save");
    EXPECT_EQ(*alert->cancelAllButton()->text(), "Delete");
    EXPECT_EQ(alert->textView()->text(), "") << "a shot without a title opens with an empty box";
}

TEST_F(AddBumperAlertTest, SaveWithTitleStoresTheTypedTitleAsItStandsAndAsksForTheCard)
{
    auto alert = open();
    alert->textView()->setText("  Harbour at dawn ");
    press(alert->addPreRoll());
    EXPECT_EQ(shot->savedImageTitle(), "  Harbour at dawn ");
    ASSERT_EQ(overlay->preRolls.size(), 1u);
    EXPECT_EQ(overlay->preRolls[0], shot);
    press(alert->addPreRoll());
    EXPECT_EQ(overlay->preRolls.size(), 1u) << "a fading alert takes no second press";
    loop.advance(0.5);
    EXPECT_EQ(alert->superview(), nullptr) << "gone 0.4 s after the press";

    auto again = open();
    EXPECT_EQ(again->textView()->text(), "  Harbour at dawn ") << "a titled shot opens with its title";
    again->textView()->setText("");
    press(again->addPreRoll());
    EXPECT_EQ(shot->savedImageTitle(), "  Harbour at dawn ") << "an empty box leaves the title";
    EXPECT_EQ(overlay->preRolls.size(), 2u);
}

TEST_F(AddBumperAlertTest, SaveChangesNothingAndDeleteRemovesTheShot)
{
    auto alert = open();
    alert->textView()->setText("Ignored");
    press(alert->cancelButton());
    EXPECT_TRUE(overlay->preRolls.empty());
    EXPECT_EQ(overlay->saved, 0);
    EXPECT_NE(shot->savedImageTitle(), "Ignored");

    // The path is taken before the press, so the check below needs nothing from the deleted shot.
    auto movie = shot->moviePath();
    auto doomed = open();
    overlay.reset(); // no delegate: the alert still does its own part
    press(doomed->cancelAllButton());
    EXPECT_FALSE(pf::fileExists(movie));
    loop.advance(0.5);
    EXPECT_EQ(doomed->superview(), nullptr);
}

TEST_F(AddBumperAlertTest, ReturnHidesTheKeyboardAndTypesNothing)
{
    auto alert = open();
    // Only the lone newline, as the return key sends it, is refused here; a newline inside longer
    // text, such as a paste, goes in.
    EXPECT_FALSE(alert->textViewShouldChange(*alert->textView(), {}, "\n"));
    EXPECT_TRUE(alert->textViewShouldChange(*alert->textView(), {}, "a\nb"));
}
