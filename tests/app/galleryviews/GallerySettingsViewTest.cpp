/*
 * Runs the gallery settings screen in a headless window: tests find rows by their label text, tap
 * them, then check the stored settings, the alerts and the files. show() or an equivalent set-up
 * has to come first, because lookups and taps go through the host and hosting view it creates.
 * After that, turn() drains the main loop and lays the window out, so changes and queued reports
 * become visible before a check. Work on the move queue needs a wait of its own ahead of that
 * turn. One test hosts a small counting view instead of the screen, to measure how often state
 * changes redraw it.
 */
#include "app/galleryviews/GallerySettingsView.h"

#include "app/alerts/AlertWindow.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyValueStore.h"
#include "platform/decl/Context.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/Text.h"
#include "platform/host/HeadlessHost.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/ConsoleCapture.h"

#include "tests/platform/store/FakeCloudEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace orv {
namespace {

using shell::GlobalSettingsiCloud;

class GallerySettingsViewTest : public test::GalleryFixture {
protected:
    // The engine is one shared object, so it is reset before each test; otherwise animation state
    // from an earlier test could reach this one.
    void SetUp() override { ui::AnimationEngine::shared().reset(0); }
    // The host goes first, since its window holds the hosting view as a subview. Both are gone
    // before gtest destroys the fixture and with it the gallery they were built on.
    void TearDown() override
    {
        host.reset();
        hosting.reset();
    }

    // Builds the screen at the full size of the given profile, lays it out once and ends with a
    // turn, so work queued when the view appears is done on return. Stored settings that the
    // screen should start from, such as the iCloud switch, must be set before this call.
    void show(host::HostScreen screen = host::HostScreen::tablet())
    {
        settings = GallerySettings::create(handler);
        host = std::make_unique<host::HeadlessHost>(screen);
        hosting = decl::HostingView::create(decl::AnyView(GallerySettingsView {}).environmentObject(settings));
        auto size = host->profile().screenSize;
        hosting->setFrame(gfx::Rect({ 0, 0 }, size));
        auto root = ui::View::create(gfx::Rect({ 0, 0 }, size));
        root->addSubview(hosting);
        host->setRootView(root);
        host->window()->layoutPass();
        turn();
    }
    // One pass of the main loop and one frame. The second drain picks up work that the frame or
    // the first layout queued, and the second layout places what that work changed; with a single
    // pass a check could still see the old rows.
    void turn()
    {
        loop.runUntilIdle();
        host->advance(1.0 / 60);
        host->window()->layoutPass();
        loop.runUntilIdle();
        host->window()->layoutPass();
    }

    // Depth first, a parent before its children, so "first" and the index of a switch mean the
    // order of the view tree and not positions on the screen.
    static void walk(ui::View& view, const std::function<void(ui::View&)>& visit)
    {
        visit(view);
        for (auto& child : view.subviews())
            walk(*child, visit);
    }
    /// The first label of the text in the window: on the screen or in a custom alert over it.
    ui::Label* label(const std::string& text)
    {
        // The walk goes on through the whole tree, and the test of found keeps the first match.
        // Null means that no label has exactly this text. The tree owns the label, so look it up
        // again after a turn that may rebuild rows.
        ui::Label* found = nullptr;
        walk(*host->window(), [&](ui::View& view) {
            if (auto* l = dynamic_cast<ui::Label*>(&view); l && !found && l->text() == text)
                found = l;
        });
        return found;
    }
    // Searches the hosted screen and not the window, so views of an alert cannot shift the
    // indexes. The tests rely on this order: 0 highest resolution, 1 iCloud, 2 sound.
    std::vector<ui::Switch*> switches()
    {
        std::vector<ui::Switch*> found;
        walk(*hosting, [&](ui::View& view) {
            if (auto* s = dynamic_cast<ui::Switch*>(&view))
                found.push_back(s);
        });
        return found;
    }
    void tap(ui::View& view)
    {
        // Rows below the screen's end are scrolled up to first, as a user would.
        for (auto above = view.superview(); above; above = above->superview()) {
            auto* scroll = dynamic_cast<ui::ScrollView*>(above.get());
            if (!scroll)
                continue;
            // The row's rectangle and the scroll view's bounds share one coordinate system here,
            // and the bounds start at the current offset, so their lower edges can be compared
            // directly.
            auto inScroll = view.convertRectTo(view.bounds(), scroll);
            auto visible = scroll->bounds();
            if (inScroll.maxY() > visible.maxY()) {
                // Brings the row's end to 20 points above the lower edge. With 0 to 700 visible
                // and a row ending at 900, the offset becomes 0 + 900 - 700 + 20 = 220, which
                // shows 220 to 920. The turn has to follow, so that the row is laid out at its new
                // place.
                scroll->setContentOffset({ visible.minX(), visible.minY() + inScroll.maxY() - visible.maxY() + 20 });
                turn();
            }
            // The nearest enclosing scroll view is the one adjusted; any further out are left as
            // they are.
            break;
        }
        // Measured after the scrolling, since a rectangle taken earlier would point at the row's
        // old place. The tap goes to the centre.
        auto frame = view.convertRectTo(view.bounds(), nullptr);
        host->tap({ frame.midX(), frame.midY() });
        turn();
    }
    /// Taps the n-th label of that text (0 the first).
    void tapLabel(const std::string& text, int nth = 0)
    {
        // The matches are collected before the tap, because the tap may change the tree being
        // walked.
        std::vector<ui::Label*> all;
        walk(*host->window(), [&](ui::View& view) {
            if (auto* l = dynamic_cast<ui::Label*>(&view); l && l->text() == text)
                all.push_back(l);
        });
        // A failure here leaves this helper but not the calling test. A negative nth turns into a
        // huge unsigned number and fails as well, so the index below stays in range.
        ASSERT_GT(all.size(), static_cast<std::size_t>(nth)) << text;
        tap(*all[static_cast<std::size_t>(nth)]);
    }

    // The same object is given to the hosted view as its environment object, so a change made by a
    // test reaches the screen with the next turn.
    std::shared_ptr<GallerySettings> settings;
    std::unique_ptr<host::HeadlessHost> host;
    std::shared_ptr<decl::HostingView> hosting;
};

TEST_F(GallerySettingsViewTest, RowsEditThePreferencesAtOnce)
{
    show();
    // The picture is written before the first tap, so it shows the screen as it opens.
    std::filesystem::path out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "gallery-settings.png";
    std::filesystem::create_directories(out.parent_path());
    auto written = host->writePng(out);
    ASSERT_FALSE(written.isError()) << written.error().message;

    EXPECT_TRUE(label("GALLERY SETTINGS"));
    EXPECT_TRUE(label("Miniimal") && label("Full") && label("NONE")) << "options as written";
    EXPECT_FALSE(label("FURTHER BACK UP ICLOUD IMAGES LOCALLY")) << "the iCloud switch starts off";
    EXPECT_FALSE(label("PURGE"));

    tapLabel("NONE");
    EXPECT_EQ(*settings->burnMetadataPhotos, 2);
    EXPECT_EQ(GlobalSettingsiCloud::bmp().get(), 2);
    tapLabel("GRID");
    // The stored number is 2 although GalleryViewOption::grid has the raw value 1: this setting
    // has a numbering of its own, and the two must not be mixed.
    EXPECT_EQ(GlobalSettingsiCloud::lastGalleryView().get(), 2);
    tapLabel("ALWAYS");
    EXPECT_EQ(GlobalSettingsiCloud::burnMetadata().get(), 2);
    tapLabel("BOTH");
    EXPECT_EQ(GlobalSettingsiCloud::whereToSaveMedia().get(), 2);

    auto toggles = switches();
    ASSERT_EQ(toggles.size(), 3u) << "highest resolution, iCloud, sound";
    // Read before the tap, so the check is that the value flips, whatever the default is.
    bool highRez = *settings->highRez;
    tap(*toggles[0]);
    EXPECT_EQ(GlobalSettingsiCloud::highRez().get(), !highRez);
}

TEST_F(GallerySettingsViewTest, WithoutACloudTheBackupSwitchSaysSoAndStaysOff)
{
    show();
    tap(*switches()[1]);
    turn();
    EXPECT_FALSE(switches()[1]->isOn());
    EXPECT_FALSE(label("FURTHER BACK UP ICLOUD IMAGES LOCALLY"));
    // The empty block returns after the work queued ahead of it, so a move started by mistake
    // would have been carried out by now and its report would show after the turn.
    GallerySettingsView::moveQueue().sync([] {});
    turn();
    EXPECT_FALSE(label(GallerySettingsView::movedReport(0))) << "no move of nothing reported";
    ASSERT_TRUE(label(GallerySettingsView::cloudUnavailableReport()));
    tapLabel("OK");
    EXPECT_FALSE(label(GallerySettingsView::cloudUnavailableReport()));
}

TEST_F(GallerySettingsViewTest, TheICloudSwitchShowsTheBackupRowsAndReportsTheMove)
{
    // A signed-in account whose container holds nothing yet; the local gallery's files stay where they are.
    auto cloud = std::make_shared<test::FakeCloudEnvironment>();
    cloud->containerFolder = shell::localFolderPath().parent_path() / "cloud-container";
    store::ScopedCloudEnvironment installed { cloud };
    ASSERT_FALSE(pf::createDirectories(shell::localFolderPath()).isError());
    for (const char* name : { "1.png", "1.plist", "2.plist", "notes.txt" })
        ASSERT_FALSE(pf::writeFileAtomically(shell::localFolderPath() / name, "x").isError());
    // A device whose user kept the gallery on it.
    GlobalSettingsiCloud::useiCloud().set(false);
    show();
    EXPECT_FALSE(switches()[1]->isOn());
    // The setting's default is on, so the false stored before show() is what lets this tap switch
    // the backup on.
    tap(*switches()[1]);
    EXPECT_TRUE(GlobalSettingsiCloud::useiCloud().get());
    EXPECT_TRUE(label("FURTHER BACK UP ICLOUD IMAGES LOCALLY"));
    // The order matters: the sync waits for the move, the turn lets the main loop handle its
    // report, and the extra second of host time lets timed work after it finish.
    GallerySettingsView::moveQueue().sync([] {});
    turn();
    host->advance(1);
    turn();
    ui::Label* moved = nullptr;
    // Tries the report texts for 0 to 4 moved files. The test asks that a report appears, not
    // which number it carries.
    for (int count = 0; count < 5 && !moved; ++count)
        moved = label(GallerySettingsView::movedReport(count));
    ASSERT_TRUE(moved) << "the move is reported";
    tapLabel("OK");
    GlobalSettingsiCloud::useiCloud().set(false);
}

// Nothing is stored for useiCloud here, so the switch has to follow the default together with the
// reachable account. isCloudEnabled() is checked before show(), which tells a wrong setting from a
// wrong screen.
TEST_F(GallerySettingsViewTest, TheBackupSwitchOfADeviceThatNeverChoseShowsWhetherTheCloudIsInUse)
{
    auto cloud = std::make_shared<test::FakeCloudEnvironment>();
    cloud->containerFolder = shell::localFolderPath().parent_path() / "cloud-container";
    store::ScopedCloudEnvironment installed { cloud };
    ASSERT_TRUE(shell::isCloudEnabled()) << "the setting's default is on, and the cloud is there";
    show();
    EXPECT_TRUE(switches()[1]->isOn()) << "the gallery is in the cloud, so the switch says so";
    EXPECT_TRUE(label("FURTHER BACK UP ICLOUD IMAGES LOCALLY"));
}

TEST_F(GallerySettingsViewTest, PurgingCountsTheLocalBackupAgain)
{
    ASSERT_FALSE(pf::createDirectories(shell::localFolderPath()).isError());
    // Four files are written but three are counted: 1.png, 1.plist and 2.plist count as backup
    // files, notes.txt does not.
    for (const char* name : { "1.png", "1.plist", "2.plist", "notes.txt" })
        ASSERT_FALSE(pf::writeFileAtomically(shell::localFolderPath() / name, "x").isError());
    GlobalSettingsiCloud::useiCloud().set(true); // as a device that backed up before
    show();

    EXPECT_TRUE(label("PURGE LOCAL BACKUP FILES (3)")) << "counted when the screen appeared";
    // The file goes without the screen being told, so the tap has to bring a fresh count for the
    // label to fall from 3 to 2.
    std::filesystem::remove(shell::localFolderPath() / "2.plist");
    tapLabel("PURGE");
    EXPECT_TRUE(label("PURGE LOCAL BACKUP FILES (2)")) << "counted again after the purge";
    EXPECT_TRUE(pf::fileExists(shell::localFolderPath() / "1.plist"))
        << "without a reachable cloud the local files are the only copies and stay";
}

TEST_F(GallerySettingsViewTest, DeletingArchivedShotsReportsTheirNumber)
{
    auto folder = handler->currentFolder();
    for (int i = 0; i < 2; ++i) {
        auto shot = handler->newMetaData();
        // One second apart, so that the two shots have different taken dates.
        shot->setTakenDate(test::galleryNow - 5000 - i);
        shot->setFolder(folder);
        shot->setArchived(true);
        (void)shot->save();
    }
    show();
    tapLabel("DELETE", 0);
    EXPECT_EQ(handler->allArchivedImages().size(), 2u) << "the indicator shows first";
    // The turns inside the tap do not reach the deletion, which waits behind the indicator. Moving
    // the loop's clock on by 0.2 seconds does, and the next turn shows the report.
    loop.advance(0.2);
    turn();
    EXPECT_TRUE(handler->allArchivedImages().empty());
    EXPECT_TRUE(label(GallerySettingsView::deletedReport(2)));
    EXPECT_EQ(GallerySettingsView::deletedReport(2), "WE DELETED 2 ARCHIVED FILES");
    EXPECT_EQ(AlertWindow::count(), 1u) << "the report is the kit's custom alert, over the screen";
    tapLabel("OK");
    EXPECT_EQ(AlertWindow::count(), 0u) << "its OK closes it";

    // The rows' buttons are the kit's outlined capsule, 100 by 35 points.
    auto* recover = label("RECOVER");
    ASSERT_TRUE(recover);
    bool capsule = false;
    // Climbs from the label through its parents until one measures exactly 100 by 35; if it
    // reaches the root without a match, capsule stays false.
    for (ui::View* up = recover; up && !capsule; up = up->superview().get())
        capsule = up->frame().size == gfx::Size { 100, 35 };
    EXPECT_TRUE(capsule) << "the RECOVER button is 100 by 35 points";

    // The capture has to exist before the tap, or the line printed by the recovery would be
    // missed. A recovery that finds nothing still prints and reports its 0.
    test::ConsoleCapture console;
    tapLabel("RECOVER");
    loop.advance(0.2);
    turn();
    EXPECT_TRUE(console.contains("number recovered 0"));
    EXPECT_TRUE(label("WE RECOVERED 0 FILES"));
}

TEST_F(GallerySettingsViewTest, EveryRowFitsATallScreen)
{
    GlobalSettingsiCloud::userName().set("Ana Ruiz");
    auto cloud = std::make_shared<test::FakeCloudEnvironment>();
    cloud->containerFolder = shell::localFolderPath().parent_path() / "cloud-container";
    store::ScopedCloudEnvironment installed { cloud };
    show(host::HostScreen { "tall", { 1000, 1500 }, 1, {} });
    host->advance(1);
    EXPECT_TRUE(switches()[1]->isOn()) << "the gallery is in the cloud, so every backup row is shown";
    std::filesystem::path out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "gallery-settings-all-rows.png";
    ASSERT_FALSE(host->writePng(out).isError());
    // label() finds a row wherever it is laid out, so these checks show that the rows exist; the
    // picture written above is what shows how they fit.
    for (const char* title : { "YOUR NAME", "YOUR EMAIL", "RECORD SOUND WITH VIDEOS (RECOMMENDED)", "PURGE" })
        EXPECT_TRUE(label(title)) << title;
}

TEST_F(GallerySettingsViewTest, CloseButtonReturnsToTheGallery)
{
    show();
    // The screen is hosted directly and not opened from the gallery, so the flag is raised by hand
    // to give the close button something to clear.
    settings->showGallerySettings = true;
    turn();
    // The close button is the first button of the screen, at the top left.
    host->tap({ 20, 20 });
    turn();
    EXPECT_FALSE(*settings->showGallerySettings);
}

}
}

namespace orv {
namespace {

// A small view whose body reads the layout and the title, and so depends on both. The count lives
// in the test behind a pointer, where it can be read while the view is hosted; the integer must
// outlive every run of body.
struct LayoutReader {
    int* runs;
    decl::AnyView body(decl::Context& context) const
    {
        auto settings = context.environmentObject<GallerySettings>();
        ++*runs;
        return decl::Text(std::to_string(rawValue(*settings->galleryViewOption)) + " " + settings->labelTitle());
    }
};

TEST_F(GallerySettingsViewTest, ScreensObservingTheStateUpdateOnceATurn)
{
    settings = GallerySettings::create(handler);
    int runs = 0;
    host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    hosting = decl::HostingView::create(decl::AnyView(LayoutReader { &runs }).environmentObject(settings));
    hosting->setFrame(gfx::Rect(0, 0, 300, 100));
    auto root = ui::View::create(gfx::Rect({ 0, 0 }, host->profile().screenSize));
    root->addSubview(hosting);
    host->setRootView(root);
    host->window()->layoutPass();
    turn();
    // The first layout may run the body more than once, so the test compares with the count after
    // things have settled.
    int before = runs;
    settings->galleryViewOption = GalleryViewOption::grid;
    settings->selectable = true;
    settings->selectAll();
    turn();
    EXPECT_EQ(runs, before + 1) << "many changes, one update";
    // The 1 is the raw value of grid. The gallery is empty, so selectAll() finds nothing and the
    // title reads "0 Selected".
    EXPECT_TRUE(label("1 0 Selected"));
    settings->galleryViewOption = GalleryViewOption::grid;
    turn();
    EXPECT_EQ(runs, before + 2) << "an equal layout is announced as well";
}

TEST_F(GallerySettingsViewTest, TheCloudFolderRowKeepsAFolderAndRefusesWhatIsNone)
{
    show();
    // Searched again at each use, by its placeholder, because a turn may rebuild the row and leave
    // an older pointer dangling.
    auto field = [&] {
        ui::TextField* found = nullptr;
        walk(*hosting, [&](ui::View& view) {
            if (auto* f = dynamic_cast<ui::TextField*>(&view); f && !found && f->placeholder() == "FOLDER PATH")
                found = f;
        });
        return found;
    };
    // Replaces the whole text as a user would: focus, select all, delete, type, return. The delete
    // and the insert are skipped when there is nothing to remove or type, so an empty string
    // clears the field and commits that. The closing turn brings up the alert.
    auto enter = [&](const std::string& text) {
        ASSERT_TRUE(field());
        tap(*field());
        field()->selectAll();
        if (!field()->text().empty())
            field()->deleteBackward();
        if (!text.empty())
            field()->insertText(text);
        field()->pressReturn();
        turn();
    };
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->text(), "") << "no folder until one is given";

    // A relative path is refused before the folder's existence comes into question. The alert lies
    // over the screen, so its OK has to be tapped before the next entry.
    enter("Synced/Orvane");
    ASSERT_TRUE(label("THE CLOUD FOLDER MUST BE A FULL PATH, STARTING WITH /."));
    tapLabel("OK");
    auto missing = home.path() / "not-there";
    enter(missing.string());
    // The alert shows its message in capitals, path included, so the expected text is converted in
    // the same way.
    EXPECT_TRUE(label(uppercased("There is no folder at " + missing.string() + ".")));
    tapLabel("OK");
    EXPECT_EQ(shell::GlobalSettings::cloudFolder().get(), "") << "nothing kept from a refusal";

    auto folder = home.path() / "Synced";
    std::filesystem::create_directories(folder);
    enter(folder.string());
    EXPECT_TRUE(label("THE CLOUD FOLDER IS KEPT:\nSETTINGS FOLLOW IT NOW, THE GALLERY FROM THE NEXT LAUNCH"));
    EXPECT_EQ(shell::GlobalSettings::cloudFolder().get(), folder.string());
    // The folder is put to use at once, without a restart: it becomes the current cloud
    // environment, and settings sync into a subfolder of it.
    auto cloud = std::dynamic_pointer_cast<store::FolderCloudEnvironment>(store::CloudEnvironment::current());
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->folder(), folder);
    EXPECT_EQ(pf::KeyValueStore::syncedFolder(), folder / shell::syncedSettingsFolder);
    EXPECT_TRUE(shell::canAccessCloud());

    // An empty folder turns the cloud off again.
    tapLabel("OK");
    enter("");
    // The cast gives null for no environment and for one of another kind, so this holds whichever
    // of the two takes the folder's place.
    EXPECT_FALSE(std::dynamic_pointer_cast<store::FolderCloudEnvironment>(store::CloudEnvironment::current()));
    EXPECT_FALSE(pf::KeyValueStore::syncedFolder());
}

}
}
