// The shot detail cell over shots of a gallery in a fresh home: its first look, the notes panel, stills, movies and
// reference images.

#include "app/galleryviews/DetailCollectionViewCell.h"

#include "app/controls/PhatButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/PaddingLabel.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Adds a window, a cell and a way to take shots to the gallery fixture. The animation engine, the
// device facts and the player maker are process-wide, so the constructor and destructor set and
// restore them around each test.
class DetailCellTest : public test::GalleryFixture {
protected:
    DetailCellTest()
    {
        ui::AnimationEngine::shared().reset(0);
        setIsIphone6OrSmaller(false);
    }
    ~DetailCellTest() override
    {
        // A test's maker may capture its local variables by reference, so it must not stay
        // registered once the test body has ended.
        DetailCollectionViewCell::setPlayerViewMaker({});
        resetDeviceFactsForTesting();
    }

    // Takes a shot the way the app does: fills in the handler's live metadata, saves two pictures
    // with it, and returns the record the handler made. An empty title leaves the shot with its
    // default one.
    std::shared_ptr<PhotoMetadata> shoot(const std::string& title, const std::string& notes)
    {
        // The counter goes up before use, so the first shot is stamped galleryNow + 1, the second
        // + 2, and no two shots of a test share a time.
        environment.setNow(test::galleryNow + ++m_shots);
        auto live = handler->currentMetaData();
        live->setLensMM("50mm");
        live->setSavedImageTitle(title);
        live->setNotes(notes);
        handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        // The save finishes through queued work; without draining it, the last recorded image
        // would not yet be this shot.
        drain();
        return handler->lastImageRecorded();
    }

    /// Steps the run loop and the window's animations together.
    void advance(double seconds)
    {
        double until = loop.now() + seconds;
        // Half a second takes 30 steps of 1/60. The 1e-9 keeps accumulated rounding from leaving
        // the clock a hair short of the end and adding a 31st step.
        while (loop.now() < until - 1e-9) {
            loop.advance(1.0 / 60);
            // The loop moves first, so the window's animations are ticked with the new time.
            window->tick(loop.now());
        }
    }

    std::shared_ptr<ui::Window> window = ui::Window::create({ 600, 400 }, 1);
    // Member initialisers run before the constructor body, so this cell exists before the device
    // size is set there. A test that varies the size makes its own cell afterwards.
    std::shared_ptr<DetailCollectionViewCell> cell = DetailCollectionViewCell::create({ 0, 0, 600, 400 });

private:
    int m_shots = 0;
};

TEST_F(DetailCellTest, ANewCellShowsItsButtonPanelAndThumbnailAtTheirCorners)
{
    EXPECT_EQ(cell->backgroundColor(), gfx::Color::black());
    EXPECT_EQ(cell->notesIcon()->frame(), (gfx::Rect { -5, 0, 50, 50 })) << "its icon's corner at (5, 10)";
    EXPECT_EQ(cell->notes()->frame(), (gfx::Rect { 0, 0, 300, 200 }));
    // The thumbnail ends at 417 + 178 = 595, five points short of the right edge, and at 300 + 100
    // = 400, the bottom. The lens label ends exactly at the right edge (520 + 80) and the duration
    // label at the bottom (370 + 30).
    EXPECT_EQ(cell->referenceImageThumb()->frame(), (gfx::Rect { 417, 300, 178, 100 }));
    EXPECT_EQ(cell->lensLabel()->frame(), (gfx::Rect { 520, 0, 80, 30 }));
    EXPECT_EQ(cell->durationLabel()->frame(), (gfx::Rect { 0, 370, 45, 30 }));
    EXPECT_TRUE(cell->durationLabel()->isHidden());
    EXPECT_TRUE(cell->cross()->isHidden());
    EXPECT_EQ(cell->largeImage()->contentMode(), ui::ContentMode::scaleAspectFit);
}

TEST_F(DetailCellTest, TheNotesPanelFitsItsTextAndHidesWithoutAnyToShow)
{
    struct Case {
        bool small;
        std::string title, notes;
        bool shown;
        double widthAtMost;
        const char* why;
    };
    const Case cases[] = {
        { false, "", "", false, 300, "the default title and no notes: neither panel nor button" },
        { false, "Pier at dusk", "", true, 300, "a title alone" },
        { true, "Pier", "Bring the long lens and a reflector for the faces on the left side of the frame.", true, 200,
            "a small phone wraps at 200" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Must come before the cell is created and filled, since the wrap width and the font size
        // follow from it.
        setIsIphone6OrSmaller(c.small);
        auto shot = shoot(c.title, c.notes);
        auto filled = DetailCollectionViewCell::create({ 0, 0, 600, 400 });
        filled->updateForMetaData(shot);
        EXPECT_EQ(!filled->notes()->isHidden(), c.shown);
        EXPECT_EQ(!filled->notesIcon()->isHidden(), c.shown);
        EXPECT_GE(width(*filled->notes()), 100) << "even a short text gives a panel 100 wide";
        // widthAtMost bounds the text, and the extra 25 leaves room for the padding at the sides:
        // at most 325 normally and 225 on a small phone. Both width checks also run for the hidden
        // panel of the first case.
        EXPECT_LE(width(*filled->notes()), c.widthAtMost + 25);
        EXPECT_EQ(filled->notes()->font().pointSize(), c.small ? 10 : 14);
        bool padded = filled->notes()->padding() == gfx::EdgeInsets { 10, 10, 10, 10 };
        EXPECT_EQ(padded, !c.notes.empty()) << "without notes the panel pads 5 above and below";
        EXPECT_EQ(filled->lensLabel()->text(), "50mm");
        EXPECT_FALSE(filled->largeImage()->isHidden());
        EXPECT_TRUE(filled->videoView()->isHidden());
        EXPECT_FALSE(filled->largeImage()->image().isNull()) << "the full-size picture was read";
    }
}

TEST_F(DetailCellTest, TheButtonOpensThePanelAndTheSettingOutlivesTheCell)
{
    // Set before the cell is filled, because filling it places the panel and the button according
    // to this setting.
    shell::GlobalSettingsiCloud::showNotesDetails().set(false);
    cell->updateForMetaData(shoot("Pier at dusk", "Low tide at six."));
    window->addSubview(cell);
    EXPECT_EQ(cell->notes()->alpha(), 0);
    EXPECT_EQ(x(*cell->notesIcon()), 5) << "placed by its own edge, not its icon";

    // Taps are given in window coordinates, so the button's centre is converted out of its own
    // view; the cell must already be in the window.
    window->tap(cell->notesIcon()->convertPointTo(cell->notesIcon()->bounds().center(), nullptr));
    EXPECT_TRUE(shell::GlobalSettingsiCloud::showNotesDetails().get());
    // The setting changes at the tap itself, while opacity and button position are checked after
    // the animation has had its time.
    advance(0.5);
    EXPECT_EQ(cell->notesIcon()->simpleButtonType(), SimpleButtonType::closeButton);
    EXPECT_EQ(cell->notes()->alpha(), 1);
    EXPECT_EQ(cell->notesIcon()->iconX(), rightX(*cell->notes()) + 10);

    auto next = DetailCollectionViewCell::create({ 0, 0, 600, 400 });
    next->updateForMetaData(shoot("Second", ""));
    EXPECT_EQ(next->notes()->alpha(), 1) << "every cell opens the same way";
    // A cell filled while the setting is on puts the button's frame 10 points right of the panel;
    // the button that was tapped open has its icon there instead.
    EXPECT_EQ(x(*next->notesIcon()), rightX(*next->notes()) + 10);

    window->tap(cell->notes()->convertPointTo(cell->notes()->bounds().center(), nullptr));
    EXPECT_FALSE(shell::GlobalSettingsiCloud::showNotesDetails().get()) << "a tap on the panel closes it";
    advance(0.5);
    EXPECT_EQ(cell->notes()->alpha(), 0);
    EXPECT_FALSE(cell->notes()->isHidden()) << "faded, not hidden";
}

TEST_F(DetailCellTest, MoviesGetOneEmbeddedPlayerAndImportsShowNoLens)
{
    int made = 0;
    // Stands in for the real player and counts how often one is asked for, so no movie has to be
    // decoded.
    DetailCollectionViewCell::setPlayerViewMaker([&](const std::filesystem::path&, gfx::Rect frame) {
        ++made;
        return ui::View::create(frame);
    });
    auto movie = shoot("", "");
    movie->setImageType(PhotoMetadata::ImageType::movie);
    movie->setMeasuredDuration(75);
    cell->updateForMetaData(movie);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(cell->player(), movie->moviePath());
    EXPECT_TRUE(cell->largeImage()->isHidden());
    EXPECT_FALSE(cell->videoView()->isHidden());
    EXPECT_FALSE(cell->durationLabel()->isHidden());
    EXPECT_EQ(cell->durationLabel()->text(), movie->duration());
    // Asks for the same movie again on a cell that already has a player; the container must still
    // hold a single subview.
    cell->playVideo(movie->moviePath());
    EXPECT_EQ(cell->videoView()->subviews().size(), 1u) << "one player view however often";
    EXPECT_EQ(cell->videoView()->subviews().front(), cell->moviePlayer());

    auto imported = shoot("", "");
    imported->setSource(PhotoMetadata::Source::imported);
    imported->setImageType(PhotoMetadata::ImageType::movie);
    // The cell is reused on purpose. This shot was taken with a 50mm lens, so the empty label
    // comes from its imported source, and it has no measured duration, so the earlier movie's text
    // stays.
    cell->updateForMetaData(imported);
    EXPECT_EQ(cell->lensLabel()->text(), "");
    EXPECT_EQ(cell->durationLabel()->text(), movie->duration()) << "keeps the text it had";
}

TEST_F(DetailCellTest, AReferenceImageShowsInTheCornerAndArchivedShotsAreCrossed)
{
    auto shot = shoot("Pier", "");
    cell->updateForMetaData(shot);
    EXPECT_TRUE(cell->referenceImageThumb()->isHidden());

    // The picture has to be on disk before the cell is filled again, hence the drain before the
    // shot is given its reference.
    handler->saveImageToDocumentsDirectory(picture(200, 100), shot->referenceImageName());
    drain();
    shot->setReference(shot->referenceImageName());
    shot->setArchived(true);
    cell->updateForMetaData(shot);
    EXPECT_FALSE(cell->referenceImageThumb()->isHidden());
    EXPECT_EQ(cell->referenceImageThumb()->image().size(), (gfx::Size { 200, 100 }));
    EXPECT_FALSE(cell->cross()->isHidden());
    // A square as high as the cell, centred across it: (600 - 400) / 2 = 100.
    EXPECT_EQ(cell->cross()->frame(), (gfx::Rect { 100, 0, 400, 400 }));
}

}
}
