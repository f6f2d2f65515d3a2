/*
 * Follows a movie shot through the gallery's movie page: local playback, the transport bar, movies
 * evicted to the cloud, links in place of files, and the downloader that reports when a file is
 * current. The page tests prepare the file at the shot's path, open the gallery at that shot, and
 * look for a player or a download label. The cloud tests install an account whose container is a
 * local folder, where a placeholder file marks a movie not yet downloaded. The downloader tests
 * leave the page out and collect the verdicts given to a callback, in order.
 */
#include "app/galleryvideo/AutoDownloadingVideoPlayer.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryvideo/GalleryVideoPlayer.h"
#include "app/galleryvideo/MovieDownloader.h"
#include "app/galleryviews/AsyncThumb.h"
#include "app/galleryviews/GalleryPlaceholders.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/FileOperations.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/SoundOutput.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "tests/app/galleryscreens/GalleryBrowserFixture.h"
#include "tests/app/galleryscreens/TestMovies.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>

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
        // Each identifier gets its own folder under the root. Only the path is made up here; the
        // cloud fixture creates the documents folder on disk.
        return m_root / std::string(identifier);
    }
    pf::Result<void> startMirroring(const fs::path&, std::string_view, store::CloudDatabaseScope) override
    {
        // Mirroring fails every time, so only files in the container take part in these tests and
        // no database is synced.
        return pf::Error { pf::ErrorCode::unsupported, "no mirror here" };
    }

private:
    fs::path m_root;
};

void writeMovie(const fs::path& path)
{
    // Twenty-four frames at 24 a second last one second, the measured duration that tests give to
    // shots using this movie.
    test::writeTestMovie(path, test::steppingBarMovie(320, 180, 24));
}

class MoviePageTest : public test::GalleryBrowserFixture {
protected:
    // showMovie switches this global setting to movies; putting it back keeps the choice from
    // reaching later tests.
    void TearDown() override { shell::GlobalSettingsiCloud::showImagesInGallery().set(true); }

    /// Shows the gallery's movies, opened at the shot.
    void showMovie(const std::shared_ptr<PhotoMetadata>& shot)
    {
        // Has to be set before the gallery is shown, so that it opens on movies.
        shell::GlobalSettingsiCloud::showImagesInGallery().set(false);
        Gallery gallery;
        // The jump goes by the date taken and not by the shot itself, so the assertion below makes
        // sure that the page landed on this very shot.
        gallery.jumpTo = shot->takenDate();
        show(gallery);
        run(0.3);
        ASSERT_EQ(*settings->currentDetail, shot);
    }
    GalleryVideoPlayer* player()
    {
        // Null when the page shows no player, which tests use as a result in its own right.
        auto players = all<GalleryVideoPlayer>();
        return players.empty() ? nullptr : players.front();
    }
    /// Runs frames until the condition holds, for work that another queue hands back; false when it never does.
    bool runUntil(const std::function<bool()>& condition)
    {
        return test::waitUntil(condition, [&] { run(0.1); });
    }
};

TEST_F(MoviePageTest, AMovieOfALocalGalleryPlaysInThePlayer)
{
    auto shot = addMovieRow(3600);
    writeMovie(shot->moviePath());
    shot->setMeasuredDuration(1);
    showMovie(shot);
    EXPECT_EQ(labels("00:01").size(), 1u) << "the running time in the top right corner";
    auto* view = player();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->player()->hasMovie()) << view->moviePath();
    EXPECT_FALSE(view->player()->isPlaying()) << "the page does not start the movie itself";
    EXPECT_TRUE(labels("Tap to download from iCloud").empty());

    tap(*view);
    EXPECT_TRUE(view->player()->isPlaying());
    run(0.5);
    EXPECT_GT(view->player()->currentTime(), 0.3);
    tap(*view);
    EXPECT_FALSE(view->player()->isPlaying());
}

TEST_F(MoviePageTest, TheTransportPlaysPausesAndScrubsTheMovieWithItsSound)
{
    auto sound = media::FakeSoundOutput::create();
    // The maker hands out this one fake, so the test can inspect the device the player drives. It
    // must be installed before the page builds its player, and it is taken out again at the end of
    // the test.
    media::setSoundOutputMaker([sound] { return sound; });
    auto shot = addMovieRow(3600);
    test::writeTestMovie(shot->moviePath(), test::steppingBarMovie(320, 180, 72, true)); // three seconds
    shot->setMeasuredDuration(3);
    showMovie(shot);
    auto* view = player();
    ASSERT_TRUE(view);
    // The sound must have been waited for before the player is asked whether it has any.
    view->player()->awaitSound();
    ASSERT_TRUE(view->player()->hasSound()) << "the movie's sound goes to the sound device";
    EXPECT_EQ(view->currentTimeLabel()->text(), "0:00");
    EXPECT_EQ(view->lengthLabel()->text(), "0:03");
    EXPECT_TRUE(sound->isPaused());
    screenshot("gallery-movie-page.png");

    tap(*view->playButton());
    EXPECT_TRUE(view->player()->isPlaying());
    EXPECT_FALSE(sound->isPaused()) << "sound plays with the picture";
    run(1.2);
    EXPECT_EQ(view->currentTimeLabel()->text(), "0:01");
    EXPECT_NEAR(view->scrubBar()->value(), view->player()->currentTime(), 1e-3) << "the scrub bar follows";
    tap(*view->playButton());
    EXPECT_FALSE(view->player()->isPlaying());
    EXPECT_TRUE(sound->isPaused());

    // Drag the thumb to three quarters of the bar: the picture follows the finger, then rests there.
    auto& bar = *view->scrubBar();
    auto thumb = bar.convertRectTo(bar.thumbRect(), nullptr);
    auto track = frameOf(bar);
    // Three quarters of the three seconds is 2.25. Asking the bar where its thumb would sit for
    // that value gives the drop point without working out the track's insets here.
    double aim = 2.25;
    auto target = bar.convertRectTo(bar.thumbRect(float(aim)), nullptr);
    host->drag({ thumb.midX(), thumb.midY() }, { target.midX(), track.midY() }, 0.3, 10);
    turn();
    turn();
    // One frame lasts 1/24 of a second, about 0.042, and that is as far as the resting time may
    // lie from the aim.
    EXPECT_NEAR(view->player()->currentTime(), aim, 1.0 / 24);
    EXPECT_NEAR(view->player()->shownFrameTime(), view->player()->currentTime(), 1.0 / 24 + 1e-6)
        << "seeking lands within a frame";
    EXPECT_EQ(view->currentTimeLabel()->text(), "0:02");
    EXPECT_FALSE(view->player()->isPlaying()) << "a paused movie stays paused after the scrub";
    EXPECT_NEAR(view->player()->soundTime(), view->player()->currentTime(), 0.5 / 24) << "the sound jumped along";
    screenshot("gallery-movie-page-scrubbed.png");
    media::setSoundOutputMaker({});
}

TEST_F(MoviePageTest, AMovieThatCannotBeOpenedSaysSoInTheBar)
{
    auto shot = addMovieRow(3600);
    // The file exists but holds plain text, so the page builds a player and the failure comes from
    // opening the movie. A movie file that is absent gives no player at all.
    ASSERT_FALSE(pf::writeFileAtomically(shot->moviePath(), std::string("not a movie")).isError());
    showMovie(shot);
    auto* view = player();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->player()->hasMovie());
    EXPECT_EQ(view->lengthLabel()->text(), "Cannot play this movie");
    EXPECT_FALSE(view->playButton()->isEnabled());
    screenshot("gallery-movie-unplayable.png");
}

TEST(TransportTimeTextTest, ShowsMinutesAndSecondsAndHoursOnlyWhenThereAreSome)
{
    EXPECT_EQ(transportTimeText(0), "0:00");
    EXPECT_EQ(transportTimeText(7.9), "0:08");
    EXPECT_EQ(transportTimeText(7.4), "0:07");
    // Rounding comes before the split into minutes and seconds: 59.5 becomes 60 and reads 1:00,
    // not 0:60.
    EXPECT_EQ(transportTimeText(59.5), "1:00");
    // A movie's length reads as its gallery badge reads, whatever the rounding of the two texts' forms.
    for (double length : { 9.57, 9.49, 0.5, 59.5, 61.2 })
        EXPECT_EQ("0" + transportTimeText(length), prettyTimeCode(length)) << length;
    EXPECT_EQ(transportTimeText(750), "12:30");
    // 3723 is 3600 + 2 × 60 + 3. Once there are hours, the minutes are padded to two digits; in
    // 0:07 they are not.
    EXPECT_EQ(transportTimeText(3723), "1:02:03");
    // Lengths that make no sense, negative or not a number, read as zero.
    EXPECT_EQ(transportTimeText(-3), "0:00");
    EXPECT_EQ(transportTimeText(std::nan("")), "0:00");
}

class CloudMoviePageTest : public MoviePageTest {
protected:
    CloudMoviePageTest()
    {
        // Members are initialised before this body runs, so the folder cloud is already installed
        // when the documents URL is asked for. The folder must exist before a test writes files
        // into it.
        auto documents = shell::iCloudDocumentsURL();
        EXPECT_TRUE(documents);
        if (documents)
            fs::create_directories(*documents);
        EXPECT_TRUE(shell::isCloudEnabled());
    }
    fs::path placeholderOf(const std::shared_ptr<PhotoMetadata>& shot)
    {
        // A movie named 1.m4v has the placeholder .1.m4v.icloud in the same folder: a leading dot
        // and an added suffix.
        return shell::fullPathForItem("." + shot->movieName() + ".icloud");
    }

    // Held as a member so that the environment stays installed for the whole test.
    store::ScopedCloudEnvironment installed { std::make_shared<FolderCloud>(home.path() / "Mobile Documents") };
};

TEST_F(CloudMoviePageTest, AnEvictedMovieAsksForItsDownloadAndPlaysOnceItIsBack)
{
    auto shot = addMovieRow(3600);
    ASSERT_FALSE(pf::writeFileAtomically(placeholderOf(shot), std::string("placeholder")).isError());
    showMovie(shot);
    EXPECT_FALSE(player()) << "nothing to play yet";
    ASSERT_EQ(labels("Tap to download from iCloud").size(), 1u);
    screenshot("gallery-movie-download.png");

    test::ConsoleCapture console;
    tap(*labels("Tap to download from iCloud").front());
    EXPECT_EQ(labels("Downloading").size(), 1u);
    EXPECT_TRUE(console.contains("file doesn't exist)"));
    EXPECT_TRUE(console.contains("video downloaded false"));

    // The movie is written before the placeholder goes, so at no moment are both absent, a state
    // the page takes for a movie that never was.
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
    // Neither the movie nor a placeholder exists, and that sets this case apart from an evicted
    // movie, which would offer a download.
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
    // The two folders must differ, or finding the file in the media folder would not prove that it
    // was copied there.
    ASSERT_NE(local, media);
    AsyncThumb thumb { shot };

    test::ConsoleCapture console;
    EXPECT_EQ(thumb.lastResort().size(), galleryBrokenImage().size()) << "neither folder has it";
    EXPECT_FALSE(pf::fileExists(media));

    // The pictures are told apart by size alone, so this one must not be as large as the broken
    // image.
    auto image = test::GalleryFixture::picture(160, 90);
    ASSERT_FALSE(image.writePng(local).isError());
    EXPECT_EQ(thumb.lastResort().size(), image.size());
    EXPECT_TRUE(pf::fileExists(media)) << "copied into the media folder for the next load";
}

TEST_F(CloudMoviePageTest, AMovieThatIsALinkInTheSyncedFolderIsNotPlayed)
{
    // Someone who can write the synced folder puts a link to another file where the shot's movie belongs.
    auto shot = addMovieRow(3600);
    auto elsewhere = home.path() / "elsewhere.mov";
    writeMovie(elsewhere);
    fs::create_symlink(elsewhere, shot->moviePath());
    shot->setMeasuredDuration(1);
    test::ConsoleCapture console;
    showMovie(shot);
    // The page still builds a player, as it does for an unreadable file. The refusal shows in the
    // player having no movie, in the bar's text and in the log.
    auto* view = player();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->player()->hasMovie()) << "the decoder is never handed what the link points at";
    EXPECT_EQ(view->lengthLabel()->text(), "Cannot play this movie");
    EXPECT_TRUE(console.contains("is not played: Refused")) << "and the log says why";
    EXPECT_TRUE(console.contains("symbolic link"));
}

TEST_F(CloudMoviePageTest, ABackupOrAMediaFileThatIsALinkIsNotFollowed)
{
    auto shot = addMovieRow(3600);
    auto name = shot->thumbName();
    auto local = shell::localPathForItem(name);
    auto media = shell::fullPathForItem(name);
    auto elsewhere = home.path() / "elsewhere.png";
    auto image = test::GalleryFixture::picture(160, 90);
    ASSERT_FALSE(image.writePng(elsewhere).isError());
    AsyncThumb thumb { shot };
    test::ConsoleCapture console;

    // A backup that is a link is neither shown nor put into the media folder.
    fs::create_symlink(elsewhere, local);
    EXPECT_EQ(thumb.lastResort().size(), galleryBrokenImage().size());
    // symlink_status looks at the entry itself. A plain exists follows links, and would miss a
    // link in the media folder whose target is absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(media)));
    EXPECT_TRUE(console.contains("is not used: Refused"));

    // A plain backup is shown, but never copied through a link that waits in the media folder.
    fs::remove(local);
    ASSERT_FALSE(image.writePng(local).isError());
    // Nothing exists at this path, so the link dangles. A write that followed it would create
    // planted.png, which is what the check below looks for.
    auto planted = home.path() / "planted.png";
    fs::create_symlink(planted, media);
    EXPECT_EQ(thumb.lastResort().size(), image.size());
    EXPECT_FALSE(fs::exists(planted)) << "nothing is written where the link points";
    EXPECT_TRUE(fs::is_symlink(media));
}

class MovieDownloaderTest : public CloudMoviePageTest {
protected:
    void settle(MovieDownloader& downloader)
    {
        // The empty block waits behind work already on the downloader's queue. Only then is the
        // loop run, so that results handed back by that work are delivered before the test looks.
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
    // There is no settle before this check: the verdict must arrive within the call itself.
    EXPECT_EQ(verdicts, std::vector<bool> { true });
    // The flag stays down on this path; a movie that was there from the start is reported through
    // the callback alone.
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
    // The query looks at the folder again only after its update interval, so the clock is moved on
    // by exactly that much before settling.
    loop.advance(CloudDocumentQuery::updateIntervalSeconds);
    settle(*downloader);
    // The list keeps the whole history: false from the first check, then a single true once the
    // file is current.
    EXPECT_EQ(verdicts, (std::vector<bool> { false, true }));
    EXPECT_FALSE(downloader->metadataQuery()->isStarted());
}

TEST_F(MovieDownloaderTest, EachPassJudgesItsItemsInTurn)
{
    using Status = CloudMetadataItem::DownloadingStatus;
    // The four items share a file name and differ in path, status and error, so the outcome of a
    // row cannot come from the name.
    CloudMetadataItem current { "1.m4v", "/a/1.m4v", Status::current, std::nullopt };
    CloudMetadataItem notDownloaded { "1.m4v", "/b/1.m4v", Status::notDownloaded, std::nullopt };
    CloudMetadataItem failed { "1.m4v", "/c/1.m4v", Status::notDownloaded,
        pf::Error { pf::ErrorCode::unavailable, "offline" } };
    CloudMetadataItem unknown { "1.m4v", "/d/1.m4v", std::nullopt, std::nullopt };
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
        // A new downloader for each row keeps one row's verdicts and state out of the next.
        auto downloader = MovieDownloader::create();
        // The shot and the callback are set by hand, in place of checkMainFileExists, so no query
        // is started and the passes see just the items of the row.
        downloader->meta = shot;
        std::vector<bool> verdicts;
        downloader->finishedClosure = [&](bool verdict) { verdicts.push_back(verdict); };
        test::ConsoleCapture console;
        if (c.gathering)
            downloader->didFinishGathering(c.items);
        else
            downloader->didUpdate(c.items);
        EXPECT_EQ(verdicts, c.verdicts);
        // "offline" is the text of the failed item's error, so finding it in the console means
        // that this error was logged.
        EXPECT_EQ(console.contains("offline"), c.logsError);
    }
}

}
}
