#include "platform/media/MovieWriter.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieDecoding.h"
#include "platform/media/MovieReader.h"
#include "platform/media/StreamCamera.h"
#include "tests/support/ChildTest.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Blue carries the caller's level, which tells one picture from the next, while green ramps with x
// so that the picture is not flat. Red and alpha stay fixed.
std::shared_ptr<gfx::PixelBuffer> colourFrame(int w, int h, std::uint8_t level)
{
    auto frame = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by bytesPerRow, not by w * 4, because a buffer may pad its rows.
            std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
            p[0] = level;
            // The ramp wraps every 256 pixels: in a 320 wide picture, x = 256 is 0 again.
            p[1] = std::uint8_t(x);
            p[2] = 200;
            p[3] = 255;
        }
    return frame;
}

// Only builds the path; whether a file exists there is up to the caller.
fs::path scratch(const char* name)
{
    const auto& folder = test::processScratch("media");
    return folder / name;
}

// The names of the boxes at the top of an MPEG-4 or QuickTime file: a movie written in fragments has "moof" ones,
// a plain movie one "moov" with its whole sample table.
std::vector<std::string> topLevelBoxes(const fs::path& path)
{
    // Reads the whole file and hops from box header to box header without entering the boxes. A
    // file that cannot be opened gives no bytes and so no names, which is why the tests look for
    // "moov" as well as for the absence of "moof".
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        // A header is a big-endian 32-bit size, which counts the header itself, then four name
        // characters. Bytes 00 00 00 18 mean 24, so the next box starts 24 bytes on. The first
        // byte is widened before its shift because a value of 128 or more would not fit a signed
        // int.
        std::uint64_t size
            = (std::uint64_t(bytes[at]) << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
        names.emplace_back(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        // Size 1 says the real size is the 64-bit number after the name, at bytes 8 to 15 of the
        // box. If the file ends before that number, the size stays 1 and the walk stops below.
        if (size == 1 && at + 16 <= bytes.size()) {
            size = 0;
            for (int i = 0; i < 8; ++i)
                size = (size << 8) | bytes[at + 8 + i];
        } else if (size == 0) {
            // Size 0 means the box runs to the end of the file, so this is the last one.
            size = bytes.size() - at;
        }
        // A size smaller than the header cannot be right, and following it would land inside the
        // same header. The name has already been recorded by then.
        if (size < 8)
            break;
        at += size;
    }
    return names;
}

bool has(const std::vector<std::string>& names, const char* name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct ReadBack {
    int frames { 0 };
    // Starts below zero so that a first picture at time 0 passes the strictly-later check.
    double lastTime { -1 };
};

// Counts the pictures up to the end of the movie or the first error. It checks with EXPECT and
// returns by hand, since the ASSERT macros can only be used in functions that return void.
ReadBack readBack(const fs::path& path)
{
    ReadBack read;
    auto reader = media::MovieReader::open(path);
    EXPECT_FALSE(reader.isError()) << reader.error().message;
    if (reader.isError())
        return read;
    while (true) {
        auto sample = reader.value()->nextVideoSample();
        EXPECT_FALSE(sample.isError());
        if (sample.isError() || !sample.value().isValid())
            break;
        // Strictly greater, so two pictures sharing one time fail here in each test that reads
        // back this way.
        EXPECT_GT(sample.value().presentationTime().inSeconds(), read.lastTime);
        read.lastTime = sample.value().presentationTime().inSeconds();
        ++read.frames;
    }
    return read;
}

// Carries the path of the take from the killing test to its child, which has no other way to learn
// it.
constexpr const char* takeVariable = "ORVANE_TEST_TAKE";
// How much of the take the child gives sound: "all", "none" (the track is there, no microphone delivers) or the
// first second only (sound that stops mid-take).
constexpr const char* soundVariable = "ORVANE_TEST_TAKE_SOUND";

// Sound is switched on even for takes that will get none, so the writer has a sound track to deal
// with while no samples arrive. The size matches the 160 by 96 pictures that recordTake makes.
media::MovieSettings takeSettings()
{
    media::MovieSettings settings;
    settings.width = 160;
    settings.height = 96;
    settings.frameRate = 30;
    settings.audio = true;
    settings.fragmented = true;
    return settings;
}

// Appends `frames` pictures at 30 a second, with a frame's sound beside each while `soundUntil` (seconds) allows.
void recordTake(media::MovieWriter& writer, int frames, double soundUntil)
{
    for (int i = 0; i < frames; ++i) {
        double at = i / 30.0;
        // The level wraps past 255 (picture 89 gives 267, stored as 11), which does no harm
        // because only the change between pictures matters. A failed ASSERT leaves this helper
        // alone; the calling test carries on after it.
        ASSERT_FALSE(
            writer.appendVideo(*colourFrame(160, 96, std::uint8_t(i * 3)), media::Time::seconds(at)).isError());
        // With 0 even the first picture gets no sound, since 0 >= 0. With 1, pictures 0 to 29 get
        // sound and picture 30, at exactly 1.0 s, is the first without.
        if (at >= soundUntil)
            continue;
        media::AudioSamples sound;
        // 1470 samples for each of 30 pictures make 44100 a second, so the sound keeps pace with
        // the pictures.
        sound.samples.assign(1470, std::int16_t(i * 50));
        ASSERT_FALSE(writer.appendAudio(sound, media::Time::seconds(at)).isError());
    }
}

}

// Run by the kill test in a child of its own: records a take of 30 pictures a second with a sound track (sound
// given as the kill test asks), says how far it got after two and a half seconds, and waits there to be killed.
TEST(MovieTakeChild, RecordsUntilKilled)
{
    // The child tests sit in the same binary as the others, so an ordinary run reaches them too
    // and would hang in the wait at the end without this skip.
    if (!test::isChildTest())
        GTEST_SKIP() << "run by the kill test only";
    // The variable must be set, as the parent does when it starts the child.
    fs::path take = std::getenv(takeVariable);
    std::string sounds = std::getenv(soundVariable) ? std::getenv(soundVariable) : "all";
    auto writer = media::MovieWriter::create(take.parent_path() / "never-finished.m4v", take, takeSettings());
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    // Turns the parent's word into a time limit: 0 for no sound, 1 for the first second, and a
    // limit no take reaches for sound throughout. 75 pictures are two and a half seconds.
    recordTake(*writer.value(), 75, sounds == "none" ? 0 : sounds == "first second" ? 1 : 1e9);
    // The last of the 75 pictures is number 74, at about 2.467 s. The report goes out only after
    // the appends have returned, so the parent can hold the file to it.
    test::reportToParent(std::to_string(74 / 30.0));
    // The writer has to stay alive here: leaving the test would destroy it, and its destructor
    // writes out the last fragment, which a real kill does not allow. The loop is needed because
    // pause returns after a handled signal.
    for (;;)
        ::pause();
}

TEST(MovieTakeTest, ATakeCutOffByAKillPlaysToItsLastSecondAndSettlesIntoAPlainMovie)
{
    // Whatever the sound does, the pictures reach the file each second: a take never waits for its sound.
    for (const char* sounds : { "all", "none", "first second" }) {
        SCOPED_TRACE(std::string("sound: ") + sounds);
        auto take = scratch("take.m4v");
        // Creating a writer on an existing take fails, so one left by an earlier pass would stop
        // the child.
        fs::remove(take);
        auto child = test::ChildTest::start(
            "MovieTakeChild.RecordsUntilKilled", { { takeVariable, take.string() }, { soundVariable, sounds } });
        ASSERT_TRUE(child.started());
        auto report = child.nextReport();
        ASSERT_TRUE(report) << "the child ended before it had recorded";
        double lastWritten = std::stod(*report);
        ASSERT_TRUE(child.kill());

        // What the kill left plays as it stands, to within a second of the last picture written.
        ASSERT_TRUE(fs::exists(take));
        auto cutOff = readBack(take);
        // With 2.467 s reported, the take must play to about 1.467 s: what was still waiting in an
        // unwritten fragment may be lost, up to one second of it.
        EXPECT_GE(cutOff.lastTime, lastWritten - 1.0)
            << "the take plays to " << cutOff.lastTime << " s of " << lastWritten;
        // 75 pictures were appended, and losing a second of them still leaves about 45.
        EXPECT_GT(cutOff.frames, 40);
        if (std::string_view(sounds) == "all") {
            auto reader = media::MovieReader::open(take);
            ASSERT_FALSE(reader.isError());
            EXPECT_TRUE(reader.value()->hasAudio());
        }

        // The next take does not replace it.
        auto size = fs::file_size(take);
        // Uses the same take path with a new target. The refusal has to come from create itself,
        // before anything is opened for writing, hence the size comparison after it.
        auto next = media::MovieWriter::create(scratch("next.m4v"), take, takeSettings());
        ASSERT_TRUE(next.isError());
        EXPECT_EQ(next.error().code, pf::ErrorCode::alreadyExists);
        EXPECT_EQ(fs::file_size(take), size);

        // Settled, it is a plain movie with the same pictures, and the take is gone.
        auto settled = scratch("settled.m4v");
        fs::remove(settled);
        auto made = media::MovieWriter::settleInterruptedMovie(take, settled);
        ASSERT_FALSE(made.isError()) << made.error().message;
        EXPECT_FALSE(fs::exists(take));
        auto plain = readBack(settled);
        // Settling must neither drop nor repeat a picture, so the count is compared exactly; times
        // get a millisecond for the rounding of a different time scale.
        EXPECT_EQ(plain.frames, cutOff.frames);
        EXPECT_NEAR(plain.lastTime, cutOff.lastTime, 1e-3);
        auto boxes = topLevelBoxes(settled);
        EXPECT_TRUE(has(boxes, "moov"));
        EXPECT_FALSE(has(boxes, "moof"));
        fs::remove(settled);
    }
}

// Run by the finish kill test in a child of its own: records three seconds with sound, says it is finishing and
// finishes, and waits to be killed, which it is at some point of the finish or after it.
TEST(MovieTakeChild, FinishesUntilKilled)
{
    if (!test::isChildTest())
        GTEST_SKIP() << "run by the kill test only";
    fs::path take = std::getenv(takeVariable);
    auto writer = media::MovieWriter::create(take.parent_path() / "finished.m4v", take, takeSettings());
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    recordTake(*writer.value(), 90, 1e9);
    // Reported before finish, not after, so that the parent's kill races with the finish. The
    // result of finish is ignored because the process may be gone before there is one.
    test::reportToParent("finishing");
    (void)writer.value()->finish();
    for (;;)
        ::pause();
}

TEST(MovieTakeTest, ATakeKilledWhileItIsFinishedBecomesAMovieWhosePicturesKeepTheirSteps)
{
    // Wherever the kill lands in the finish, what is left (the finished movie, or the take the next start settles)
    // plays its pictures a frame apart, never two at once.
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        auto take = scratch("finishing-take.m4v");
        auto target = take.parent_path() / "finished.m4v";
        // Both paths are cleared, so whatever is found after the kill was made by this attempt.
        fs::remove(take);
        fs::remove(target);
        auto child = test::ChildTest::start("MovieTakeChild.FinishesUntilKilled", { { takeVariable, take.string() } });
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.nextReport()) << "the child ended before it finished";
        ASSERT_TRUE(child.kill());
        // A take still present means the finish did not complete, so anything at the target is
        // discarded and rebuilt from the take. With the take gone, the target must already be the
        // finished movie and is judged as it stands.
        if (fs::exists(take)) {
            fs::remove(target);
            auto settled = media::MovieWriter::settleInterruptedMovie(take, target);
            ASSERT_FALSE(settled.isError()) << settled.error().message;
        }
        auto times = test::pictureTimes(target);
        // With fewer than two pictures this stays at 1 and the spacing check would pass on
        // nothing, so the count is checked as well.
        double closest = 1;
        for (std::size_t i = 1; i < times.size(); ++i)
            closest = std::min(closest, times[i] - times[i - 1]);
        EXPECT_GT(times.size(), 40u);
        // Pictures are 33.3 ms apart at 30 a second. 20 ms leaves room for rounding but catches
        // two pictures written at nearly the same time.
        EXPECT_GT(closest, 0.02) << "two pictures " << closest * 1000 << " ms apart";
        fs::remove(target);
        fs::remove(take);
    }
}

TEST(MovieTakeTest, ATakeEndedWithoutFinishIsKeptWholeAndWhatHoldsNoPictureIsRefused)
{
    auto take = scratch("dropped-take.m4v");
    fs::remove(take);
    {
        // The inner scope ends the writer's life without finish or cancel, which is the case under
        // test: the take must be complete on disk once the scope closes.
        auto writer = media::MovieWriter::create(scratch("dropped.m4v"), take, takeSettings());
        ASSERT_FALSE(writer.isError());
        for (int i = 0; i < 10; ++i)
            ASSERT_FALSE(
                writer.value()->appendVideo(*colourFrame(160, 96, 40), media::Time::seconds(i / 30.0)).isError());
    }
    EXPECT_FALSE(fs::exists(scratch("dropped.m4v")));
    EXPECT_EQ(readBack(take).frames, 10) << "a writer dropped mid-take writes out its last fragment";
    // The first case below needs the path to be vacant.
    fs::remove(take);

    struct Case {
        const char* why;
        std::string bytes;
        pf::ErrorCode code;
    };
    const Case cases[] = {
        { "no file", "", pf::ErrorCode::notFound },
        { "not a movie", "a movie from nowhere", pf::ErrorCode::malformed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (!c.bytes.empty())
            std::ofstream(take) << c.bytes;
        auto settled = media::MovieWriter::settleInterruptedMovie(take, scratch("nothing.m4v"));
        ASSERT_TRUE(settled.isError());
        EXPECT_EQ(settled.error().code, c.code);
        EXPECT_FALSE(fs::exists(scratch("nothing.m4v")));
        // A refused take may still be lying there, and the next case must start without it.
        fs::remove(take);
    }
}

TEST(MovieWriterTest, WrittenMovieReadsBackWithItsFramesAndSize)
{
    struct Case {
        const char* name;
        bool audio;
        bool fragmented;
        const char* why;
    };
    const Case cases[] = {
        { "clip.m4v", false, false, "video only, MPEG-4" },
        { "clip.mov", true, false, "with sound, QuickTime" },
        { "take.m4v", true, true, "a take written in fragments, finished as a plain movie" },
        { "take.mov", false, true, "a QuickTime take" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto target = scratch(c.name);
        // All four cases share this temporary path, so each must have cleared it before the next
        // begins, as checked after finish.
        auto temporary = scratch("temp.m4v");
        media::MovieSettings settings;
        settings.width = 320;
        settings.height = 180;
        settings.audio = c.audio;
        settings.fragmented = c.fragmented;
        auto writer = media::MovieWriter::create(target, temporary, settings);
        ASSERT_FALSE(writer.isError()) << writer.error().message;
        // Times start at 100 s, as a running clock would give them, to show that the writer counts
        // from the first picture: the last one, at 100 + 11/24, must read back as 11/24, about
        // 0.458 s.
        for (int i = 0; i < 12; ++i) {
            ASSERT_FALSE(
                writer.value()
                    ->appendVideo(*colourFrame(320, 180, std::uint8_t(i * 20)), media::Time::seconds(100 + i / 24.0))
                    .isError());
            if (c.audio) {
                media::AudioSamples sound;
                // A picture lasts 44100 / 24 = 1837.5 samples at this rate, rounded up to a whole
                // sample.
                sound.samples.assign(1838, std::int16_t(i * 100));
                ASSERT_FALSE(writer.value()->appendAudio(sound, media::Time::seconds(100 + i / 24.0)).isError());
            }
        }
        EXPECT_FALSE(fs::exists(target)) << "nothing at the target before the movie is finished";
        ASSERT_FALSE(writer.value()->finish().isError());
        EXPECT_TRUE(fs::exists(target));
        EXPECT_FALSE(fs::exists(temporary));
        auto boxes = topLevelBoxes(target);
        EXPECT_TRUE(has(boxes, "moov"));
        EXPECT_FALSE(has(boxes, "moof")) << "a plain movie, as players and editors expect";

        auto reader = media::MovieReader::open(target);
        ASSERT_FALSE(reader.isError()) << reader.error().message;
        EXPECT_EQ(reader.value()->width(), 320);
        EXPECT_EQ(reader.value()->height(), 180);
        EXPECT_EQ(reader.value()->hasAudio(), c.audio);
        int frames = 0;
        double lastTime = -1;
        while (true) {
            auto sample = reader.value()->nextVideoSample();
            ASSERT_FALSE(sample.isError());
            if (!sample.value().isValid())
                break;
            EXPECT_GT(sample.value().presentationTime().inSeconds(), lastTime);
            lastTime = sample.value().presentationTime().inSeconds();
            ++frames;
        }
        // Exactly as many as were appended, so a picture still held by the encoder when finish is
        // called has to be flushed out.
        EXPECT_EQ(frames, 12);
        EXPECT_NEAR(lastTime, 11 / 24.0, 0.01) << "times start at the first frame";
        fs::remove(target);
    }
}

TEST(MovieWriterTest, AMovieSpendsRoughlyTheBitRateItIsGiven)
{
    // Two seconds of changing, detailed pictures at the default rate: far below it means starved, blocky frames.
    auto target = scratch("rate.m4v");
    media::MovieSettings settings;
    settings.width = 640;
    settings.height = 360;
    settings.videoBitRate = 2'000'000;
    auto writer = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    // A fixed seed gives the same pictures on each run. The value carries on from picture to
    // picture, so the noise never lets the encoder simply repeat the previous one.
    std::uint32_t noise = 12345;
    for (int i = 0; i < 48; ++i) {
        auto frame = gfx::PixelBuffer::create(640, 360, gfx::PixelFormat::bgra32);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
                // Unsigned arithmetic wraps by definition, which this generator relies on. The top
                // byte is used below because the low bits of such a generator repeat after very
                // few steps.
                noise = noise * 1664525u + 1013904223u;
                p[0] = std::uint8_t(noise >> 24);
                p[1] = std::uint8_t((x + i * 7) & 0xff);
                p[2] = std::uint8_t((y * 3 + i) & 0xff);
                p[3] = 255;
            }
        ASSERT_FALSE(writer.value()->appendVideo(*frame, media::Time::seconds(i / 24.0)).isError());
    }
    ASSERT_FALSE(writer.value()->finish().isError());
    auto bytes = fs::file_size(target);
    // 48 pictures at 24 a second are 2 s, so the budget is 2,000,000 * 2 / 8 = 500,000 bytes and
    // the file must exceed a quarter of it, 125,000.
    EXPECT_GT(double(bytes), 0.25 * settings.videoBitRate * 2 / 8) << "the encoder spent its budget";
    fs::remove(target);
}

TEST(MovieWriterTest, FailuresNeverLeaveAFileAtTheTarget)
{
    auto target = scratch("kept.mp4");
    {
        std::ofstream existing(target);
        // These 16 characters are the file size that the checks below look for.
        existing << "an earlier movie";
    }
    media::MovieSettings settings;
    settings.width = 64;
    settings.height = 64;
    // Creating a writer succeeds although the target exists, and must not touch it; only a
    // successful finish may replace it.
    auto empty = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(empty.isError());
    auto finished = empty.value()->finish();
    ASSERT_TRUE(finished.isError()) << "a movie without frames is no movie";
    EXPECT_EQ(fs::file_size(target), 16u) << "the earlier file is untouched";
    // The path is copied before concat because concat changes the path it is called on. The name
    // checked is kept.mp4.partial.
    EXPECT_FALSE(fs::exists(fs::path(target).concat(".partial")));

    auto cancelled = media::MovieWriter::create(target, {}, settings);
    // One picture goes in first, so cancel has real data to throw away, unlike the empty movie
    // above.
    ASSERT_FALSE(cancelled.value()->appendVideo(*colourFrame(64, 64, 1), media::Time::seconds(0)).isError());
    cancelled.value()->cancel();
    EXPECT_EQ(fs::file_size(target), 16u);

    // Bad settings and a folder that does not exist must be reported by create, before any picture
    // is appended.
    settings.width = 0;
    EXPECT_TRUE(media::MovieWriter::create(target, {}, settings).isError());
    settings.width = 64;
    EXPECT_TRUE(media::MovieWriter::create(target, "/nonexistent-folder/temp.m4v", settings).isError());
    fs::remove(target);
}

TEST(MovieWriterTest, OddSizesRoundDownAndFramesOfOtherSizesAreScaled)
{
    auto target = scratch("odd.mp4");
    media::MovieSettings settings;
    // 4:2:0 pictures hold one colour sample for each 2 by 2 block, so both sides must be even: 101
    // by 57 becomes 100 by 56.
    settings.width = 101;
    settings.height = 57;
    auto writer = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(writer.isError());
    // The first picture must be scaled down, while the second already has the rounded size.
    ASSERT_FALSE(writer.value()->appendVideo(*colourFrame(300, 200, 9), media::Time::seconds(1)).isError());
    ASSERT_FALSE(writer.value()->appendVideo(*colourFrame(100, 56, 9), media::Time::seconds(1)).isError())
        << "a repeated time moves just after the previous one";
    ASSERT_FALSE(writer.value()->finish().isError());
    auto reader = media::MovieReader::open(target);
    ASSERT_FALSE(reader.isError());
    EXPECT_EQ(reader.value()->width(), 100);
    EXPECT_EQ(reader.value()->height(), 56);
    fs::remove(target);
}

TEST(MovieWriterTest, PicturesInTheMoviesOwnPlanesGoInAsTheyAreAndOthersAreConverted)
{
    auto target = scratch("planes.mp4");
    media::MovieSettings settings;
    settings.width = 64;
    settings.height = 48;
    auto writer = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(writer.isError());
    // One video-range grey in 4:2:0 planes: at the movie's size (taken as it is), at another (scaled), and as BGRA.
    auto planes = [](int w, int h, std::uint8_t luma) {
        // Plane 0 is brightness; planes 1 and 2 are colour, where 128 means none. Rows are filled
        // one at a time to the plane's own width, since colour planes are half as wide and rows
        // may be padded.
        auto frame = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::yuv420Planar);
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < frame->planeHeight(p); ++y)
                std::memset(frame->planeData(p) + std::ptrdiff_t(y) * frame->bytesPerRow(p), p == 0 ? luma : 128,
                    std::size_t(frame->planeWidth(p)));
        return frame;
    };
    struct Case {
        const char* what;
        std::shared_ptr<gfx::PixelBuffer> frame;
        // Video-range brightness runs from 16 to 235 and is stretched to 0 to 255: 180 gives 164 *
        // 255 / 219 = 190 in whole numbers, and 60 gives 51.
        int grey; // As BGRA.
    };
    auto bgra = gfx::PixelBuffer::create(64, 48, gfx::PixelFormat::bgra32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            std::memcpy(bgra->planeData(0) + y * bgra->bytesPerRow(0) + x * 4, "\x50\x50\x50\xff", 4);
    const Case cases[] = {
        { "planes of the movie's size", planes(64, 48, 180), (180 - 16) * 255 / 219 },
        { "planes of another size", planes(128, 96, 60), (60 - 16) * 255 / 219 },
        { "BGRA", bgra, 0x50 },
    };
    int index = 0;
    for (const auto& c : cases) {
        // The count is taken first rather than assumed to be 1, because the BGRA picture is also
        // held by the local variable. The temporary pointer passed to appendVideo is gone by the
        // time the counts are compared.
        const long holders = c.frame.use_count();
        ASSERT_FALSE(writer.value()
                         ->appendVideo(std::shared_ptr<const gfx::PixelBuffer>(c.frame), media::Time::seconds(index++))
                         .isError())
            << c.what;
        EXPECT_EQ(c.frame.use_count(), holders)
            << c.what << ": the writer holds it no longer than the encoder needs it";
    }
    // A refused picture must not spoil the movie: finish still succeeds afterwards, and the
    // pictures read back are the accepted ones, in order.
    EXPECT_EQ(
        writer.value()
            ->appendVideo(*gfx::PixelBuffer::create(64, 48, gfx::PixelFormat::oneComponent8), media::Time::seconds(9))
            .error()
            .code,
        pf::ErrorCode::unsupported);
    ASSERT_FALSE(writer.value()->finish().isError());
    auto reader = media::MovieReader::open(target);
    ASSERT_FALSE(reader.isError());
    for (const auto& c : cases) {
        auto sample = reader.value()->nextVideoSample();
        ASSERT_TRUE(!sample.isError() && sample.value().isValid()) << c.what;
        const auto& frame = *sample.value().imageBuffer();
        // The middle pixel of 64 by 48, four bytes each, well away from edges that scaling could
        // affect.
        const std::uint8_t* middle = frame.planeData(0) + 24 * frame.bytesPerRow(0) + 32 * 4;
        // Blue, green and red must all match, since a grey with a colour cast would mean the
        // colour planes went wrong. The margin of 6 covers lossy compression.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(middle[k], c.grey, 6) << c.what;
    }
    fs::remove(target);
}

// A 96 by 64 movie of `frames` pictures at 10 a second written at `target`…
void writeSmallMovie(const fs::path& target, int frames, std::function<test::Bgr(int, int, int)> picture)
{
    test::TestMovie movie;
    movie.width = 96;
    movie.height = 64;
    movie.frames = frames;
    movie.framesPerSecond = 10;
    movie.picture = std::move(picture);
    test::writeTestMovie(target, movie);
}

// …and opened as the camera.
pf::Result<std::shared_ptr<media::StreamCamera>> standIn(
    const fs::path& target, int frames, std::function<test::Bgr(int, int, int)> picture)
{
    writeSmallMovie(target, frames, std::move(picture));
    return media::StreamCamera::openFile(target);
}

TEST(StreamCameraTest, AMovieStandsInAsTheCameraAndLoops)
{
    auto target = scratch("standin.mp4");
    auto camera = standIn(target, 3, [](int, int x, int) { return test::Bgr { 50, std::uint8_t(x), 200 }; });
    ASSERT_FALSE(camera.isError()) << camera.error().message;
    EXPECT_EQ(camera.value()->activeFormat().videoDimensions, (media::Dimensions { 96, 64 }));
    // Seven pictures from a movie of three go through its end twice: 0, 1, 2, 0, 1, 2, 0.
    for (int i = 0; i < 7; ++i) {
        auto frame = camera.value()->nextVideoFrame(i);
        ASSERT_TRUE(frame) << i;
        EXPECT_EQ(frame->width(), 96);
    }
    // Left alone, pictures come as decoded, for the frame chain to read; exposure acts on them, converted.
    auto level = [](const gfx::PixelBuffer& frame) {
        // Red at the middle of the 96 by 64 picture, brought from the 0 to 1 scale back to 0 to
        // 255. The test movie paints red 200 everywhere, so any picture of the loop will do.
        return int(std::lround(frame.toImage().value().pixelColor(48, 32).red() * 255));
    };
    auto asDecoded = camera.value()->nextVideoFrame(8);
    EXPECT_EQ(asDecoded->format(), gfx::PixelFormat::yuv420Planar);
    int normal = level(*asDecoded);
    EXPECT_NEAR(normal, 200, 12);
    // The exposure is changed between lock and unlock, and the next picture asked for must already
    // show it.
    ASSERT_TRUE(camera.value()->lockForConfiguration());
    camera.value()->setExposureModeCustom(1.0 / 500, 100);
    camera.value()->unlockForConfiguration();
    auto exposed = camera.value()->nextVideoFrame(9);
    EXPECT_EQ(exposed->format(), gfx::PixelFormat::bgra32);
    // A drop of more than 40 levels is far beyond what compression alone could cause.
    EXPECT_LT(level(*exposed), normal - 40);
    EXPECT_TRUE(media::StreamCamera::openFile(scratch("missing.mp4")).isError());
    fs::remove(target);
}

TEST(StreamCameraTest, AMovieStandingInGivesEveryFrameInTurnInEachLoop)
{
    // Its frames are decoded side by side, each given out later than it is read: still every one, the last before
    // the loop too, and in order.
    auto target = scratch("frames.mp4");
    auto camera = standIn(target, 4, [](int frame, int, int) {
        // Blue is 30, 90, 150 or 210 by picture number. Steps of 60 against a margin of 12 mean a
        // skipped, repeated or swapped picture cannot pass for its neighbour.
        return test::Bgr { std::uint8_t(30 + frame * 60), 128, 128 };
    });
    ASSERT_FALSE(camera.isError()) << camera.error().message;
    for (int i = 0; i < 10; ++i) {
        auto frame = camera.value()->nextVideoFrame(i);
        ASSERT_TRUE(frame) << i;
        const int blue = int(std::lround(frame->toImage().value().pixelColor(48, 32).blue() * 255));
        // Picture 3 expects 210, picture 4 is the first again with 30, and picture 9 expects 90.
        EXPECT_NEAR(blue, 30 + (i % 4) * 60, 12) << "picture " << i;
    }
    fs::remove(target);
}

TEST(StreamCameraTest, AMovieDecodedOnTwoThreadsGivesTheFramesOfOneThreadAndAgainAfterARewind)
{
    // As a movie larger than 1080p standing in as the camera is decoded: every frame, the last too, the same bytes.
    auto target = scratch("threads.mp4");
    writeSmallMovie(target, 5, [](int frame, int x, int) {
        return test::Bgr { std::uint8_t(30 + frame * 40), std::uint8_t(x), 90 };
    });
    // Opens a decoder of its own for each thread count and reads the movie twice with a rewind
    // between, keeping the bytes of the first plane of each frame.
    auto frames = [&](int threads) {
        std::vector<std::vector<std::uint8_t>> read;
        auto decoder = media::VideoDecoder::openFile(target, threads);
        EXPECT_FALSE(decoder.isError());
        if (decoder.isError())
            return read;
        for (int pass = 0; pass < 2; ++pass) {
            double seconds = 0;
            while (true) {
                auto frame = decoder.value()->nextFrame(seconds);
                EXPECT_FALSE(frame.isError());
                // A result without a frame marks the end of the movie and is not an error.
                if (frame.isError() || !frame.value())
                    break;
                const auto& f = *frame.value();
                read.emplace_back(f.planeData(0), f.planeData(0) + std::size_t(f.bytesPerRow(0)) * f.height());
            }
            EXPECT_FALSE(decoder.value()->rewind().isError());
        }
        return read;
    };
    auto one = frames(1), two = frames(2);
    // Five pictures in each of two passes. Fewer would mean that frames still in the decoder at
    // the end were lost, or that the rewind did not start over.
    EXPECT_EQ(one.size(), 10u);
    EXPECT_TRUE(one == two) << "the same frames in the same order";
    // Looping, as a movie standing in as the camera does, the end goes on into the start with no rewind between:
    // the same frames again, on either count of threads.
    for (int threads : { 1, 2 }) {
        auto decoder = media::VideoDecoder::openFile(target, threads);
        ASSERT_FALSE(decoder.isError());
        decoder.value()->setLooping(true);
        std::vector<std::vector<std::uint8_t>> looped;
        // Ten frames are two rounds of the movie, so the result can be compared directly with the
        // two rewound passes.
        for (std::size_t i = 0; i < one.size(); ++i) {
            double seconds = 0;
            auto frame = decoder.value()->nextFrame(seconds);
            ASSERT_FALSE(frame.isError());
            // A looping decoder has no end, so a missing frame here is a failure, unlike in the
            // reading above.
            ASSERT_TRUE(frame.value()) << "frame " << i << " on " << threads << " threads";
            const auto& f = *frame.value();
            looped.emplace_back(f.planeData(0), f.planeData(0) + std::size_t(f.bytesPerRow(0)) * f.height());
        }
        EXPECT_TRUE(looped == one) << "the loop's frames in order on " << threads << " threads";
    }
    fs::remove(target);
}

TEST(MovieWriterTest, AGapBetweenFramesStaysAGapAndTheMovieEndsOneFrameAfterItsLastPicture)
{
    auto target = scratch("gap.m4v");
    media::MovieSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.frameRate = 30;
    auto writer = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    // Pictures 5 to 19 are left out, so picture 4 is followed by one 16 steps later.
    const int frames[] = { 0, 1, 2, 3, 4, 20, 21, 22, 23 };
    for (int index : frames)
        ASSERT_FALSE(
            writer.value()
                ->appendVideo(*colourFrame(64, 64, std::uint8_t(index * 10)), media::Time::seconds(index / 30.0))
                .isError());
    ASSERT_FALSE(writer.value()->finish().isError());
    auto reader = media::MovieReader::open(target);
    ASSERT_FALSE(reader.isError()) << reader.error().message;
    // The last picture starts at 23/30 s and lasts one step of 1/30, which makes 0.8 s. Taking its
    // length from an average or from the longest step would overshoot.
    EXPECT_NEAR(reader.value()->duration(), 24 / 30.0, 0.01) << "the gap is not added to a frame's length";
    fs::remove(target);
}

TEST(MovieWriterTest, SoundThatStallsAndResumesStaysWithThePicturesAndItsGapIsSilent)
{
    // A second of tone, a second in which the microphone delivers nothing, a second of tone again; then a buffer
    // that comes a little early, overlapping the one before.
    auto target = scratch("stalled.m4v");
    media::MovieSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.frameRate = 30;
    settings.audio = true;
    auto writer = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    auto tone = [](int frames) {
        media::AudioSamples sound;
        sound.samples.resize(std::size_t(frames));
        // A square wave of 40 samples: every sample is 12000 or -12000, so its mean absolute value
        // is 12000 wherever it is measured.
        for (int i = 0; i < frames; ++i)
            sound.samples[std::size_t(i)] = std::int16_t(i % 40 < 20 ? 12000 : -12000);
        return sound;
    };
    for (int i = 0; i < 90; ++i) {
        double at = i / 30.0;
        ASSERT_FALSE(writer.value()->appendVideo(*colourFrame(64, 64, 90), media::Time::seconds(at)).isError());
        // Pictures 30 to 59 get no sound, yet pictures keep coming, so the writer can only tell
        // the stall from the time of the next buffer.
        if (at < 1 || at >= 2) {
            ASSERT_FALSE(writer.value()->appendAudio(tone(1470), media::Time::seconds(at)).isError());
        }
    }
    // 4410 samples are 0.1 s, placed at 2.5 to 2.6 s, where sound has already been given up to 3.0
    // s.
    ASSERT_FALSE(writer.value()->appendAudio(tone(4410), media::Time::seconds(3.0 - 0.5)).isError());
    ASSERT_FALSE(writer.value()->finish().isError());

    auto sound = media::MovieReader::readSound(target, 44100, 1);
    ASSERT_FALSE(sound.isError()) << sound.error().message;
    // Mean absolute value over a stretch in seconds. It stops at the end of the sound and gives 0
    // for an empty stretch, so the silence check only counts together with the loud stretch
    // expected after it.
    auto loudness = [&](double from, double to) {
        double sum = 0;
        int count = 0;
        for (auto i = std::size_t(from * 44100); i < std::size_t(to * 44100) && i < sound.value().samples.size(); ++i) {
            sum += std::abs(double(sound.value().samples[i]));
            ++count;
        }
        return count ? sum / count : 0;
    };
    // The stretches keep at least 0.1 s away from where tone and silence meet, as lossy sound
    // coding smears such edges.
    EXPECT_GT(loudness(0.2, 0.9), 5000) << "the first second's tone";
    EXPECT_LT(loudness(1.1, 1.9), 100) << "the stall is silence";
    EXPECT_GT(loudness(2.1, 2.9), 5000) << "the tone resumes where it was heard, not where the first one ended";
    EXPECT_NEAR(double(sound.value().samples.size()) / 44100, 3.0, 0.1)
        << "the early buffer overlaps, it does not lengthen the sound";
    fs::remove(target);
}

TEST(MovieTakeTest, ATakeTheDiskCannotHoldStopsWithAnErrorAndKeepsWhatWasWritten)
{
    // A file may grow only so far (as on a disk that fills up): the take's writes fail there.
    auto take = scratch("full-take.m4v");
    auto target = scratch("full.m4v");
    fs::remove(take);
    fs::remove(target);
    auto writer = media::MovieWriter::create(target, take, takeSettings());
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Passing the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that the writer can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered. The hard one stays as it was, since without it the old limit
    // could not be put back by an ordinary process.
    small.rlim_cur = 200000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    pf::Result<void> appended;
    int written = 0;
    // The count also goes up for the append that fails, so written is one more than the pictures
    // accepted. The bound of 600, or 20 s, ends the loop if the limit is never met.
    for (int i = 0; i < 600 && !appended.isError(); ++i, ++written) {
        auto noise = colourFrame(160, 96, std::uint8_t(i * 37));
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 160; ++x)
                noise->planeData(0)[y * noise->bytesPerRow(0) + x * 4 + 1]
                    = std::uint8_t((x * 7919 + y * 104729 + i * 31) >> 3);
        appended = writer.value()->appendVideo(*noise, media::Time::seconds(i / 30.0));
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The limit is lifted before the handler returns; the other way round, a write past the limit
    // in between could end the process. Both are done before the checks, and finish needs the room
    // to write the movie.
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_TRUE(appended.isError()) << "the writes beyond what the disk holds fail";
    EXPECT_EQ(appended.error().code, pf::ErrorCode::io) << appended.error().message;

    // Finished, the movie holds what reached the disk, and the take is gone.
    auto finished = writer.value()->finish();
    ASSERT_FALSE(finished.isError()) << finished.error().message;
    EXPECT_FALSE(fs::exists(take));
    auto kept = readBack(target);
    EXPECT_GT(kept.frames, 10);
    EXPECT_LT(kept.frames, written);
    fs::remove(target);
}

TEST(MovieTakeTest, ATakeCutOffInTheMiddleOfAFragmentSettlesToItsWholeFragmentsAndSaysNothingOnTheTerminal)
{
    // A take of three seconds, complete; then cut as a kill leaves it at various points of its last fragments and
    // of the index after them.
    auto whole = scratch("whole-take.m4v");
    fs::remove(whole);
    {
        // Destroying the writer at the end of this scope completes the take without turning it
        // into a finished movie.
        auto writer = media::MovieWriter::create(scratch("never.m4v"), whole, takeSettings());
        ASSERT_FALSE(writer.isError());
        recordTake(*writer.value(), 90, 1e9);
    }
    auto size = fs::file_size(whole);
    for (double at : { 0.999, 0.99, 0.97, 0.93 }) {
        SCOPED_TRACE("cut at " + std::to_string(at) + " of the take");
        auto take = scratch("cut-take.m4v");
        fs::copy_file(whole, take, fs::copy_options::overwrite_existing);
        // For a take of 1,000,000 bytes, 0.93 leaves 930,000. Each pass cuts a fresh copy, so the
        // damage does not add up.
        fs::resize_file(take, std::uintmax_t(double(size) * at));
        // What FFmpeg says of the damage is the trace's, not the terminal's.
        test::ConsoleCapture trace;
        // Text already buffered belongs to the real terminal, so it is pushed out before the
        // descriptor is redirected.
        std::fflush(stderr);
        // Descriptor 2 itself is swapped, which also catches what libraries print directly. From
        // here to the restore no ASSERT may return early, or stderr would stay pointed at the
        // file; the result of settling is therefore checked later.
        int terminal = ::dup(2);
        auto said = scratch("stderr.txt");
        int capture = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(capture, 2);
        // Opening or reading the damaged take may fail, and either outcome is accepted. Only what
        // gets printed meanwhile matters here.
        if (auto damaged = media::MovieReader::open(take); !damaged.isError())
            while (true) {
                auto sample = damaged.value()->nextVideoSample();
                if (sample.isError() || !sample.value().isValid())
                    break;
            }
        auto settled = scratch("cut.m4v");
        fs::remove(settled);
        auto made = media::MovieWriter::settleInterruptedMovie(take, settled);
        // Flushed before the terminal is put back, so that late text ends up in the file where the
        // check can see it.
        std::fflush(stderr);
        ::dup2(terminal, 2);
        ::close(terminal);
        ::close(capture);
        std::ifstream saidFile(said);
        std::string terminalText((std::istreambuf_iterator<char>(saidFile)), {});
        EXPECT_EQ(terminalText, "") << "nothing on the terminal";
        ASSERT_FALSE(made.isError()) << made.error().message;
        auto kept = readBack(settled); // Every picture reads, each after the one before.
        // 90 pictures were recorded and at most 7 in 100 of the bytes were cut, so well over a
        // second must survive.
        EXPECT_GT(kept.frames, 30);
        fs::remove(settled);
    }
    fs::remove(whole);
}
