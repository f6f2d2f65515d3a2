/*
 * Checks the shot information page, from the pure choice of the starting size segment to taps and
 * typing on the drawn page. A test shows the page for a shot from the fixture, acts on labels
 * found by their text, and compares the shot, the settings and the labels afterwards. Changes made
 * directly to a shot or its folder are followed by a write to the gallery settings, which makes
 * the page draw again before the labels are read. What was really saved is read from the reopened
 * gallery.
 */
#include "app/shotmetadata/MetaDataView.h"
#include "app/shotmetadata/ShotMetadataParts.h"

#include "app/controls/SwiftUIPlainIcon.h"

#include "tests/app/shotmetadata/MetadataFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

using orv::MetaDataView;
using orv::PhotoMetadata;

class ShotMetadataPageTest : public test::MetadataFixture { };

/// The shot as the store holds it after the next launch.
std::shared_ptr<PhotoMetadata> reread(orv::GalleryHandler& handler, double takenDate)
{
    // Matches the exact value, so the caller must note the taken date before reopening; null means
    // that no stored shot has it.
    for (auto& shot : handler.allImages())
        if (shot->takenDate() == takenDate)
            return shot;
    return nullptr;
}

}

TEST_F(ShotMetadataPageTest, StartingSegmentIsTheStoredSizeOrDash)
{
    struct Case {
        std::optional<std::string> stored;
        int segment;
        const char* why;
    };
    // Segments count from 0 and the dash is the first of the nine, so "CU" at 3 is the fourth and
    // "XW" at 8 the last. Text that matches no name falls back to 0, the same as no size at all.
    const Case cases[] = {
        { std::nullopt, 0, "no size shows the dash" },
        { "XW", 8, "the last of the nine" },
        { "CU", 3, "the fourth name" },
        { "xw", 0, "names compare exactly, so lower case is none of them" },
        { "Wide", 0, "a name off the list" },
    };
    auto shot = addStill();
    for (const auto& c : cases) {
        // Adds the reason to a failure message, which would otherwise not tell which row of the
        // table failed.
        SCOPED_TRACE(c.why);
        shot->setShotType(c.stored);
        EXPECT_EQ(orv::startingShotSize(*shot), c.segment);
    }
}

TEST_F(ShotMetadataPageTest, ShowsTheCameraLensAndSlugLines)
{
    auto shot = addStillWithPicture();
    auto folder = shot->folder();
    ASSERT_TRUE(folder);
    folder->setSceneNumber(4);
    folder->setSceneDescription("Night chase");
    show(MetaDataView { .meta = shot });

    EXPECT_TRUE(label("Kestrel 35"));
    EXPECT_TRUE(label(shot->fullLensDescription() + " : "));
    EXPECT_TRUE(label("47°")) << "the angle without decimals";
    EXPECT_TRUE(label("Slug / Scene Title (common to all shots in one scene)"));
    EXPECT_TRUE(label("Night chase"));
    EXPECT_TRUE(label("ADD SLUG")) << "a scene without a slug shows the stand-in in capitals";
    EXPECT_TRUE(label("ADD REFERENCE IMAGE")) << "no reference file";
    writeScreenshot("shot-metadata.png");

    // Scene number 0 turns the scene back into a plain folder; its description stays set, so the
    // number alone decides whether the slug line appears.
    folder->setSceneNumber(0);
    settings->showSpinner = false; // any published change draws the page again
    turn();
    EXPECT_FALSE(label("Slug / Scene Title (common to all shots in one scene)")) << "a plain folder has no slug";
}

TEST_F(ShotMetadataPageTest, SlugTapOpensTheSceneEditorForTheCurrentFolder)
{
    auto shot = addStill();
    shot->folder()->setSceneNumber(2);
    show(MetaDataView { .meta = shot });
    // Guards the comparison below, which would also hold if both the scene to edit and the current
    // folder were null.
    ASSERT_TRUE(*settings->currentFolder);
    ASSERT_TRUE(tapLabel("ADD SLUG"));
    EXPECT_TRUE(*settings->showSceneSettings);
    EXPECT_EQ(*settings->sceneToEdit, *settings->currentFolder);

    // The results of the first tap are undone, or the flag would still be true from it and the
    // last check could not tell the two taps apart.
    settings->showSceneSettings = false;
    settings->sceneToEdit = nullptr;
    settings->currentFolder = nullptr;
    turn();
    ASSERT_TRUE(tapLabel("ADD SLUG"));
    EXPECT_FALSE(*settings->showSceneSettings) << "no current folder: no scene editor without a scene";
}

TEST_F(ShotMetadataPageTest, ShotSizeTapStoresAndSaves)
{
    auto shot = addStill();
    double taken = shot->takenDate();
    show(MetaDataView { .meta = shot });

    ASSERT_TRUE(tapLabel("MCU"));
    EXPECT_EQ(shot->shotType(), "MCU");
    reopen();
    auto stored = reread(*handler, taken);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->shotType(), "MCU") << "the tap saved the store";
}

TEST_F(ShotMetadataPageTest, DashClearsTheSizeAndSavesTheTypedTextWithIt)
{
    auto shot = addStill();
    // A size is saved first, so that finding none after the reopen proves the clearing was stored
    // and not that a size was never there.
    shot->setShotType("W");
    (void)shot->save();
    double taken = shot->takenDate();
    show(MetaDataView { .meta = shot });

    // Left unsaved on purpose: the tap on the dash is the one thing that can carry this text into
    // the store.
    shot->setNotes("Handheld");
    ASSERT_TRUE(tapLabel("-"));
    EXPECT_EQ(shot->shotType(), std::nullopt);
    reopen();
    auto stored = reread(*handler, taken);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->shotType(), std::nullopt);
    EXPECT_EQ(stored->notes(), "Handheld") << "the save carries every pending change of the shot";
}

TEST_F(ShotMetadataPageTest, DescriptionIsTypedInThePopUpAndShownWithEdit)
{
    auto shot = addStill();
    show(MetaDataView { .meta = shot });
    EXPECT_TRUE(label("Shot Description"));
    ASSERT_TRUE(label("ADD"));
    EXPECT_FALSE(label("Edit"));

    // The description's "ADD" comes first on the page.
    ASSERT_TRUE(tapLabel("ADD"));
    ASSERT_TRUE(label("SAVE")) << "the pop-up is up";
    // type returns false when nothing holds the keyboard, so its result doubles as the check on
    // focus.
    EXPECT_TRUE(type("Wide on the pier")) << "the box took the keyboard as the pop-up came up";
    EXPECT_EQ(shot->savedImageTitle(), "Wide on the pier") << "every keystroke reaches the shot";
    EXPECT_TRUE(shot->hasChanges()) << "nothing is saved by typing";

    ASSERT_TRUE(tapLabel("SAVE"));
    EXPECT_FALSE(label("SAVE")) << "SAVE closes the pop-up";
    EXPECT_TRUE(label("Wide on the pier"));
    EXPECT_TRUE(label("Edit"));
}

TEST_F(ShotMetadataPageTest, NotesPopUpIsThreeLinesBesideItsSaveButton)
{
    auto shot = addStill();
    // With a description present, the one "ADD" left belongs to the notes; otherwise the tap would
    // open the description, which comes first.
    shot->setSavedImageTitle("Pier");
    show(MetaDataView { .meta = shot });
    ASSERT_TRUE(tapLabel("ADD")) << "only the notes are empty";
    ASSERT_TRUE(label("SAVE"));
    EXPECT_TRUE(label("Notes")) << "the heading is the caption";
    EXPECT_TRUE(type("one"));
    EXPECT_EQ(shot->notes(), "one");
    auto save = frameOf(*label("SAVE"));
    auto heading = frameOf(*label("Notes"));
    EXPECT_GT(save.minX(), heading.maxX()) << "SAVE stands to the right of the editor";
    writeScreenshot("shot-metadata-notes.png");

    ASSERT_TRUE(tapLabel("SAVE"));
    EXPECT_TRUE(label("one"));
}

TEST_F(ShotMetadataPageTest, AnArchivedShotCarriesTheRedCross)
{
    auto shot = addStill();
    show(MetaDataView { .meta = shot });
    // Searches the current tree at each call, because the page may have been drawn again in
    // between. The cast relies on viewsOf having picked elements whose view is a SwiftUIPlainIcon;
    // the button type then separates crosses from other icons.
    auto crosses = [&] {
        int found = 0;
        for (auto* icon : test::viewsOf<orv::SwiftUIPlainIcon>(top()))
            if (static_cast<orv::SwiftUIPlainIcon&>(*icon->uiView()).simpleButtonType() == orv::SimpleButtonType::cross)
                ++found;
        return found;
    };
    EXPECT_EQ(crosses(), 0);
    shot->setArchived(true);
    settings->showSpinner = false; // the next drawing
    turn();
    EXPECT_EQ(crosses(), 1);
}
