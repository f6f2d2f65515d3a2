/*
 * Takes one still and opens it in the storyboard painter and in the palette editor, checking the
 * guided tours and the placing of a figure. Setup leaves the saved shot for the tests, which hand
 * it to the viewfinder's moveAway and then pick the opened editor up as the top screen. Whether a
 * tour has been shown is kept in global settings, so the order of openings within a test matters:
 * the first one sets the flag that later ones meet.
 */
#include "tests/journeys/JourneyFixture.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/OrvaneInstructions.h"
#include "app/looks/EditPaletteViewController.h"
#include "app/looks/PaletteView.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/silhouettes/ChooseModelView.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/storyboard/Canvas.h"
#include "app/storyboard/DrawingToolBar.h"
#include "app/storyboard/PaintingViewController.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/ui/ScrollView.h"

namespace test {
namespace {

class StoryboardJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton());
        auto gallery = orv::GalleryHandler::fromModel();
        // The list must hold the shot and the overlay must be done saving before the note is
        // tapped away and an editor opened.
        ASSERT_TRUE(
            waitFor([&] { return !gallery->allImages().empty() && !viewfinder()->overlayView()->savingMedia(); }));
        advance(0.5);
        // The result is ignored, since the note need not be showing.
        tapText("Saving to Gallery");
        advance(0.5);
        m_shot = gallery->allImages().front();
        // The shot can be listed before its picture can be had, and the editors are opened on it
        // only once the picture is there.
        ASSERT_TRUE(waitFor([&] { return m_shot->savedImage().has_value(); }));
    }

    // Held by the fixture, so it outlives the quit and relaunch in the middle of the storyboard
    // test.
    std::shared_ptr<orv::PhotoMetadata> m_shot;
};

TEST_F(StoryboardJourney, TheTextToolToursItsEditorOnceAndTheStandInToolOpensTheFigures)
{
    viewfinder()->moveAway(orv::MoveAwayOptions::editImage, m_shot); // The gallery's storyboard entry.
    advance(1);
    auto painting = std::dynamic_pointer_cast<orv::PaintingViewController>(topScreen());
    ASSERT_TRUE(painting);

    // The tour depends on this flag being unset; checking it first shows that the text tool is
    // what sets it.
    ASSERT_FALSE(shell::GlobalSettingsiCloud::drawingHelpShown().get());
    tap(*painting->toolbar()->typeButton());
    advance(0.5);
    EXPECT_TRUE(type("INT. STUDIO"));
    ASSERT_TRUE(tapText("DONE"));
    advance(1);
    EXPECT_TRUE(painting->orvaneInstructions()) << "the first use of the text tool starts its tour";
    EXPECT_TRUE(findViewContainingText("Drag this text box to position it.")) << "the tour's first mark is shown";
    EXPECT_TRUE(shell::GlobalSettingsiCloud::drawingHelpShown().get());
    screenshot("storyboard-text-tour");

    // The stand-in button opens the figures' scene over the canvas and the chooser over everything.
    quit();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    viewfinder()->moveAway(orv::MoveAwayOptions::editImage, m_shot);
    advance(1);
    // The painter found before the quit belongs to the ended session, so the pointer is replaced
    // before it is used again.
    painting = std::dynamic_pointer_cast<orv::PaintingViewController>(topScreen());
    ASSERT_TRUE(painting);
    tap(*painting->toolbar()->standinButton());
    advance(1);
    auto scene = std::dynamic_pointer_cast<orv::SilhouettesSceneView>(painting->silhouetteHolder());
    ASSERT_TRUE(scene) << "the stand-in button opens the scene";
    EXPECT_TRUE(scene->drawingMode());
    EXPECT_TRUE(scene->window());
    auto chooser = findView<orv::ChooseModelView>();
    ASSERT_TRUE(chooser) << "and the figure chooser";
    screenshot("storyboard-figures");

    // A figure chosen and saved is stamped onto the drawing: its red shirt is in the canvas's picture.
    auto reds = [](const gfx::Image& picture) {
        int red = 0;
        for (int y = 0; y < picture.pixelHeight(); y += 4)
            for (int x = 0; x < picture.pixelWidth(); x += 4) {
                auto colour = picture.pixelColor(x, y);
                red += colour.alpha() > 0.5 && colour.red() > 0.6 && colour.green() < 0.45 && colour.blue() < 0.45;
            }
        return red;
    };
    // Red already in the picture is counted first, so only what the figure adds can pass the later
    // check.
    int before = reds(painting->canvas()->renderImage(1));
    // A fixed place on the screen, so this depends on the chooser's layout.
    tap(gfx::Point { 84, 152 }); // the first man
    advance(2);
    ASSERT_TRUE(tapText("SAVE STAND-IN")) << "the figure is placed over the drawing";
    advance(2);
    screenshot("storyboard-figure-stamped");
    // Either having no holder or having one that is in no window passes.
    EXPECT_FALSE(painting->silhouetteHolder() && painting->silhouetteHolder()->window())
        << "the figures' scene goes once the figure is stamped";
    // At least 21 more samples are needed, roughly 336 pixels of red, so a few stray ones do not
    // pass for a figure.
    EXPECT_GT(reds(painting->canvas()->renderImage(1)), before + 20) << "the figure is drawn into the storyboard";
}

TEST_F(StoryboardJourney, ThePaletteEditorToursItsStripTheFirstTimeOnly)
{
    // A palette chosen earlier for the shot.
    m_shot->setPaletteColors(
        { gfx::Color::rgba(0.8, 0.3, 0.1), gfx::Color::rgba(0.2, 0.5, 0.3), gfx::Color::rgba(0.1, 0.2, 0.7) });
    viewfinder()->moveAway(orv::MoveAwayOptions::editPallette, m_shot);
    advance(1.5);
    auto palette = std::dynamic_pointer_cast<orv::EditPaletteViewController>(topScreen());
    ASSERT_TRUE(palette);
    ASSERT_TRUE(palette->paletteView());
    EXPECT_TRUE(palette->orvaneInstructions());
    EXPECT_TRUE(findViewContainingText("Choose a color and drag the dropper"));
    EXPECT_TRUE(shell::GlobalSettingsiCloud::paletteChoiceHelpShown().get());
    screenshot("palette-tour");

    // The next opening shows none.
    tap(gfx::Point { 5, 5 });
    // Popped without animation so that the next moveAway opens from the viewfinder again rather
    // than over this editor.
    palette->navigationController()->popViewController(false);
    advance(1);
    viewfinder()->moveAway(orv::MoveAwayOptions::editPallette, m_shot);
    advance(1.5);
    auto next = std::dynamic_pointer_cast<orv::EditPaletteViewController>(topScreen());
    ASSERT_TRUE(next);
    // The app has not been restarted here, so the flag set by the first opening is enough to keep
    // the tour away.
    EXPECT_FALSE(next->orvaneInstructions());
}

}
}
