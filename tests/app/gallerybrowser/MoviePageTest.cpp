/*
 * Plays real one-second movie files through the gallery's movie page and through the downloader
 * that page relies on. The local fixture needs no cloud; the derived one installs a cloud made of
 * a plain folder, where a hidden `.icloud` file beside a missing movie plays the evicted state.
 * Page tests put their files in place first, then show the shot and run frames; downloader tests
 * call the object directly and collect its verdicts in a vector. Work crosses from a background
 * queue to the main loop, so a test has to let both run before it looks at a result.
 */
#include "app/gallerybrowser/AutoDownloadingVideoPlayer.h"

#include "app/gallery/GallerySettings.h"
#include "app/gallery/PhotoMetadata.h"
#include "app/gallerybrowser/AsyncThumb.h"
#include "app/gallerybrowser/GalleryPlaceholders.h"
#include "app/gallerybrowser/GalleryVideoPlayer.h"
#include "app/gallerybrowser/MovieDownloader.h"
#include "app/shell/FileOperations.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/MovieWriter.h"
#include "platform/store/CloudEnvironment.h"
#include "tests/app/gallerybrowser/GalleryBrowserFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace orv {
namespace {

namespace fs = std::filesystem;

/// A signed-in account whose cloud container is a folder of the test's home.
class FolderCloud : public store::CloudEnvironment {
public:
    explicit FolderCloud(fs::path root)
        : m_root(std::move(root))
    {
    }
    std::optional<std::string> ubiquityIdentityToken() const override { return "account"; }
    std::optional<fs::path> appGroupContainer(std::string_view) const override { return std::nullopt; }
    std::optional<fs::path> ubiquityContainer(std::string_view identifier) const override
    {
        // The path is only composed, nothing is created on disk, which is why the cloud fixture
        // below makes the documents folder itself.
        return m_root / std::string(identifier);
    }
    pf::Result<void> startMirroring(const fs::path&, std::string_view, store::CloudDatabaseScope) override
    {
        // Refusing to mirror leaves a cloud that carries files but no records, which is as much as
        // these tests need.
        return pf::Error { pf::ErrorCode::unsupported, "no mirror here" };
    }

private:
    fs::path m_root;
};

/// One second of a moving bar, 24 frames a second.
void writeMovie(const fs::path& path)
{
    media::MovieSettings settings;
    settings.width = 320;
    settings.height = 180;
    auto writer = media::MovieWriter::create(path, {}, settings);
    // A fatal assertion inside a helper leaves only the helper: the test that called it runs on,
    // though already marked as failed.
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    // Frame i lights the columns 10i to 10i + 9, so the last one, i = 23, covers 230 to 239 and
    // the bar never leaves the 320 columns.
    for (int i = 0; i < 24; ++i) {
        auto frame = gfx::PixelBuffer::create(320, 180, gfx::PixelFormat::bgra32);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) {
                // Rows are stepped by the buffer's own stride, since a row may be padded beyond
                // 320 × 4 bytes.
                std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
                bool bar = x / 10 == i;
                p[0] = bar ? 240 : 90;
                p[1] = bar ? 240 : 60;
                p[2] = bar ? 240 : 30;
                p[3] = 255;
            }
        // The divisor is a double on purpose: in whole numbers each of the 24 frames would land at
        // 0. The last one starts at 23 / 24, about 0.96 s.
        ASSERT_FALSE(writer.value()->appendVideo(*frame, media::Time::seconds(i / 24.0)).isError());
    }
    ASSERT_FALSE(writer.value()->finish().isError());
}

class MoviePageTest : public test::GalleryBrowserFixture {
protected:
    // The switch is global and outlives the fixture, so it is turned on again for whatever test
    // runs next in the process.
    void TearDown() override { shell::GlobalSettingsiCloud::showImagesInGallery().set(true); }

    /// Shows the gallery's movies, opened at the shot.
    void showMovie(const std::shared_ptr<PhotoMetadata>& shot)
    {
        // With the images hidden, the pages hold movies alone, and the jump by capture time below
        // lands on the shot that the last check confirms.
        shell::GlobalSettingsiCloud::showImagesInGallery().set(false);
        Gallery gallery;
        gallery.jumpTo = shot->takenDate();
        show(gallery);
        run(0.3);
        ASSERT_EQ(*settings->currentDetail, shot);
    }
    GalleryVideoPlayer* player()
    {
        // Null means that no player is on screen, which the cloud tests use as the sign of a movie
        // that cannot be played yet.
        auto players = all<GalleryVideoPlayer>();
        return players.empty() ? nullptr : players.front();
    }
    /// Runs frames until the condition holds, for work that another queue hands back; false when it never does.
    bool runUntil(const std::function<bool()>& condition)
    {
        // At most 3000 turns of 0.1 s, that is 300 s of frame time; the yield gives the other
        // queue's thread a chance to get on. The condition is asked once more at the end because
        // the loop may also stop by its count.
        for (int i = 0; i < 3000 && !condition(); ++i) {
            run(0.1);
            std::this_thread::yield();
        }
        return condition();
    }
};

TEST_F(MoviePageTest, AMovieOfALocalGalleryPlaysInThePlayer)
{
    auto shot = addMovieRow(3600);
    writeMovie(shot->moviePath());
    showMovie(shot);
    auto* view = player();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->player()->hasMovie()) << view->moviePath();
    EXPECT_FALSE(view->player()->isPlaying()) << "the page does not start the movie itself";
    EXPECT_TRUE(labels("Tap to download from iCloud").empty());

    tap(*view);
    EXPECT_TRUE(view->player()->isPlaying());
    // Half a second stays well inside the one-second movie, and asking for more than 0.3 leaves
    // room for a slow start.
    run(0.5);
    EXPECT_GT(view->player()->currentTime(), 0.3);
    tap(*view);
    EXPECT_FALSE(view->player()->isPlaying());
}

class CloudMoviePageTest : public MoviePageTest {
protected:
    CloudMoviePageTest()
    {
        // Members are initialised before this body runs, so the folder cloud is already installed
        // when the documents URL is asked for. The checks are EXPECT ones because gtest's fatal
        // assertions cannot be used in a constructor.
        auto documents = shell::iCloudDocumentsURL();
        EXPECT_TRUE(documents);
        if (documents)
            fs::create_directories(*documents);
        EXPECT_TRUE(shell::isCloudEnabled());
    }
    fs::path placeholderOf(const std::shared_ptr<PhotoMetadata>& shot)
    {
        // A movie named `x.m4v` gets the placeholder `.x.m4v.icloud` in the same folder.
        return shell::fullPathForItem("." + shot->movieName() + ".icloud");
    }

    // The temporary home belongs to a base class, so it exists before this member is built and is
    // still there when the member is destroyed.
    store::ScopedCloudEnvironment installed { std::make_shared<FolderCloud>(home.path() / "Mobile Documents") };
};

TEST_F(CloudMoviePageTest, AnEvictedMovieAsksForItsDownloadAndPlaysOnceItIsBack)
{
    auto shot = addMovieRow(3600);
    ASSERT_FALSE(pf::writeFileAtomically(placeholderOf(shot), std::string("placeholder")).isError());
    showMovie(shot);
    EXPECT_FALSE(player()) << "nothing to play yet";
    ASSERT_EQ(labels("Tap to download from iCloud").size(), 1u);

    // The capture starts before the tap, so that the lines logged while the tap is handled are
    // caught as well.
    test::ConsoleCapture console;
    tap(*labels("Tap to download from iCloud").front());
    EXPECT_EQ(labels("Downloading").size(), 1u);
    EXPECT_TRUE(console.contains("file doesn't exist)"));
    EXPECT_TRUE(console.contains("video downloaded false"));

    // The movie is written before its placeholder goes, so at no moment are both missing, which is
    // the state the next test treats as a movie that never was.
    writeMovie(shot->moviePath());
    ASSERT_FALSE(pf::removeItem(placeholderOf(shot)).isError());
    EXPECT_TRUE(runUntil([&] { return player() != nullptr; })) << "the watch sees the file arrive";
    EXPECT_TRUE(console.contains("video downloaded true"));
}

TEST_F(CloudMoviePageTest, AMovieFileThatIsNotThereShowsTheBrokenShotAndRepairsTheShot)
{
    auto shot = addMovieRow(3600);
    // A still saved under a movie's row: its picture is there, its movie never was.
    ASSERT_FALSE(gfx::Image(test::GalleryFixture::picture()).writePng(shot->largeImageURL()).isError());
    // Neither a movie nor a placeholder exists here, so there is nothing to offer for download.
    showMovie(shot);
    EXPECT_FALSE(player());
    EXPECT_TRUE(labels("Tap to download from iCloud").empty());
    EXPECT_FALSE(shot->recordMovies()) << "the shot became the still it is";
}

TEST_F(CloudMoviePageTest, AThumbnailMissingFromTheCloudIsPutBackFromTheLocalBackup)
{
    auto shot = addMovieRow(3600);
    auto name = shot->thumbName();
    auto local = shell::localPathForItem(name);
    auto media = shell::fullPathForItem(name);
    // The rest means something only while the two folders differ: with one folder for both, the
    // backup would already be the media file.
    ASSERT_NE(local, media);
    AsyncThumb thumb { shot };

    test::ConsoleCapture console;
    // Pictures are told apart by their size alone, here and after the backup is written, when 160
    // × 90 is expected.
    EXPECT_EQ(thumb.lastResort().size(), galleryBrokenImage().size()) << "neither folder has it";
    EXPECT_FALSE(pf::fileExists(media));

    auto image = test::GalleryFixture::picture(160, 90);
    ASSERT_FALSE(image.writePng(local).isError());
    EXPECT_EQ(thumb.lastResort().size(), image.size());
    EXPECT_TRUE(pf::fileExists(media)) << "copied into the media folder for the next load";
}

class MovieDownloaderTest : public CloudMoviePageTest {
protected:
    // The empty block waits its turn behind the work already on the downloader's queue; the main
    // loop then runs what that work handed back. Taken the other way round, results posted by the
    // queue could be left waiting.
    void settle(MovieDownloader& downloader)
    {
        downloader.operationQueue()->sync([] {});
        loop.runUntilIdle();
    }
};

TEST_F(MovieDownloaderTest, ACurrentMovieIsReportedAtOnceWithoutAWatch)
{
    auto shot = addMovieRow(3600);
    writeMovie(shot->moviePath());
    auto downloader = MovieDownloader::create();
    std::vector<bool> verdicts;
    test::ConsoleCapture console;
    downloader->checkMainFileExists(shot, [&](bool verdict) { verdicts.push_back(verdict); });
    EXPECT_EQ(verdicts, std::vector<bool> { true });
    // On this direct path the verdict reaches the callback alone: the observable flag keeps its
    // false and no query is started.
    EXPECT_FALSE(*downloader->videoDownloaded);
    EXPECT_FALSE(downloader->metadataQuery()->isStarted());
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(MovieDownloaderTest, AWatchReportsTheMovieOnceItIsCurrentAndThenStops)
{
    auto shot = addMovieRow(3600);
    ASSERT_FALSE(pf::writeFileAtomically(placeholderOf(shot), std::string("placeholder")).isError());
    auto downloader = MovieDownloader::create();
    std::vector<bool> verdicts;
    downloader->checkMainFileExists(shot, [&](bool verdict) { verdicts.push_back(verdict); });
    EXPECT_EQ(verdicts, std::vector<bool> { false }) << "not current: false at once";
    settle(*downloader);
    EXPECT_EQ(verdicts, std::vector<bool> { false }) << "the gathering pass says nothing of a file not current";

    writeMovie(shot->moviePath());
    ASSERT_FALSE(pf::removeItem(placeholderOf(shot)).isError());
    // Moves the loop's clock on by one update interval, so the query looks at the folder again now
    // that the movie has replaced the placeholder.
    loop.advance(CloudDocumentQuery::updateIntervalSeconds);
    settle(*downloader);
    EXPECT_EQ(verdicts, (std::vector<bool> { false, true }));
    EXPECT_FALSE(downloader->metadataQuery()->isStarted());
}

TEST_F(MovieDownloaderTest, EachPassJudgesItsItemsInTurn)
{
    using Status = CloudMetadataItem::DownloadingStatus;
    CloudMetadataItem current { "1.m4v", "/a/1.m4v", Status::current, std::nullopt };
    CloudMetadataItem notDownloaded { "1.m4v", "/b/1.m4v", Status::notDownloaded, std::nullopt };
    CloudMetadataItem failed { "1.m4v", "/c/1.m4v", Status::notDownloaded,
        pf::Error { pf::ErrorCode::unavailable, "offline" } };
    CloudMetadataItem unknown { "1.m4v", "/d/1.m4v", std::nullopt, std::nullopt };
    // One row is one pass: the items go in, and the verdicts must come out in the items' order. In
    // the last row the current file gives true and the other then gives false, so the closure runs
    // twice in that pass.
    struct Case {
        bool gathering;
        std::vector<CloudMetadataItem> items;
        std::vector<bool> verdicts;
        bool logsError;
        const char* why;
    } cases[] = {
        { false, { notDownloaded }, { false }, false, "an update without the file says false again" },
        { true, { notDownloaded }, {}, false, "gathering says nothing of a file not current" },
        { false, { failed }, {}, true, "a download error is only logged" },
        { true, { failed }, {}, true, "in gathering too" },
        { false, { unknown }, {}, false, "an item without a status is skipped" },
        { true, { current }, { true }, false, "gathering reports a current file" },
        { false, { current, notDownloaded }, { true, false }, false, "two files of the name: the last verdict wins" },
    };
    auto shot = addMovieRow(3600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new downloader for each row keeps one pass from influencing the next. The shot and the
        // closure are set by hand, so no watch runs and the two pass methods can be called
        // directly.
        auto downloader = MovieDownloader::create();
        downloader->meta = shot;
        std::vector<bool> verdicts;
        downloader->finishedClosure = [&](bool verdict) { verdicts.push_back(verdict); };
        test::ConsoleCapture console;
        if (c.gathering)
            downloader->didFinishGathering(c.items);
        else
            downloader->didUpdate(c.items);
        EXPECT_EQ(verdicts, c.verdicts);
        EXPECT_EQ(console.contains("offline"), c.logsError);
    }
}

}
}
