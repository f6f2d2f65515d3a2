/*
 * Drives the export tiles and the panels built from them, from the layout of a single tile to the
 * choice that reaches a delegate or a stored setting. Panels either sit in a headless tablet
 * window and are tapped there, or hang in a plain view and are told directly which tile was
 * chosen. Two clocks have to move for things to happen: the loop for delayed work and the host for
 * its window. The caption style and export mode live in global settings, so a panel's look depends
 * on what was stored before it was created.
 */
#include "app/controls/AIFlatSwitch.h"
#include "app/controls/XMSegmentedControl.h"
#include "app/export/ExportChoice.h"
#include "app/export/ExportChoiceProtocol.h"
#include "app/export/ExportChoices.h"
#include "app/export/ExportKinds.h"
#include "app/export/MultipleExport.h"
#include "app/export/SimpleExportChoices.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/GalleryDataType.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Window.h"
#include "tests/app/export/ExportFixture.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

/// Ends every running animation of the view and below it, so a snapshot shows the model values.
void stopAnimations(ui::View& view)
{
    // Goes down the whole tree, because removing a view's animations is done view by view.
    view.removeAllAnimations();
    for (const auto& subview : view.subviews())
        stopAnimations(*subview);
}

/// The view as it stands once its animations are over, written to build/screenshots.
void snapshot(ui::View& view, const std::string& name)
{
    stopAnimations(view);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    (void)imageFromView(view).writePng(folder / name);
}

// Notes what a panel asks for. Destinations and PDF kinds go into calls as words, and single shots
// go into exports with the metadata they came with, so a test can check both the order and the
// number of requests.
struct RecordingDelegate : ExportChoiceProtocol {
    std::vector<std::pair<ExportType, std::shared_ptr<PhotoMetadata>>> exports;
    std::vector<std::string> calls;
    void saveToDropbox() override { calls.push_back("dropbox"); }
    void saveToPhotos() override { calls.push_back("photos"); }
    void saveToFiles() override { calls.push_back("files"); }
    void exportPDFs(ExportType type) override { calls.push_back(title(type)); }
    void exportShot(ExportType type, const std::shared_ptr<PhotoMetadata>& meta) override
    {
        exports.emplace_back(type, meta);
    }
};

class ExportPanelsTest : public test::ExportFixture {
protected:
    /// A panel over the whole window, shown until its entrance is over.
    template <class Panel> std::shared_ptr<Panel> show(std::shared_ptr<Panel> panel)
    {
        // The panel must be in the window before time moves on, and taps come after settling, when
        // the tiles are in their final places.
        screen->addSubview(panel);
        settle();
        return panel;
    }
    void settle(double seconds = 1)
    {
        // Moves both clocks in turn by small steps, so that work finished on one can set off work
        // on the other. One second makes 20 steps; a time under 0.05 makes none, because the count
        // is cut down to a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 20); ++i) {
            loop.advance(0.05);
            host.advance(0.05);
        }
    }
    // Gives the middle of a view, however deeply nested, in the coordinates that host.tap takes.
    gfx::Point centre(const ui::View& view) { return view.convertPointTo(view.bounds().center(), nullptr); }
    gfx::Rect bounds() const { return screen->bounds(); }

    host::HeadlessHost host { host::HostScreen::tablet(), 1000 };
    // Uses host in its initializer. Members are initialized in the order they are declared, so it
    // must stay below host.
    std::shared_ptr<ui::View> screen = [this] {
        auto root = ui::View::create({ { 0, 0 }, host.window()->bounds().size });
        host.setRootView(root);
        return root;
    }();
};

TEST_F(ExportPanelsTest, TilesSizeThemselvesToTheirPictureAndTexts)
{
    auto basic = ExportChoice::create({ 0, 0, 130, 100 }, ExportType::simple);
    EXPECT_DOUBLE_EQ(basic->thumbImage()->frame().width(), 130) << "sized by width";
    // Picture, title and description are stacked without a gap at this point, and the tile ends
    // where the description ends, so its height follows from its contents.
    EXPECT_DOUBLE_EQ(basic->titleLabel()->frame().minY(), basic->thumbImage()->frame().maxY());
    EXPECT_DOUBLE_EQ(basic->frame().height(), basic->descLabel()->frame().maxY());
    EXPECT_EQ(basic->titleLabel()->text(), "BASIC");

    auto plan = ExportChoice::create({ 0, 0, 130, 100 }, ExportType::shotplan);
    EXPECT_DOUBLE_EQ(plan->thumbImage()->frame().height(), 60) << "the shot plan is sized by height";
    EXPECT_DOUBLE_EQ(plan->thumbImage()->frame().width(), 45);
    // The tile narrows to its picture, here from the given 130 points to 45.
    EXPECT_DOUBLE_EQ(plan->frame().width(), plan->thumbImage()->frame().width());

    EXPECT_EQ(ExportChoice::create({ 0, 0, 130, 100 }, ExportType::meta, true)->titleLabel()->text(), "FULL METADATA");

    // Kept beforehand, as the reference for the wider frame: 130 + 50 = 180.
    double pictureWidth = basic->thumbImage()->frame().width();
    basic->addFlatSwitch();
    EXPECT_DOUBLE_EQ(basic->frame().width(), pictureWidth + 50) << "a 20-point gap and the 30-point switch";

    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    (void)imageFromView(*ExportChoice::create({ 0, 0, 200, 150 }, ExportType::meta))
        .writePng(folder / "export_tile.png");
}

TEST_F(ExportPanelsTest, TappedTileReportsItsKindAndTheShotThenThePanelCloses)
{
    // A plain view that hides the fixture's host inside this test. Nothing is tapped here; choose
    // is called directly and only the loop's clock is moved.
    auto host = ui::View::create({ 0, 0, 800, 500 });
    auto panel = ExportChoices::create({ 0, 0, 800, 500 });
    host->addSubview(panel);
    ASSERT_EQ(panel->all().size(), 3u);
    EXPECT_EQ(panel->exclamation()->text(), "SHARE THESE SHOTS");
    EXPECT_LT(panel->leftChoice()->frame().maxX(), panel->middleChoice()->frame().minX());
    EXPECT_LT(panel->middleChoice()->frame().maxX(), panel->rightChoice()->frame().minX());
    // The tiles line up along their lower edges.
    EXPECT_DOUBLE_EQ(panel->leftChoice()->frame().maxY(), panel->rightChoice()->frame().maxY());
    EXPECT_EQ(panel->rightChoice()->type(), ExportType::shotplan);

    {
        // A second panel just for the picture: forcing its alphas to 1 and ending its animations
        // leaves the tested panel untouched.
        auto look = ExportChoices::create({ 0, 0, 800, 500 });
        look->setAlpha(1);
        for (const auto& tile : look->all())
            tile->setAlpha(1);
        snapshot(*look, "export_panel.png");
    }
    auto delegate = std::make_shared<RecordingDelegate>();
    panel->delegate = delegate;
    panel->choose(panel->middleChoice());
    loop.advance(0.1);
    EXPECT_TRUE(delegate->exports.empty()) << "the report waits for the bounce";
    // Makes 0.25 seconds since the choice. This panel was given no shot, so the delegate hears
    // nothing, yet the panel still closes afterwards.
    loop.advance(0.15);
    EXPECT_TRUE(delegate->exports.empty()) << "no shot, no export";
    loop.advance(1);
    EXPECT_FALSE(panel->superview()) << "the panel removes itself";

    auto second = ExportChoices::create({ 0, 0, 800, 500 });
    host->addSubview(second);
    second->delegate = delegate;
    // The shot has to be set before the choice, since without one nothing is reported.
    second->meta = saveShot();
    second->choose(second->leftChoice());
    loop.advance(0.3);
    ASSERT_EQ(delegate->exports.size(), 1u);
    EXPECT_EQ(delegate->exports[0].first, ExportType::simple);
    // Compares pointers: the delegate gets the very same shot object, not a copy.
    EXPECT_EQ(delegate->exports[0].second, second->meta);
}

TEST_F(ExportPanelsTest, PhotoLibraryPanelStoresTheChosenCaptionStyle)
{
    bool completed = false;
    auto panel = show(SimpleExportChoices::create(bounds(), [&] { completed = true; }));
    EXPECT_EQ(panel->leftChoice()->titleLabel()->text(), "JUST LENS INFO");
    EXPECT_EQ(panel->rightChoice()->titleLabel()->text(), "FULL METADATA");
    snapshot(*panel, "photo_library_panel.png");
    // A real tap on the picture inside the tile, which must count as a tap on the tile.
    host.tap(centre(*panel->leftChoice()->thumbImage()));
    settle();
    EXPECT_TRUE(completed);
    // The lens-only caption is stored as false.
    EXPECT_FALSE(shell::GlobalSettingsiCloud::twoPercentFat().get());
    EXPECT_FALSE(panel->superview()) << "the panel closes after the choice";
}

TEST_F(ExportPanelsTest, MultiShotPanelPicksStyleThenReportsTheDestination)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto panel = MultipleExport::create(bounds(), GalleryDataType::sort);
    panel->delegate = delegate;
    show(panel);
    EXPECT_FALSE(panel->pdfExport());
    EXPECT_EQ(panel->leftChoice()->titleLabel()->text(), "BASIC");
    EXPECT_TRUE(panel->rightChoice()->flatSwitch()->isSelected()) << "the full style is the default";
    snapshot(*panel, "multi_shot_panel.png");

    // The two style tiles exclude each other: choosing the left one stores false and clears the
    // right one's switch.
    host.tap(centre(*panel->leftChoice()));
    settle();
    EXPECT_FALSE(shell::GlobalSettingsiCloud::twoPercentFat().get());
    EXPECT_TRUE(panel->leftChoice()->flatSwitch()->isSelected());
    EXPECT_FALSE(panel->rightChoice()->flatSwitch()->isSelected());
    EXPECT_TRUE(panel->superview()) << "a style tile leaves the panel open";

    // Calls the control's callback directly in place of a tap on a segment. Index 1 is the PDF
    // side and stores imageExport as false; index 0 goes back to images.
    panel->xmSegmentedControl(*panel->segmentedControl(), 1);
    EXPECT_TRUE(panel->pdfExport());
    EXPECT_FALSE(shell::GlobalSettingsiCloud::imageExport().get());
    panel->xmSegmentedControl(*panel->segmentedControl(), 0);
    settle();
    // The tile is fetched from the panel again, because changing sides builds new tiles and a
    // pointer kept from before would show an old one.
    EXPECT_TRUE(panel->leftChoice()->flatSwitch()->isSelected()) << "rebuilt from the stored style";

    auto photos = panel->holder()->subviews();
    std::shared_ptr<ui::View> photosIcon;
    // The destination has no accessor, so it is found by its caption: a view in the holder whose
    // first subview is a label reading "PHOTOS". Views without subviews are skipped, since front()
    // on an empty list is undefined.
    for (const auto& view : photos)
        if (!view->subviews().empty())
            if (auto label = std::dynamic_pointer_cast<StandardLabel>(view->subviews().front());
                label && label->text() == "PHOTOS")
                photosIcon = view;
    ASSERT_TRUE(photosIcon);
    host.tap(centre(*photosIcon));
    settle();
    // Comparing the whole list also proves that the style tap and the changes of side sent nothing
    // to the delegate.
    EXPECT_EQ(delegate->calls, std::vector<std::string> { "photos" });
    EXPECT_FALSE(panel->superview());
}

TEST_F(ExportPanelsTest, MultiShotPanelOffersPdfsOnlyForAFolder)
{
    // Must be stored before the panel is created, which then opens on the PDF side without any
    // tap.
    shell::GlobalSettingsiCloud::imageExport().set(false);
    auto delegate = std::make_shared<RecordingDelegate>();
    auto panel = MultipleExport::create(bounds(), GalleryDataType::sort);
    panel->delegate = delegate;
    show(panel);
    EXPECT_TRUE(panel->pdfExport()) << "the stored mode opens the PDF side";
    EXPECT_EQ(panel->segmentedControl()->selectedSegment(), 1);
    EXPECT_EQ(panel->leftChoice()->titleLabel()->text(), "STORYBOARD");
    EXPECT_EQ(panel->rightChoice()->titleLabel()->text(), "SHOT LIST");
    // On this side a tile is not a style to pick: one tap asks for the PDF at once.
    host.tap(centre(*panel->leftChoice()));
    settle();
    EXPECT_EQ(delegate->calls, std::vector<std::string> { "STORYBOARD" });

    // The stored mode is still PDF, so this panel opens on the same side. Only the data type
    // differs, and the holder then contains a single message in place of the tiles.
    auto all = show(MultipleExport::create(bounds(), GalleryDataType::all));
    EXPECT_FALSE(all->leftChoice()) << "no tile outside a folder";
    ASSERT_EQ(all->holder()->subviews().size(), 1u);
    auto message = std::dynamic_pointer_cast<StandardLabel>(all->holder()->subviews().front());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "YOU CAN ONLY EXPORT PDFS FROM A PROJECT FOLDER");
}

}
}
