/*
 * Drives the shot editor through a headless host: a test adds a shot, shows the page for it, taps
 * and types at places looked up from what is drawn, then checks the shot, the gallery settings and
 * the labels. Edits reach the shot object at once, so checks on it say nothing about saving. For
 * that the gallery is reopened and its shots are searched again, by taken date or by their notes.
 */
#include "app/shotmetadata/EditMetaDataView.h"

#include "platform/decl/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include "tests/app/shotmetadata/MetadataFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::EditMetaDataView;
using orv::PhotoMetadata;

class MetadataEditorTest : public test::MetadataFixture {
protected:
    EditMetaDataView editor(const std::shared_ptr<PhotoMetadata>& shot)
    {
        // A plain label stands for the location page, so the tests can tell from its text which
        // tab is open.
        return EditMetaDataView { .meta = shot, .locationPage = [](const std::shared_ptr<PhotoMetadata>&) {
                                     return decl::AnyView(decl::Text("the location page"));
                                 } };
    }
    /// Taps the middle of the editing field of that kind.
    template <class Field> void tapField()
    {
        auto fields = test::viewsOf<Field>(top());
        ASSERT_EQ(fields.size(), 1u);
        auto frame = frameOf(*fields.front());
        host->tap({ frame.midX(), frame.midY() });
        turn();
    }
    // The date works as a key because addStill subtracts a growing counter: the first still gets
    // galleryNow - 3601, the second galleryNow - 3602. Gives null when no shot matches exactly.
    std::shared_ptr<PhotoMetadata> reread(double takenDate)
    {
        for (auto& shot : handler->allImages())
            if (shot->takenDate() == takenDate)
                return shot;
        return nullptr;
    }
};

}

TEST_F(MetadataEditorTest, OpensOnTheTabTheGalleryAsksFor)
{
    auto shot = addStill();
    show(editor(shot));
    EXPECT_TRUE(label("Shot Size")) << "the shot information section";
    EXPECT_FALSE(label("the location page"));

    ASSERT_TRUE(tapLabel("SHOOT LOCATION"));
    EXPECT_TRUE(label("the location page"));
    ASSERT_TRUE(tapLabel("SHOT INFORMATION"));
    EXPECT_TRUE(label("Shot Size"));

    // Set before the page is shown anew, because the starting tab is under test here and not a
    // switch on an open page.
    settings->editMetaDataMap = true;
    show(editor(shot));
    EXPECT_TRUE(label("the location page")) << "the gallery asked for the map";
}

TEST_F(MetadataEditorTest, FieldsWriteTheShotAndBackSavesThem)
{
    auto shot = addStill();
    double taken = shot->takenDate();
    show(editor(shot));

    tapField<ui::TextField>();
    ASSERT_TRUE(type("Dolly in"));
    EXPECT_EQ(shot->savedImageTitle(), "Dolly in");
    tapField<ui::TextView>();
    ASSERT_TRUE(type("Low sun")) << "the notes box took the keyboard from the description";
    EXPECT_EQ(shot->notes(), "Low sun");
    ASSERT_TRUE(tapLabel("MW"));
    EXPECT_EQ(shot->shotType(), "MW");

    auto frame = frameOf(*label("EXPORT"));
    host->tap({ 20, frame.midY() }); // the back button at the bar's leading end
    turn();
    EXPECT_FALSE(host->window()->firstResponder()) << "back takes the keyboard away";
    EXPECT_TRUE(label("Shot Size")) << "back neither closes the page nor changes the tab";

    reopen();
    auto stored = reread(taken);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->savedImageTitle(), "Dolly in");
    EXPECT_EQ(stored->notes(), "Low sun");
    EXPECT_EQ(stored->shotType(), "MW");
}

TEST_F(MetadataEditorTest, ProjectAndSceneRowsAndTheirTap)
{
    addStill();
    // Made after the plain still, so that the page counts it as 2 of 2.
    auto shot = addStillWithPicture();
    shot->folder()->setSceneNumber(3);
    shot->folder()->setSceneDescription("Rooftop");
    show(editor(shot));
    EXPECT_TRUE(label("Project"));
    EXPECT_TRUE(label("2 of 2")) << "the second shot of two";
    EXPECT_TRUE(label("Scene")) << "a numbered scene";
    EXPECT_TRUE(label("Rooftop"));
    EXPECT_TRUE(label("Data common to all shots in this folder. Tap to Edit"));
    writeScreenshot("metadata-editor.png");

    auto rooftop = frameOf(*label("Rooftop"));
    auto exportFrame = frameOf(*label("EXPORT"));
    // Takes x from the EXPORT label and y from the scene title, a point off the text, so the row
    // itself has to accept the tap.
    host->tap({ exportFrame.minX(), rooftop.midY() }); // the empty right-hand part of the row
    turn();
    EXPECT_TRUE(*settings->showSceneSettings);
    EXPECT_EQ(*settings->sceneToEdit, *settings->currentFolder);
}

TEST_F(MetadataEditorTest, ExportRaisesTheGallerysExportFlag)
{
    show(editor(addStill()));
    ASSERT_TRUE(tapLabel("EXPORT"));
    EXPECT_TRUE(*settings->exportOptions);
    // Tapping again with the flag already true shows that the button sets it and does not toggle
    // it.
    ASSERT_TRUE(tapLabel("EXPORT"));
    EXPECT_TRUE(*settings->exportOptions);
}

TEST_F(MetadataEditorTest, NotesBoxStaysThreeLinesAndTheClearButtonEmptiesWithoutSaving)
{
    auto shot = addStill();
    shot->setNotes("Low sun");
    (void)shot->save();
    show(editor(shot));
    auto notes = test::viewsOf<ui::TextView>(top());
    ASSERT_EQ(notes.size(), 1u);
    // Measured with the single line "Low sun" in the box; the typing below brings the text to five
    // lines.
    double emptyHeight = frameOf(*notes.front()).height();
    tapField<ui::TextView>();
    ASSERT_TRUE(type("\nsecond\nthird\nfourth\nfifth"));
    EXPECT_EQ(frameOf(*notes.front()).height(), emptyHeight) << "longer notes scroll inside the box";

    EXPECT_EQ(shot->notes(), "Low sun\nsecond\nthird\nfourth\nfifth");

    // The clear button stands after the box's text, a row's spacing away.
    auto box = frameOf(*notes.front());
    host->tap({ box.maxX() + 8 + 8.5, box.midY() });
    turn();
    ASSERT_TRUE(shot->notes().empty());
    EXPECT_TRUE(shot->hasChanges()) << "clearing saves nothing";
    // Neither the typing nor the clearing may have saved, so the reopened store must still hold
    // the text from the explicit save above.
    reopen();
    bool kept = false;
    for (auto& stored : handler->allImages())
        kept = kept || stored->notes() == "Low sun";
    EXPECT_TRUE(kept) << "the store still has the notes as they were saved";
}
