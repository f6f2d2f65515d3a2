// The drawing canvas: strokes and shapes from scripted drags, the eraser, undo and redo, saving and the delegate.

#include "app/storyboard/Canvas.h"

#include "tests/app/looks/LooksFixture.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

namespace {

using Style = orv::Canvas::DrawingStyle;

// Counts the canvas's reports and keeps the merged image of the latest update, so a test can check
// both how often the canvas reported and what it handed over. For saves only the number is kept.
struct Recorder : orv::CanvasDelegate {
    int updates = 0;
    int saves = 0;
    gfx::Image lastMerged;
    void didUpdateDrawing(orv::Canvas&, const std::shared_ptr<orv::Drawing>&, const gfx::Image& merged) override
    {
        ++updates;
        lastMerged = merged;
    }
    void didSaveDrawing(orv::Canvas&, const std::shared_ptr<orv::Drawing>&, const gfx::Image&) override { ++saves; }
};

gfx::Image solid(gfx::Size size, gfx::Color color)
{
    return gfx::ImageRenderer(size, 1).image([&](gfx::GraphicsContext& context) {
        context.setFillColor(color);
        context.fillRect({ 0, 0, size.width, size.height });
    });
}

struct CanvasTest : test::LooksFixture {
    std::shared_ptr<orv::Canvas> canvas;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    // Puts a new 200 by 100 canvas at the window's origin, so the window points given to drag and
    // tap are canvas points too. The recorder is shared by every canvas made in one test, and its
    // counts run on across calls.
    void make(std::optional<gfx::Image> background = std::nullopt)
    {
        canvas = orv::Canvas::create({ 0, 0, 200, 100 }, background);
        canvas->setDelegate(recorder);
        window->addSubview(canvas);
        advance(1 / 60.0);
    }
    // Looks at the stroke layer alone, so a background never counts as drawn. A null image reads
    // as 0, the same as a transparent pixel; tests that must tell the two apart ask isNull
    // themselves. The point serves directly as a pixel index, which holds while the layer has one
    // pixel per point.
    double strokeAlpha(gfx::Point p) const
    {
        const gfx::Image& image = canvas->mainImageView()->image();
        return image.isNull() ? 0 : image.pixelColor(int(p.x), int(p.y)).alpha();
    }
};

}

TEST_F(CanvasTest, ADragDrawsASmoothedStrokeIntoTheStrokeLayer)
{
    make();
    drag({ 20, 50 }, { 180, 50 }, 16);
    EXPECT_GT(strokeAlpha({ 60, 50 }), 0.9);
    // A 10-point line centred on y = 50 covers 45 to 55, so 54 is still inside it and 60 is clear
    // of it.
    EXPECT_GT(strokeAlpha({ 60, 54 }), 0.9) << "10 points wide";
    EXPECT_EQ(strokeAlpha({ 60, 60 }), 0);
    // The last samples after the last completed segment are not drawn.
    EXPECT_EQ(strokeAlpha({ 190, 50 }), 0);
    // The finished stroke now lives in the main layer, and the temporary one must be empty again.
    EXPECT_TRUE(canvas->tempImageView()->image().isNull());
    EXPECT_TRUE(canvas->canUndo());
    EXPECT_EQ(recorder->updates, 1);
    EXPECT_GT(recorder->lastMerged.pixelColor(60, 50).alpha(), 0.9);
}

TEST_F(CanvasTest, UndoRemovesTheLastStrokeAndRedoBringsItBack)
{
    make();
    drag({ 20, 30 }, { 180, 30 }, 16);
    drag({ 20, 70 }, { 180, 70 }, 16);
    canvas->undo();
    EXPECT_GT(strokeAlpha({ 100, 30 }), 0.9);
    EXPECT_EQ(strokeAlpha({ 100, 70 }), 0);
    EXPECT_TRUE(canvas->canRedo());
    canvas->redo();
    EXPECT_GT(strokeAlpha({ 100, 70 }), 0.9);
    canvas->undo();
    canvas->undo();
    EXPECT_TRUE(canvas->mainImageView()->image().isNull()) << "no background: undoing everything leaves nothing";
    // A new stroke after an undo forgets what could be redone.
    drag({ 20, 50 }, { 180, 50 }, 16);
    EXPECT_FALSE(canvas->canRedo());
    canvas->undo();
    // The one stroke made since the history was emptied is already undone, so this call finds
    // nothing to go back to. It still counts as a report: five undos and one redo make six, plus
    // three strokes gives 9.
    canvas->undo();
    EXPECT_EQ(recorder->updates, 9) << "three strokes and six moves through the history, each reported";
}

TEST_F(CanvasTest, ATapDrawsADotInAnyStyle)
{
    make();
    struct Case {
        Style style;
        const char* why;
    } cases[] = {
        { Style::pencil, "freehand" },
        { Style::filledRectangle, "a tap in a shape style draws a dot, not a shape" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both cases tap the same point, so without this the dot of the first would satisfy the
        // checks of the second.
        canvas->clear();
        canvas->setDrawingStyle(c.style);
        tap({ 100, 50 });
        EXPECT_GT(strokeAlpha({ 100, 50 }), 0.9);
        // A radius of 5 around x = 100 reaches from 95 to 105: 103 lies inside the dot, 107
        // outside.
        EXPECT_GT(strokeAlpha({ 103, 50 }), 0.5) << "round dot of diameter 10";
        EXPECT_EQ(strokeAlpha({ 107, 50 }), 0);
        EXPECT_TRUE(canvas->canUndo());
    }
}

TEST_F(CanvasTest, ShapesSpanTheDragWhicheverWayItGoes)
{
    make();
    canvas->brush()->color = gfx::Color::pureRed();
    canvas->brush()->alpha = 0.5;
    canvas->setDrawingStyle(Style::filledRectangle);
    // The drag runs from the bottom-right corner to the top-left one, and the rectangle must still
    // cover x 50 to 150 and y 20 to 80. So (100, 50) is filled and (40, 50) is not.
    drag({ 150, 80 }, { 50, 20 }, 5); // up and to the left
    gfx::Color inside = canvas->mainImageView()->image().pixelColor(100, 50);
    EXPECT_NEAR(inside.alpha(), 0.5, 0.02);
    // Red reads 1 although alpha is 0.5, because the expected pixel colour does not have its alpha
    // multiplied in.
    EXPECT_NEAR(inside.red(), 1, 0.02);
    EXPECT_EQ(strokeAlpha({ 40, 50 }), 0);

    // The rectangle covers (100, 50), the very point that must be empty inside the ring, so it has
    // to go first.
    canvas->clear();
    canvas->setDrawingStyle(Style::outlineCircle);
    canvas->brush()->alpha = 1;
    // The drag's corners bound the ellipse: its centre is (100, 50) and its topmost point (100,
    // 10).
    drag({ 50, 10 }, { 150, 90 }, 5);
    EXPECT_EQ(strokeAlpha({ 100, 50 }), 0) << "outline only";
    EXPECT_GT(strokeAlpha({ 100, 10 }), 0.4) << "top of the ellipse";
}

TEST_F(CanvasTest, TheEraserClearsStrokesAndShowsTheBackground)
{
    make(solid({ 200, 100 }, gfx::Color::pureBlue()));
    drag({ 20, 50 }, { 180, 50 }, 16);
    ASSERT_GT(strokeAlpha({ 100, 50 }), 0.9);
    canvas->setDrawingStyle(Style::eraser);
    EXPECT_EQ(canvas->brush()->blendMode(), gfx::BlendMode::clear);
    // The eraser crosses the stroke at right angles at x = 100, so the part at x = 40 must
    // survive. Background and strokes are held by separate image views, which is why clearing
    // pixels in one uncovers the other.
    drag({ 100, 20 }, { 100, 90 }, 16);
    EXPECT_EQ(strokeAlpha({ 100, 50 }), 0);
    EXPECT_GT(strokeAlpha({ 40, 50 }), 0.9);
    EXPECT_NEAR(pixel({ 100, 50 }).blue(), 1, 0.01) << "the blue background shows through";
    canvas->setDrawingStyle(Style::pencil);
    EXPECT_EQ(canvas->brush()->blendMode(), gfx::BlendMode::normal);
}

TEST_F(CanvasTest, TheHistoryKeepsFiftyStatesAndClearReturnsToTheBackground)
{
    gfx::Image blue = solid({ 200, 100 }, gfx::Color::pureBlue());
    make(blue);
    // One dot more than the history holds. The dots run from x = 10 to x = 160, all inside the
    // canvas.
    for (int i = 0; i < 51; ++i)
        tap({ double(10 + i * 3), 50 });
    int undos = 0;
    while (canvas->canUndo()) {
        canvas->undo();
        ++undos;
    }
    EXPECT_EQ(undos, 50);
    // The state of the first dot has dropped out of the history, yet going back past the oldest
    // kept state gives an empty stroke layer, not one that still shows that dot.
    EXPECT_TRUE(canvas->mainImageView()->image().isNull());
    EXPECT_FALSE(canvas->backgroundImageView()->image().isNull());

    // Green replaces the blue background first, so that a clear which left the background alone
    // would fail the check for blue.
    canvas->update(solid({ 200, 100 }, gfx::Color::pureGreen()));
    canvas->clear();
    EXPECT_NEAR(canvas->backgroundImageView()->image().pixelColor(5, 5).blue(), 1, 0.01)
        << "clear shows the background the canvas was made with";
    EXPECT_FALSE(canvas->canClear());
}

TEST_F(CanvasTest, CanSaveComparesTheLayersWithTheSavedDrawing)
{
    make();
    EXPECT_FALSE(canvas->canSave()) << "nothing drawn and nothing saved";
    tap({ 50, 50 });
    EXPECT_TRUE(canvas->canSave());
    canvas->save();
    EXPECT_EQ(recorder->saves, 1);
    EXPECT_FALSE(canvas->canSave());

    // The new canvas starts with no saved drawing of its own, so the save made above on the
    // earlier canvas has no bearing on it.
    make(solid({ 200, 100 }, gfx::Color::pureBlue()));
    EXPECT_TRUE(canvas->canSave()) << "a fresh canvas with a background differs from the empty saved drawing";
}

TEST_F(CanvasTest, TheFlattenedImagePlacesTheBackgroundAsTheAspectFitLayerShowsIt)
{
    make();
    // The scale is the smaller of 200 / width and 100 / height, and the rest is split evenly. For
    // 400 by 100 that is min(0.5, 1) = 0.5, giving 200 by 50 with 25 points above and below. A
    // small picture would be enlarged by the same rule.
    EXPECT_EQ(canvas->centeredBackgroundImageRect({ 200, 100 }), (gfx::Rect { 0, 0, 200, 100 }));
    EXPECT_EQ(canvas->centeredBackgroundImageRect({ 100, 100 }), (gfx::Rect { 50, 0, 100, 100 }));
    EXPECT_EQ(canvas->centeredBackgroundImageRect({ 400, 400 }), (gfx::Rect { 50, 0, 100, 100 }));
    EXPECT_EQ(canvas->centeredBackgroundImageRect({ 400, 100 }), (gfx::Rect { 0, 25, 200, 50 }));
    // A square picture fills only x 50 to 150 of the canvas, so x = 20 in the flattened image
    // stays transparent.
    canvas->update(solid({ 100, 100 }, gfx::Color::pureBlue()));
    gfx::Image merged = canvas->mergePathsAndImages();
    EXPECT_EQ(merged.pixelColor(20, 50).alpha(), 0);
    EXPECT_NEAR(merged.pixelColor(100, 50).blue(), 1, 0.01);
}

TEST_F(CanvasTest, AShortOrCancelledTouchStillRecordsOneState)
{
    make();
    // A stroke drawn and undone leaves something to redo, so that its loss after the short touch
    // can be seen.
    drag({ 20, 50 }, { 180, 50 }, 16);
    canvas->undo();
    ASSERT_TRUE(canvas->canRedo());
    // Three moves complete no curve segment: nothing is drawn, yet a state is recorded and redo is forgotten.
    drag({ 20, 50 }, { 50, 50 }, 3);
    // Either form of an empty layer will do here: no image at all, or one that is transparent on
    // the drag's path.
    EXPECT_TRUE(canvas->mainImageView()->image().isNull() || strokeAlpha({ 35, 50 }) == 0);
    EXPECT_TRUE(canvas->canUndo());
    EXPECT_FALSE(canvas->canRedo());

    press({ 20, 80 });
    for (int i = 1; i <= 8; ++i)
        move({ 20.0 + i * 20, 80 });
    // The touch is cancelled instead of lifted, after eight moves of 20 points. By then the curve
    // has passed x = 60, where the stroke is looked for.
    window->touchCancel(1);
    EXPECT_GT(strokeAlpha({ 60, 80 }), 0.9) << "a cancelled stroke is kept like an ended one";
    EXPECT_TRUE(canvas->tempImageView()->image().isNull());
}
