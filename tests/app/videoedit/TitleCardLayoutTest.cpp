/*
 * Lays title cards out from gallery shots with known text and compares the positions, texts and
 * font sizes of their parts with exact numbers. A helper makes the shot through the gallery's
 * handler, and two more pick the text lines and the rule out of the finished card. The expected
 * positions form a chain from the top margin downwards, so a changed height or gap moves what
 * comes after it. One test also renders the card to an image and leaves it as a PNG in the
 * screenshots folder under ORV_BINARY_DIR.
 */
#include "app/videoedit/TitleCard.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/viewkit/QXLogo.h"
#include "platform/ui/Label.h"

#include "tests/app/gallerydata/GalleryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class TitleCardLayoutTest : public test::GalleryFixture {
protected:
    // No thumbnail is set, which the size check in the first test relies on. Passing false leaves
    // the shot without a folder, and so without a project line on its card.
    std::shared_ptr<orv::PhotoMetadata> movie(bool inFolder = true)
    {
        auto shot = handler->newMetaData();
        shot->setTakenDate(test::galleryNow - 3600);
        shot->setImageType(orv::PhotoMetadata::ImageType::movie);
        shot->setFolder(inFolder ? handler->currentFolder() : nullptr);
        shot->setCameraTitle("Cinema camera S35 4K 16:9");
        shot->setLensMM("32mm");
        shot->setLensTitle("Prime T1.5");
        shot->setAddress("Quay Road, Harbour District");
        return shot;
    }
    // Looks at direct children only and keeps their order, so an index into the result means a
    // line's place on the card. The pointers belong to the card and must not outlive it.
    static std::vector<ui::Label*> labels(ui::View& card)
    {
        std::vector<ui::Label*> found;
        for (auto& child : card.subviews())
            if (auto* label = dynamic_cast<ui::Label*>(child.get()))
                found.push_back(label);
        return found;
    }
    // Finds the rule by exclusion: the first child that is neither a label nor the logo. A new
    // kind of subview added ahead of the rule would be returned in its place.
    static ui::View* ruleOf(ui::View& card)
    {
        for (auto& child : card.subviews())
            if (!dynamic_cast<ui::Label*>(child.get()) && !dynamic_cast<orv::QXLogo*>(child.get()))
                return child.get();
        return nullptr;
    }
};

}

TEST_F(TitleCardLayoutTest, LinesRunDownFromTheTopAndTheRecordingBlockSitsOnTheLogosBottom)
{
    auto shot = movie();
    auto folder = shot->folder();
    folder->setSceneNumber(12);
    folder->setSceneDescription("The Harbour at Dawn");
    auto size = shot->videoSize();
    EXPECT_EQ(size, gfx::Size(1296, 736)) << "no thumbnail counts as 1.78";
    auto card = orv::LayoutTextForPreRoll::create({ 0, 0, size.width, size.height }, *shot);

    auto lines = labels(*card);
    ASSERT_EQ(lines.size(), 5u) << "project, scene, camera, lens, recording";
    EXPECT_EQ(lines[0]->text(), *shot->projectName());
    EXPECT_EQ(lines[0]->frame().minY(), 40);
    EXPECT_EQ(lines[0]->font().pointSize(), 35);
    EXPECT_EQ(lines[1]->text(), shot->sceneAndSceneDescription());
    EXPECT_EQ(lines[1]->frame().minY(), lines[0]->frame().maxY() + 10);
    auto* rule = ruleOf(*card);
    ASSERT_TRUE(rule);
    // The rule keeps a 40 point margin on both sides: 1296 - 2 * 40 = 1216.
    EXPECT_EQ(rule->frame(), gfx::Rect(40, lines[1]->frame().maxY() + 20, 1216, 2));
    EXPECT_EQ(lines[2]->frame().minY(), rule->frame().minY() + 20);
    EXPECT_EQ(lines[3]->text(), "32mm Prime T1.5");

    EXPECT_EQ(lines[4]->text(), "Recorded:" + shot->dateTakenString() + "\nQuay Road, Harbour District")
        << "no space after the colon";
    // 736 - 40 = 696, which is also the logo's bottom edge, 596 + 100.
    EXPECT_EQ(lines[4]->frame().maxY(), 696);
    // Text starting at x 40 and 1096 wide ends at 1136, 20 points short of the logo's left edge at
    // 1156.
    EXPECT_LE(lines[4]->frame().width(), 1096);
    EXPECT_EQ(lines[4]->textColor(), gfx::Color::darkGray());
    std::shared_ptr<orv::QXLogo> logo;
    for (auto& child : card->subviews())
        if (auto found = std::dynamic_pointer_cast<orv::QXLogo>(child))
            logo = found;
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->frame(), gfx::Rect(1156, 596, 100, 100));

    auto image = orv::titleCardImage(*shot);
    EXPECT_EQ(image.pixelWidth(), 1296);
    EXPECT_EQ(image.pixelHeight(), 736);
    std::filesystem::create_directories(std::filesystem::path(ORV_BINARY_DIR) / "screenshots");
    ASSERT_FALSE(image.writePng(std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "title-card.png").isError());
}

TEST_F(TitleCardLayoutTest, AShotOutsideAFolderStartsWithAnEmptySceneLine)
{
    auto shot = movie(false);
    shot->setCameraTitle("");
    shot->setLensMM("");
    shot->setLensTitle("");
    shot->setAddress("");
    shot->setLatitude(51.5);
    shot->setLongitude(-0.12);
    auto card = orv::LayoutTextForPreRoll::create({ 0, 0, 1296, 736 }, *shot);
    auto lines = labels(*card);
    ASSERT_EQ(lines.size(), 4u) << "no project line";
    EXPECT_EQ(lines[0]->frame(), gfx::Rect(40, 40, 0, 0)) << "an empty scene line takes no room";
    EXPECT_EQ(ruleOf(*card)->frame().minY(), 60);
    EXPECT_EQ(lines[1]->frame().minY(), 80) << "the empty camera line";
    // Lens width and title are joined by a space, so two empty strings still leave one character,
    // unlike the scene and camera lines.
    EXPECT_GT(lines[2]->frame().height(), 0) << "a lens line of one space is one line high";
    EXPECT_EQ(lines[3]->text(), "Recorded:" + shot->dateTakenString() + "\n" + shot->latLongString())
        << "without an address the card names the position";
}

TEST_F(TitleCardLayoutTest, ATitleTheUserGaveShowsUnderTheScene)
{
    auto shot = movie();
    shot->setSavedImageTitle("Harbour wide at dawn");
    auto card = orv::LayoutTextForPreRoll::create({ 0, 0, 1296, 736 }, *shot);
    auto lines = labels(*card);
    ASSERT_EQ(lines.size(), 6u) << "project, scene, title, camera, lens, recording";
    EXPECT_EQ(lines[2]->text(), "Harbour wide at dawn");
    // The title follows the scene by the same 10 points that part project and scene, and the rule
    // moves down to make room.
    EXPECT_EQ(lines[2]->frame().minY(), lines[1]->frame().maxY() + 10);
    EXPECT_GT(ruleOf(*card)->frame().minY(), lines[2]->frame().maxY()) << "above the rule";
}

TEST_F(TitleCardLayoutTest, TextSizeFollowsThePicturesShape)
{
    struct Case {
        double ratio;
        double size;
        const char* why;
    };
    // The switch from 30 to 35 points lies just above 1.5, and the boundary itself belongs to the
    // smaller size.
    const Case cases[] = {
        { 1.5, 30, "exactly 3:2 is not wider than 3:2" },
        { 1.51, 35, "just wider" },
        { 4.0 / 3, 30, "4:3" },
        { 1.78, 35, "the ratio of a shot without a thumbnail" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::LayoutTextForPreRoll::textSize(c.ratio), c.size);
    }
}
