#include "tests/journeys/EndingJourney.h"
#include "tests/journeys/JourneyFixture.h"

#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/FilterManagerDelegate.h"
#include "app/capture/Recorder.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/program/ProgramMain.h"
#include "app/shell/CameraSetup.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/Model.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ChildTest.h"
#include "tests/support/Wait.h"
#include "tests/support/media/TestMovie.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace test {
namespace {

class CaptureJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }

    orv::SwipeableCameraButton& shutter() const
    {
        return *viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    }
    std::vector<std::shared_ptr<orv::PhotoMetadata>> shots() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? gallery->allImages() : std::vector<std::shared_ptr<orv::PhotoMetadata>> {};
    }
    bool saved(std::size_t count)
    {
        return waitFor([&] { return shots().size() >= count && !viewfinder()->overlayView()->savingMedia(); });
    }
    /// A swipe across the shutter turns it to movies; a tap starts one.
    void startMovie()
    {
        if (!shutter().recordVideo()) {
            auto frame = shutter().convertRectTo(shutter().bounds(), nullptr);
            drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
            advance(0.5);
        }
        ASSERT_TRUE(shutter().recordVideo()) << "the shutter is in movie mode";
        tap(shutter());
        ASSERT_TRUE(viewfinder()->overlayView()->isRecordingVideo());
    }
    /// What the entry does once a run is asked to end, before the program goes: the movie being recorded is saved.
    /// Its shot, in the gallery with no take left, and the movie's length; none (with a failure) otherwise.
    std::optional<std::pair<std::shared_ptr<orv::PhotoMetadata>, double>> savedBeforeTheEnd()
    {
        program().prepareToEnd();
        EXPECT_TRUE(waitFor([&] { return !program().isSavingBeforeEnd(); }));
        auto takes = pf::listDirectory(shell::takesFolder());
        EXPECT_TRUE(takes.isError() || takes.value().empty()) << "no take is left for the next start";
        for (const auto& shot : shots()) {
            if (!shot->recordMovies())
                continue;
            auto reader = media::MovieReader::open(shot->moviePath());
            EXPECT_FALSE(reader.isError()) << reader.error().message;
            if (reader.isError())
                return std::nullopt;
            return std::make_pair(shot, reader.value()->duration());
        }
        ADD_FAILURE() << "the movie is not in the gallery";
        return std::nullopt;
    }
};

TEST_F(CaptureJourney, AStillAndAShortMovieFromTheViewfinderLandInTheGallery)
{
    ASSERT_LT(shell::Model::sharedInstance()->scale(), 1) << "the default lens is wider than the device shows";

    tap(shutter());
    ASSERT_TRUE(saved(1)) << "the still is saved";
    advance(0.5);
    auto still = shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    auto picture = gfx::Image::readFile(still->fullPath());
    ASSERT_FALSE(picture.isError()) << still->fullPath();
    const auto& pixels = picture.value();
    double width = pixels.pixelWidth(), height = pixels.pixelHeight();
    EXPECT_NEAR(width / height, shell::Model::sharedInstance()->currentCameraPackage()->sensorAspectRatio(), 0.02);
    // The shrunk picture sits in the middle; the field around it carries the back arrows. Only the field is looked
    // at: most of the way from the edge to the picture, none of the picture.
    double field = (1 - shell::Model::sharedInstance()->scale()) / 2 * 0.8;
    ASSERT_GT(field, 0.02) << "a field wide enough to look at";
    EXPECT_TRUE(drawsSomething(pixels, { 0, 0, width * field, height }, 1)) << "back arrows at the left edge";

    // The first still says where it went; a tap puts the note away.
    ASSERT_TRUE(findViewByText("Saving to Gallery"));
    ASSERT_TRUE(tapText("Saving to Gallery"));
    advance(1);
    EXPECT_FALSE(findViewByText("Saving to Gallery"));
    // A swipe across the shutter turns it to movies; two taps record a short movie.
    startMovie();
    ASSERT_TRUE(recorded(30));
    tap(shutter());
    ASSERT_TRUE(saved(2)) << "the movie is saved";
    advance(0.5);

    auto all = shots();
    auto movie = std::find_if(all.begin(), all.end(), [](const auto& shot) { return shot->recordMovies(); });
    ASSERT_NE(movie, all.end());
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists((*movie)->moviePath()); })) << (*movie)->moviePath();
    auto reader = media::MovieReader::open((*movie)->moviePath());
    ASSERT_FALSE(reader.isError()) << (*movie)->moviePath();
    auto& file = *reader.value();
    EXPECT_GT(file.duration(), 0.3);
    EXPECT_LT(file.duration(), 30);
    EXPECT_GT(file.width(), 0);
    EXPECT_NEAR(double(file.width()) / file.height(), 16.0 / 9, 0.4);
    int count = 0;
    std::optional<media::SampleBuffer> first;
    while (true) {
        auto sample = file.nextVideoSample();
        ASSERT_FALSE(sample.isError());
        if (!sample.value().isValid())
            break;
        if (!first)
            first = sample.value();
        ++count;
    }
    EXPECT_GE(count, 30) << "the movie holds the frames recorded";
    ASSERT_TRUE(first);
    auto opening = first->imageBuffer()->toImage();
    ASSERT_FALSE(opening.isError());
    EXPECT_TRUE(drawsSomething(opening.value(), { 0, 0, file.width() * field, double(file.height()) }, 1))
        << "the movie keeps the back arrows without frame lines";

    // The title card is offered after the movie; the user keeps the movie as it is.
    ASSERT_TRUE(tapText("Save"));
    advance(1);
    // The gallery button opens the gallery with both shots.
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    advance(1.5);
    EXPECT_NE(topScreen(), viewfinder()) << "the gallery is shown";
    EXPECT_TRUE(findViewByText("Projects")) << "the gallery's bottom bar";
    EXPECT_TRUE(findViewContainingText("18mm")) << "the newest shot's lens";
    screenshot("capture-gallery");
}

TEST_F(CaptureJourney, QuittingWhileRecordingPutsTheMovieInTheGalleryAndTheAlbumInThatRun)
{
    // The program is quit (Ctrl+Q) with the shutter still running: the movie is finished, in the gallery and the
    // album, before the program ends, and the next start has no cut-off recording to tell of.
    quit();
    ::setenv("XDG_PICTURES_DIR", (home() / "Pictures").c_str(), 1);
    shell::GlobalSettingsiCloud::whereToSaveMediaOption().set(shell::WhereToSaveMedia::save_Both_Galleries);
    launch();
    ASSERT_TRUE(waitForLivePicture());
    startMovie();
    ASSERT_TRUE(recorded(24));
    key("Q", false, true);
    ASSERT_TRUE(quitAsked());
    auto movie = savedBeforeTheEnd();
    ASSERT_TRUE(movie);
    EXPECT_GT(movie->second, 0.3);
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(shell::fullPathForItem(movie->first->thumbName())); }))
        << "with its thumbnail";
    auto all = shots();
    std::error_code error;
    int inAlbum = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home() / "Pictures", error))
        inAlbum += entry.path().extension() == ".m4v";
    EXPECT_EQ(inAlbum, 1) << "and its copy in the album";

    quit();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    advance(1);
    EXPECT_FALSE(findViewByText("MOVIE KEPT")) << "nothing was cut off";
    EXPECT_EQ(shots().size(), all.size());
    ::unsetenv("XDG_PICTURES_DIR");
}

TEST_F(CaptureJourney, AMovieRecordedWithoutAMicrophoneSaysSoOnceAndHasNoSoundTrack)
{
    quit();
    removeMicrophone();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    for (int take = 0; take < 2; ++take) {
        SCOPED_TRACE(take == 0 ? "the first movie" : "the second movie");
        startMovie();
        advance(0.5);
        if (take == 0)
            EXPECT_TRUE(findViewContainingText("No microphone")) << "the user hears there is no sound";
        else
            EXPECT_FALSE(findViewContainingText("No microphone")) << "said once";
        if (take == 0)
            screenshot("movie-without-microphone");
        ASSERT_TRUE(recorded(20));
        std::size_t before = shots().size();
        tap(shutter());
        ASSERT_TRUE(saved(before)) << "the movie is saved";
        ASSERT_TRUE(tapText("Save")); // The title card offered after the movie.
        advance(4); // The note's few seconds.
    }
    for (const auto& shot : shots()) {
        auto reader = media::MovieReader::open(shot->moviePath());
        ASSERT_FALSE(reader.isError()) << reader.error().message;
        EXPECT_FALSE(reader.value()->hasAudio());
        EXPECT_GT(reader.value()->duration(), 0.3);
    }
}

TEST_F(CaptureJourney, ARecordingTheDiskCannotHoldStopsSaysSoAndKeepsWhatWasWritten)
{
    startMovie();
    ASSERT_TRUE(recorded(24));
    auto filters = viewfinder()->captureManager()->filterManager();
    auto takes = pf::listDirectory(shell::takesFolder());
    ASSERT_FALSE(takes.isError());
    ASSERT_EQ(takes.value().size(), 1u);
    auto take = shell::takesFolder() / takes.value().front();
    std::size_t before = shots().size();
    {
        // The disk fills up a little way on: no file grows past that.
        rlimit unlimited {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = unlimited;
        full.rlim_cur = rlim_t(std::filesystem::file_size(take) + 400000);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
        bool told = waitFor([&] { return findViewByText("MOVIE STOPPED") != nullptr; });
        bool saved = waitFor([&] { return !filters->isSavingMovie(); });
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        std::signal(SIGXFSZ, handler);
        ASSERT_TRUE(told) << "the user hears the movie could not be written";
        ASSERT_TRUE(saved);
    }
    screenshot("movie-stopped-disk-full");
    EXPECT_FALSE(shutter().recording()) << "the shutter and its time code have stopped";
    EXPECT_FALSE(viewfinder()->overlayView()->isRecordingVideo());
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    EXPECT_FALSE(findViewByText("Save")) << "a movie that failed is offered no title card";
    auto all = shots();
    ASSERT_EQ(all.size(), before);
    auto movie = std::find_if(all.begin(), all.end(), [](const auto& shot) { return shot->recordMovies(); });
    ASSERT_NE(movie, all.end()) << "what was written is in the gallery";
    EXPECT_GE(test::pictureTimes((*movie)->moviePath()).size(), 12u);
    EXPECT_FALSE(std::filesystem::exists(take)) << "nothing is left for the next start to call cut off";
}

// Where the kill journeys' children keep what their camera delivered to the movie, in a file mapped into memory: it
// is on the file as soon as it is stored, so a kill at any moment leaves it as it stood. Seconds on the steady clock.
struct DeliveredPictures {
    double first { -1 };
    double last { -1 };
    std::int64_t count { 0 };
    /// As the last picture passed: how far the encoder had got in the movie (seconds from its first picture), and
    /// how many pictures the movie had dropped for an encoder that fell behind.
    double encoded { 0 };
    std::int64_t dropped { 0 };
};

// Each camera picture the movie is handed while it records, stored as it passes (on the frame path, the picture
// already given to the recorder).
class DeliveryLog final : public orv::FilterManagerDelegate {
public:
    explicit DeliveryLog(const std::filesystem::path& path)
    {
        int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file < 0 || ::ftruncate(file, sizeof(DeliveredPictures)) != 0) {
            ADD_FAILURE() << "cannot make " << path;
        } else {
            void* mapped = ::mmap(nullptr, sizeof(DeliveredPictures), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
            if (mapped != MAP_FAILED)
                m_log = new (mapped) DeliveredPictures;
        }
        if (file >= 0)
            ::close(file);
    }
    ~DeliveryLog() override
    {
        if (m_log)
            ::munmap(m_log, sizeof(DeliveredPictures));
    }
    void filterManager(orv::FilterManager& filters, const std::shared_ptr<const gfx::PixelBuffer>&,
        const std::shared_ptr<const gfx::PixelBuffer>&) override
    {
        auto recorder = filters.recorder();
        if (!m_log || !recorder || !recorder->isRecording())
            return;
        double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (m_log->count == 0)
            m_log->first = now;
        m_log->last = now;
        m_log->encoded = recorder->keptSeconds();
        m_log->dropped = recorder->droppedFrameCount();
        ++m_log->count;
    }

    /// What a child's log holds, read once the child is gone; none when it holds nothing.
    static std::optional<DeliveredPictures> read(const std::filesystem::path& path)
    {
        DeliveredPictures delivered;
        int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return std::nullopt;
        auto got = ::read(file, &delivered, sizeof delivered);
        ::close(file);
        if (got != ssize_t(sizeof delivered) || delivered.count == 0)
            return std::nullopt;
        return delivered;
    }

private:
    DeliveredPictures* m_log { nullptr };
};

// Run by the kill journeys in a child of its own: the program, on a machine without a microphone, records until the
// movie holds ORVANE_TEST_KEPT_SECONDS of pictures (0: its first picture), says where its home and take are, and
// records on until it is killed; what the camera delivered to the movie is logged beside its home.
class CaptureJourneyChild : public CaptureJourney {
protected:
    void SetUp() override
    {
        if (!isChildTest())
            GTEST_SKIP() << "run by the kill journeys only";
        removeMicrophone();
        CaptureJourney::SetUp();
    }
};

TEST_F(CaptureJourneyChild, RecordsWithoutAMicrophoneUntilKilled)
{
    double seconds = std::atof(std::getenv("ORVANE_TEST_KEPT_SECONDS"));
    auto log = std::make_shared<DeliveryLog>(home().parent_path() / "delivered");
    auto filters = viewfinder()->captureManager()->filterManager();
    filters->setDelegate(log);
    startMovie();
    // A busy machine encodes slowly: the wait is the fixture's safety net, not a measure.
    ASSERT_TRUE(recorded(1, seconds));
    auto takes = pf::listDirectory(shell::takesFolder());
    ASSERT_FALSE(takes.isError());
    ASSERT_EQ(takes.value().size(), 1u);
    reportToParent(home().string());
    reportToParent((shell::takesFolder() / takes.value().front()).string());
    // The camera goes on delivering to the movie on its own threads until the kill.
    for (;;)
        ::pause();
}

// What a kill mid-take left, and what the next start made of it.
struct KilledTake {
    /// How long the camera had delivered pictures to the movie when the kill came, how far the encoder had got, and
    /// the pictures dropped for an encoder that fell behind.
    double delivered { -1 };
    double encoded { 0 };
    std::int64_t dropped { 0 };
    /// How long the take left plays; none when it holds no picture.
    std::optional<double> played;
    /// How long the movie the next start put in the gallery plays; none when it put none there.
    std::optional<double> kept;
    bool toldKept { false };
    bool toldNotKept { false };
};

// Copies a home a killed child left into `into`, as the next start finds it (the kill's lock left out: the journey's
// own launch takes its home).
void copyLeftHome(const std::filesystem::path& left, const std::filesystem::path& into)
{
    namespace fs = std::filesystem;
    for (auto entry = fs::recursive_directory_iterator(left); entry != fs::recursive_directory_iterator(); ++entry) {
        auto to = into / fs::relative(entry->path(), left);
        if (entry->is_directory())
            fs::create_directories(to);
        else if (entry->is_regular_file() && entry->path().filename() != ".orvane-instance.lock")
            fs::copy_file(entry->path(), to, fs::copy_options::overwrite_existing);
    }
}

// The next start on what a kill left of a take: the child's home as the kill left it, copied into this journey's.
class TakeKillJourney : public CaptureJourney {
protected:
    void SetUp() override { }

    KilledTake startAfterAKill(const char* keptSeconds)
    {
        KilledTake seen;
        auto child = ChildTest::start("CaptureJourneyChild.RecordsWithoutAMicrophoneUntilKilled",
            { { "ORVANE_TEST_KEPT_SECONDS", keptSeconds } });
        EXPECT_TRUE(child.started());
        auto left = child.nextReport();
        auto take = child.nextReport();
        EXPECT_TRUE(left && take) << "the child ended before it had recorded";
        EXPECT_TRUE(child.kill());
        if (!left || !take)
            return seen;
        EXPECT_EQ(std::filesystem::path(*left).parent_path(), child.temporaryFolder())
            << "the child's home lies in its temporary folder, which goes with it";
        auto delivered = DeliveryLog::read(child.temporaryFolder() / "delivered");
        EXPECT_TRUE(delivered) << "the camera delivered pictures to the movie";
        if (!delivered)
            return seen;
        seen.delivered = delivered->last - delivered->first;
        seen.encoded = delivered->encoded;
        seen.dropped = delivered->dropped;
        if (auto reader = media::MovieReader::open(*take); !reader.isError()) {
            EXPECT_FALSE(reader.value()->hasAudio()) << "no sound track waits for a microphone there is not";
            reader.value().reset();
            if (auto times = test::pictureTimes(*take); !times.empty())
                seen.played = times.back() - times.front();
        }
        copyLeftHome(*left, home());
        auto folder = child.temporaryFolder();
        {
            ChildTest done = std::move(child);
        }
        EXPECT_FALSE(std::filesystem::exists(folder)) << "nothing the killed child made is left: " << folder;

        grantAccess();
        launch();
        EXPECT_TRUE(waitForLivePicture());
        advance(1);
        for (const auto& shot : shots()) {
            if (!shot->recordMovies() || !pf::fileExists(shot->moviePath()))
                continue;
            auto times = test::pictureTimes(shot->moviePath());
            if (!times.empty())
                seen.kept = times.back() - times.front();
        }
        seen.toldKept = findViewContainingText("Its movie is kept in the gallery") != nullptr;
        seen.toldNotKept = findViewContainingText("there was nothing of it to keep") != nullptr;
        std::printf("killed take: delivered %.3f s, encoded %.3f s (%lld pictures dropped), the take played %.3f s, "
                    "the gallery's movie %.3f s, lost %.3f s\n",
            seen.delivered, seen.encoded, static_cast<long long>(seen.dropped), seen.played.value_or(0),
            seen.kept.value_or(0), seen.delivered - seen.kept.value_or(0));
        screenshot(std::string("take-killed-at-") + keptSeconds);
        return seen;
    }

    /// A take killed at `keptSeconds` keeps all but its last fragment of what was encoded, or the next start says
    /// that nothing of it could be kept (when less than a fragment was). What the camera delivered and the encoder had
    /// not yet taken is not the kill's to keep: while the encoder keeps up (an idle machine) that is a picture or two,
    /// and all but a second of what the camera delivered is kept; on a busy machine it is as many as wait for the
    /// encoder when the kill comes, which the scheduling decides, never more than the recorder's queue holds unless
    /// the movie dropped pictures (and the user is told so).
    void keepsAllButASecond(const char* keptSeconds)
    {
        auto seen = startAfterAKill(keptSeconds);
        ASSERT_GE(seen.delivered, 0);
        EXPECT_EQ(seen.kept.has_value(), seen.played.has_value()) << "the movie kept is the take the kill left";
        // The fragment being filled, and the pictures encoded between the last one logged and the kill.
        constexpr double lastFragment = 0.5;
        // The pictures that wait for the encoder at most: a second's, two to spare and the one being encoded, at the
        // camera's thirty a second.
        constexpr double queued = orv::Recorder::queuedSeconds + 3.0 / 30;
        // Without a picture dropped, what was lost of what the camera delivered waited for the encoder or was in the
        // fragment being filled.
        double kept = seen.kept.value_or(0);
        if (seen.dropped == 0) {
            EXPECT_GE(kept, seen.delivered - queued - lastFragment)
                << "the movie plays " << kept << " s of the " << seen.delivered << " s the camera delivered ("
                << seen.encoded << " s encoded), and none was dropped";
        }
        if (seen.kept) {
            EXPECT_GE(*seen.kept, seen.encoded - lastFragment)
                << "the movie plays " << *seen.kept << " s of the " << seen.encoded << " s encoded";
            EXPECT_GE(*seen.kept + 0.05, *seen.played) << "the start keeps all the take holds";
            EXPECT_TRUE(seen.toldKept) << "the start says the movie was kept";
            EXPECT_FALSE(seen.toldNotKept);
        } else {
            EXPECT_LE(seen.encoded, lastFragment) << "a take " << seen.encoded << " s of which were encoded left none";
            EXPECT_TRUE(seen.toldNotKept) << "the start says why there is no movie";
        }
        EXPECT_TRUE(takesLeftEmpty()) << "the start settled the take";
    }
    static bool takesLeftEmpty()
    {
        auto takes = pf::listDirectory(shell::takesFolder());
        return takes.isError() || takes.value().empty();
    }
};

// Killed once the movie holds its first picture, then half a second, 1.2 s, 2.1 s and 5 s of pictures.
class TakeKilledAt : public TakeKillJourney, public ::testing::WithParamInterface<const char*> { };

TEST_P(TakeKilledAt, KeepsAllButASecondOfWhatTheCameraDeliveredOrTheNextStartSaysWhyNot)
{
    keepsAllButASecond(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    TakeKillJourney, TakeKilledAt, ::testing::Values("0", "0.5", "1.2", "2.1", "5"), [](const auto& info) {
        std::string name = std::string("After") + info.param + "s";
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Run by the still kill journeys in a child of its own: a still taken with the shutter, the program let go on until
// the moment the journey kills it at (ORVANE_TEST_KILL_AT): "pressed", as soon as the press has been taken, or
// "written", once the still's picture is on disk, before the gallery's strip has it. Says where its home is and
// whether the still's save had begun (its row made), then waits to be killed.
class StillKillJourneyChild : public CaptureJourney {
protected:
    void SetUp() override
    {
        if (!isChildTest())
            GTEST_SKIP() << "run by the still kill journeys only";
        CaptureJourney::SetUp();
    }
};

TEST_F(StillKillJourneyChild, TakesAStillUntilKilled)
{
    std::string killAt = std::getenv("ORVANE_TEST_KILL_AT");
    auto pending = shell::localFolderPath() / ".pending";
    auto marked = [&] {
        auto marks = pf::listDirectory(pending);
        return !marks.isError() && !marks.value().empty();
    };
    ASSERT_FALSE(marked());
    ASSERT_TRUE(shots().empty());
    auto frame = shutter().convertRectTo(shutter().bounds(), nullptr);
    if (killAt == "pressed") {
        // Frame by frame, so the kill comes at the first frame the press was taken in.
        host().tap({ frame.midX(), frame.midY() });
        ASSERT_TRUE(waitFor(marked));
    } else {
        tap(shutter());
        ASSERT_TRUE(waitFor([&] {
            auto all = shots();
            return !all.empty() && pf::fileExists(shell::fullPathForItem(all.front()->imageName()));
        }));
    }
    reportToParent(home().string());
    reportToParent(shots().empty() ? "not begun" : "begun");
    for (;;)
        ::pause();
}

// The next start on what a kill left of a still: the child's home as the kill left it, copied into this journey's.
class StillKillJourney : public CaptureJourney {
protected:
    void SetUp() override { }

    /// Whether the still is in the gallery and whether the start says one was lost, after a kill at `killAt`.
    struct NextStart {
        std::string saveWhenKilled;
        std::size_t shots { 0 };
        bool picturesWhole { false };
        bool toldLost { false };
    };
    NextStart startAfterAKill(const char* killAt)
    {
        NextStart seen;
        auto child
            = ChildTest::start("StillKillJourneyChild.TakesAStillUntilKilled", { { "ORVANE_TEST_KILL_AT", killAt } });
        EXPECT_TRUE(child.started());
        auto left = child.nextReport();
        auto begun = child.nextReport();
        EXPECT_TRUE(left && begun) << "the child ended before it took its still";
        EXPECT_TRUE(child.kill());
        if (!left || !begun)
            return seen;
        seen.saveWhenKilled = *begun;
        copyLeftHome(*left, home());
        grantAccess();
        launch();
        EXPECT_TRUE(waitForLivePicture());
        advance(1);
        auto all = shots();
        seen.shots = all.size();
        seen.picturesWhole = !all.empty() && pf::fileExists(shell::fullPathForItem(all.front()->imageName()))
            && pf::fileExists(shell::fullPathForItem(all.front()->thumbName()));
        seen.toldLost = findViewByText("A still taken just before Orvane ended was not saved") != nullptr;
        screenshot(std::string("still-killed-") + killAt);
        return seen;
    }
};

TEST_F(StillKillJourney, AStillKilledAsItIsTakenIsSaidToBeLostAtTheNextStart)
{
    auto seen = startAfterAKill("pressed");
    if (seen.saveWhenKilled == "begun") {
        // The press and its save came in one frame: the still is kept whole, or said to be lost; never neither.
        EXPECT_NE(seen.shots == 1 && seen.picturesWhole, seen.toldLost);
        return;
    }
    EXPECT_EQ(seen.shots, 0u);
    EXPECT_TRUE(seen.toldLost) << "the start says the still was lost";
    ASSERT_TRUE(tapText("OK"));
    advance(0.5);
    EXPECT_FALSE(findViewByText("A still taken just before Orvane ended was not saved")) << "said once";
}

TEST_F(StillKillJourney, AStillKilledOnceItsPictureIsOnDiskIsInTheGalleryAtTheNextStart)
{
    auto seen = startAfterAKill("written");
    EXPECT_EQ(seen.shots, 1u) << "the still is in the gallery";
    EXPECT_TRUE(seen.picturesWhole) << "with its picture and thumbnail";
    EXPECT_FALSE(seen.toldLost);
}

// Run by the hang-up journey in a child of its own: the program records a movie, says so, and runs its main loop
// as the entry does until a signal ends it; then it ends as the entry does, and the movie is in the gallery. The
// child's checks fail its exit status.
class EndingJourneyChild : public EndsOnTerminationSignals, public CaptureJourney {
protected:
    void SetUp() override
    {
        if (!isChildTest())
            GTEST_SKIP() << "run by the hang-up journey only";
        CaptureJourney::SetUp();
    }
};

TEST_F(EndingJourneyChild, RecordsUntilASignalEndsTheRun)
{
    startMovie();
    ASSERT_TRUE(recorded(24));
    reportToParent(home().string());
    pf::RunLoop::main().run();
    auto movie = savedBeforeTheEnd();
    ASSERT_TRUE(movie);
    EXPECT_GT(movie->second, 0.5);
    reportToParent("kept " + std::to_string(movie->second));
    quit();
}

TEST(EndingJourney, HangingUpEndsTheProgramWithStatusZeroAndTheMovieKept)
{
    for (int signal : { SIGHUP, SIGTERM, SIGQUIT }) {
        SCOPED_TRACE(strsignal(signal));
        auto child = ChildTest::start("EndingJourneyChild.RecordsUntilASignalEndsTheRun");
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.nextReport()) << "the child ended before it recorded";
        ASSERT_TRUE(child.signal(signal));
        auto kept = child.nextReport();
        int status = child.wait();
        EXPECT_TRUE(kept) << "the signal ended the program before its movie was saved";
        EXPECT_EQ(status, 0) << "the run ends as one asked to end";
    }
}
}
}
