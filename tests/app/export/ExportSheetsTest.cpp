// The export sheets: the single-shot sheet's tiles, shot-plan road and metadata button, the multi-shot sheet's two
// groups of tiles, and the busy indicator while an export works.

#include "app/export/ActivityIndicator.h"
#include "app/export/ExportActions.h"
#include "app/export/ExportKinds.h"
#include "app/export/ExportOptionView.h"
#include "app/export/ExportOptions.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/galleryviews/GalleryViewOption.h"
#include "platform/decl/HostingView.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/app/export/ExportFixture.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace orv {
namespace {

// Puts the real sheet into a window without a screen and works it as a user would: find a label by
// its text, tap it, let the interface settle, then read the settings and the offers.
class ExportSheetsTest : public test::ExportFixture {
protected:
    // Also called by hand between two screen sizes. Resetting empty pointers does nothing, so the
    // call the test framework makes at the end does no harm.
    void TearDown() override
    {
        host.reset();
        hosting.reset();
    }
    // Must come first in a test, since the helpers below use the host and the view it builds. A
    // second call replaces settings and actions, so state set on the earlier ones is lost.
    void show(bool oneShot, host::HostScreen screen = host::HostScreen::tablet())
    {
        // The animation engine is shared by the whole process, so it is set back before each sheet
        // to keep earlier animations out of this one.
        ui::AnimationEngine::shared().reset(0);
        settings = GallerySettings::create(handler);
        settings->currentProject = handler->currentProject();
        settings->currentFolder = handler->currentFolder();
        actions = ExportActions::create(settings);
        actions->share = [this](const std::vector<std::filesystem::path>& urls, std::function<void()> done) {
            offers.push_back(urls);
            pending = std::move(done);
            return true;
        };
        host = std::make_unique<host::HeadlessHost>(screen);
        // The sheet gets the same settings object that the actions hold. A flag changed by an
        // export therefore shows in the sheet, and a tap in the sheet is seen by the actions.
        hosting = decl::HostingView::create(exportSheet(actions, oneShot).environmentObject(settings));
        auto size = host->profile().screenSize;
        hosting->setFrame(gfx::Rect({ 0, 0 }, size));
        auto root = ui::View::create(gfx::Rect({ 0, 0 }, size));
        root->addSubview(hosting);
        host->setRootView(root);
        turn();
    }
    // One round may not be enough: work on the loop changes state, the next frame and layout take
    // it up, and that can queue more work. Three rounds move the host on by 3/60, or 0.05 seconds.
    void turn()
    {
        for (int i = 0; i < 3; ++i) {
            loop.runUntilIdle();
            host->advance(1.0 / 60);
            host->window()->layoutPass();
        }
    }
    // Visits a view before its children and the children in order, so the first match is the one
    // highest up in the tree.
    static void walk(ui::View& view, const std::function<void(ui::View&)>& visit)
    {
        visit(view);
        for (auto& child : view.subviews())
            walk(*child, visit);
    }
    // Needs the exact text, so "EDIT" does not find "EDIT METADATA". The result points into the
    // view tree and may be stale once the sheet is rebuilt: look it up again after turn().
    ui::Label* label(const std::string& text)
    {
        ui::Label* found = nullptr;
        walk(*hosting, [&](ui::View& view) {
            if (auto* l = dynamic_cast<ui::Label*>(&view); l && !found && !view.isHidden() && l->text() == text)
                found = l;
        });
        return found;
    }
    // Asks whether the dots are in the tree at all, not whether they are moving or hidden.
    bool spinning()
    {
        bool found = false;
        walk(*hosting, [&](ui::View& view) { found = found || dynamic_cast<ActivityDots*>(&view); });
        return found;
    }
    // Taps the middle of the label, so the touch takes the same path as a finger on the tile. The
    // assertion leaves only this helper when the label is missing; the calling test goes on.
    void tapLabel(const std::string& text)
    {
        auto* l = label(text);
        ASSERT_TRUE(l) << text;
        auto frame = l->convertRectTo(l->bounds(), nullptr);
        host->tap({ frame.midX(), frame.midY() });
        turn();
    }

    std::unique_ptr<host::HeadlessHost> host;
    std::shared_ptr<decl::HostingView> hosting;
    std::shared_ptr<GallerySettings> settings;
    std::shared_ptr<ExportActions> actions;
    std::vector<std::vector<std::filesystem::path>> offers;
    // The share sheet's end, run by the test itself. Until then the export counts as still being
    // shared.
    std::function<void()> pending;
};

TEST_F(ExportSheetsTest, TheSingleShotSheetExportsTheShotOrLeadsToTheCheckOrTheMetadata)
{
    show(true);
    settings->currentDetail = saveShot();
    settings->exportOptions = true;
    turn();
    EXPECT_TRUE(label("Single shot export options"));
    for (auto kind : { ExportType::none, ExportType::simple, ExportType::meta, ExportType::shotplan })
        EXPECT_TRUE(label(title(kind))) << title(kind);

    tapLabel(title(ExportType::meta));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0][0].extension(), ".jpg");
    EXPECT_TRUE(spinning()) << "the busy indicator shows while the share sheet is up";
    // Stands for the user finishing with the share sheet, whatever they chose there.
    pending();
    turn();
    EXPECT_FALSE(settings->exportOptions.get()) << "the sheet closes when the share sheet is done";
    EXPECT_FALSE(spinning());

    settings->exportOptions = true;
    tapLabel(title(ExportType::shotplan));
    EXPECT_EQ(offers.size(), 1u) << "the shot plan is never exported straight from the sheet";
    EXPECT_FALSE(settings->exportOptions.get());
    EXPECT_TRUE(settings->checkLocationAndDate.get()) << "it leads to the position and date check";

    // Set to another view first, so that finding the metadata view afterwards can only be the
    // button's doing.
    settings->galleryViewOption = GalleryViewOption::detail;
    settings->exportOptions = true;
    tapLabel("EDIT METADATA");
    EXPECT_FALSE(settings->exportOptions.get());
    EXPECT_EQ(settings->galleryViewOption.get(), GalleryViewOption::metaData);
}

TEST_F(ExportSheetsTest, TheFourTilesShowTheirPicturesAtOneHeightOnOneLine)
{
    for (auto screen : { host::HostScreen::tablet(), host::HostScreen::phone() }) {
        SCOPED_TRACE(screen.screenSize.width);
        show(true, screen);
        std::vector<gfx::Rect> pictures;
        // Image views without a picture are passed over, so only those that really show something
        // are counted and measured.
        walk(*hosting, [&](ui::View& view) {
            if (auto* picture = dynamic_cast<ui::ImageView*>(&view); picture && !picture->image().isNull())
                pictures.push_back(view.convertRectTo(view.bounds(), nullptr));
        });
        ASSERT_EQ(pictures.size(), 4u) << "one sample picture a tile";
        for (const auto& picture : pictures) {
            EXPECT_NEAR(picture.minY(), pictures[0].minY(), 0.5);
            EXPECT_NEAR(picture.height(), pictures[0].height(), 0.5);
            EXPECT_GT(picture.height(), 30);
        }
        // A negative value means that no title has been measured yet. The first one sets the line
        // and the others are held against it, to within half a point.
        double titleTop = -1;
        for (auto kind : { ExportType::none, ExportType::simple, ExportType::meta, ExportType::shotplan }) {
            auto* name = label(title(kind));
            ASSERT_TRUE(name) << title(kind);
            double top = name->convertRectTo(name->bounds(), nullptr).minY();
            if (titleTop < 0)
                titleTop = top;
            EXPECT_NEAR(top, titleTop, 0.5) << title(kind) << ": the titles stand on one line under the pictures";
        }
        // Takes down this screen's host and view before the next size is shown, since show() is
        // about to build a new pair.
        TearDown();
    }
}

TEST_F(ExportSheetsTest, EveryTilesDescriptionShowsWhole)
{
    for (auto screen : { host::HostScreen::tablet(), host::HostScreen::phone() }) {
        SCOPED_TRACE(screen.screenSize.width);
        show(true, screen);
        for (auto kind : { ExportType::none, ExportType::simple, ExportType::meta, ExportType::shotplan }) {
            SCOPED_TRACE(title(kind));
            auto* text = label(ExportOptionView::shownDescription(kind));
            ASSERT_TRUE(text);
            // What the text needs at its width, with no limit to its lines, fits the height it was given.
            auto frame = text->bounds();
            int lines = text->numberOfLines();
            // Zero lifts the limit on lines, so the label reports the height its whole text would
            // take at this width. The limit is put back straight after, which keeps the screenshot
            // below as the sheet really looks.
            text->setNumberOfLines(0);
            auto needed = text->sizeThatFits({ frame.width(), 10000 });
            text->setNumberOfLines(lines);
            EXPECT_LE(needed.height, frame.height() + 0.5) << "the description is cut";
        }
        (void)host->writePng(std::filesystem::path(ORV_BINARY_DIR) / "screenshots"
            / ("export-sheet-" + std::to_string(int(screen.screenSize.width)) + ".png"));
        TearDown();
    }
}

TEST_F(ExportSheetsTest, TheMultiShotSheetOffersSequencesFirstAndShotsOnTheOtherSegment)
{
    show(false);
    EXPECT_TRUE(label(title(ExportType::pdfStoryBoard)));
    EXPECT_TRUE(label(title(ExportType::pdfList)));
    EXPECT_FALSE(label(title(ExportType::simple))) << "every opening starts on the sequences";

    tapLabel("EXPORT AS SHOTS");
    for (auto kind : { ExportType::none, ExportType::simple, ExportType::meta, ExportType::shotplan })
        EXPECT_TRUE(label(title(kind))) << title(kind);
    EXPECT_FALSE(label(title(ExportType::pdfList)));

    // The shots are chosen with the sheet already up, so the export has to read the selection at
    // the moment of the tap.
    auto shots = saveShots(2);
    settings->setImagesForExport(shots);
    tapLabel(title(ExportType::simple));
    EXPECT_TRUE(settings->showSpinner.get());
    // The spinner is up at once, but the files are only written after a delay, so the clock has to
    // move before an offer can be expected.
    loop.advance(2);
    turn();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].size(), 2u) << "one file a shot";

    tapLabel("EXPORT SEQUENCES");
    EXPECT_TRUE(label(title(ExportType::pdfStoryBoard)));
    tapLabel("EDIT");
    EXPECT_EQ(settings->galleryViewOption.get(), GalleryViewOption::metaData);
    EXPECT_FALSE(settings->exportOptions.get());
}

TEST_F(ExportSheetsTest, Screenshot)
{
    show(false);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(host->writePng(folder / "export-sheet.png").isError());
    auto picture = host->frame();
    // Uses EXPECT because a function that returns a value cannot use ASSERT. A missing label gives
    // an empty rectangle and the test carries on.
    auto regionOf = [&](const std::string& text) {
        auto* shown = label(text);
        EXPECT_TRUE(shown) << text;
        return shown ? shown->convertRectTo(shown->bounds(), nullptr) : gfx::Rect {};
    };
    auto* storyboard = label("STORYBOARD");
    ASSERT_TRUE(storyboard);
    // The accent is read from a label that wears it and not written down here, so a change of
    // colour in the theme does not break the test.
    auto accent = storyboard->textColor();
    // Letters cover only part of their rectangle. A share under 0.02 would mean they are not in
    // the accent, one over 0.7 that the area is filled with it.
    double letters = test::colorShare(picture, regionOf("STORYBOARD"), accent, 0.2);
    EXPECT_GT(letters, 0.02) << "the kind's name in the accent colour";
    EXPECT_LT(letters, 0.7);
    gfx::Rect chosen = regionOf("EXPORT SEQUENCES");
    // The same limit of 0.4 is used from both sides: the chosen segment has to lie above it and
    // the other below, so swapping the two highlights fails both checks.
    EXPECT_GT(test::colorShare(picture, chosen, accent, 0.2), 0.4) << "the chosen segment is filled with the accent";
    EXPECT_LT(test::colorShare(picture, regionOf("EXPORT AS SHOTS"), accent, 0.2), 0.4) << "the other is not";
}

}
}
