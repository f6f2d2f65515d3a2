/*
 * Builds small synthetic movies, runs the trim, join and tagged-copy functions on them, and judges
 * each result by reading the target file back. Sources come from writeMovie, whose blue level
 * encodes the frame number, so readBack can tell both how many frames survived and which source
 * frame a cut began with. Tags are checked from outside with ffprobe. Source and target names
 * differ from test to test because the tests name their files under the same scratch label.
 */
#include "platform/media/MovieEditing.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/media/MovieWriter.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

fs::path scratch(const char* name)
{
    const auto& folder = test::processScratch("editing");
    return folder / name;
}

/// A movie of `frames` frames at 24 a second whose blue level counts the frame.
void writeMovie(const fs::path& path, int frames, bool audio, int width = 160, int height = 90)
{
    test::TestMovie movie;
    movie.width = width;
    movie.height = height;
    movie.frames = frames;
    // Frame 12 gets blue 36 and frame 60 gets 180. The cast keeps eight bits, so frame 86 would
    // wrap to 2 and look like the start of the movie; keep sources shorter than that where the
    // level matters.
    movie.picture = [](int i, int, int) { return test::Bgr { std::uint8_t(i * 3), 40, 40 }; };
    if (audio)
        movie.sound = [](int) { return std::int16_t(1000); };
    test::writeTestMovie(path, movie);
}

// The defaults describe a movie that could not be opened: no frames, and a blue level of -1 that
// no picture can have.
struct ReadBack {
    int frames { 0 };
    double firstBlue { -1 };
    double duration { 0 };
    bool audio { false };
    int width { 0 };
};

// Decodes the video to its end. A read error stops the count just as the end does, so a damaged
// movie shows up as too few frames.
ReadBack readBack(const fs::path& path)
{
    ReadBack r;
    auto reader = media::MovieReader::open(path);
    if (reader.isError())
        return r;
    r.duration = reader.value()->duration();
    r.audio = reader.value()->hasAudio();
    r.width = reader.value()->width();
    while (true) {
        auto sample = reader.value()->nextVideoSample();
        if (sample.isError() || !sample.value().isValid())
            break;
        if (r.frames == 0) {
            const auto& image = *sample.value().imageBuffer();
            // Takes the blue byte at row 45, column 80, the centre of a 160 by 90 picture with
            // four bytes to a pixel. The row offset uses bytesPerRow because rows may be padded.
            // Pictures must be at least 81 wide and 46 high.
            r.firstBlue = image.planeData(0)[image.bytesPerRow(0) * 45 + 80 * 4];
        }
        ++r.frames;
    }
    return r;
}

}

TEST(MovieEditingTest, TrimKeepsTheRangeByCopyOnKeyFramesAndByEncodingElsewhere)
{
    auto source = scratch("source.m4v");
    writeMovie(source, 72, true);
    struct Case {
        double start;
        double length;
        // Left empty where either way of cutting is acceptable.
        std::optional<media::TrimKind> kind;
        int frames;
        // The source frame the cut must begin with: a start of 0.5 s at 24 frames a second is
        // frame 12.
        int firstFrame;
        const char* why;
    };
    const Case cases[] = {
        { 0.0, 1.0, media::TrimKind::streamCopy, 24, 0, "the first frame is a key frame, so the samples are copied" },
        { 0.5, 1.0, media::TrimKind::reencoded, 24, 12, "a cut between key frames is encoded again" },
        { 2.5, 5.0, std::nullopt, 12, 60, "a range past the end keeps what there is" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto target = scratch("trimmed.mov");
        auto trimmed = media::trimMovie(source, target, c.start, c.length);
        ASSERT_FALSE(trimmed.isError()) << trimmed.error().message;
        if (c.kind) {
            EXPECT_EQ(trimmed.value(), *c.kind);
        }
        auto r = readBack(target);
        EXPECT_EQ(r.frames, c.frames);
        // The last case asks for 5 s from 2.5 s, but only frames 60 to 71 remain, so 12 frames and
        // 0.5 s are expected.
        EXPECT_NEAR(r.duration, c.frames / 24.0, 0.06);
        // Encoding is lossy, so the level may drift. A tolerance of 8 still catches a cut that
        // starts three frames off, which would differ by 9.
        EXPECT_NEAR(r.firstBlue, c.firstFrame * 3, 8) << "the first frame is the one at the start of the range";
        EXPECT_TRUE(r.audio);
        EXPECT_FALSE(fs::exists(scratch("trimmed.partial.mov")));
        // Each case must make its own target; a leftover would let a trim that wrote nothing pass
        // on the earlier result.
        fs::remove(target);
    }
}

TEST(MovieEditingTest, FailedTrimLeavesTheTargetAsItWas)
{
    auto source = scratch("short.m4v");
    writeMovie(source, 24, false);
    auto target = scratch("kept.m4v");
    {
        // The inner scope closes the stream, so the text is on disk before any trim runs. It is 16
        // characters long, the size expected after the three failures.
        std::ofstream existing(target);
        existing << "the user's movie";
    }
    EXPECT_TRUE(media::trimMovie(source, target, 5, 1).isError()) << "a range after the end holds no frame";
    EXPECT_TRUE(media::trimMovie(source, target, 0, 0).isError());
    EXPECT_TRUE(media::trimMovie(scratch("missing.m4v"), target, 0, 1).isError());
    EXPECT_EQ(fs::file_size(target), 16u);
    EXPECT_FALSE(fs::exists(scratch("kept.partial.m4v")));

    // Trimming a movie onto itself replaces it only once the cut is complete.
    ASSERT_FALSE(media::trimMovie(source, source, 0.5, 0.5).isError());
    // The source lasts one second, so the half from 0.5 s on holds 12 of its 24 frames.
    EXPECT_EQ(readBack(source).frames, 12);
}

TEST(MovieEditingTest, JoinedMovieLastsTheSumAndTakesSoundWhereAnySourceHasIt)
{
    auto clip = scratch("clip.mov");
    auto movie = scratch("movie.m4v");
    // The two sources differ in size and only the second has sound, so the join must bring both to
    // one picture size and still carry a sound track: 12 + 48 frames make 60, or 2.5 s.
    writeMovie(clip, 12, false, 320, 180);
    writeMovie(movie, 48, true);
    auto target = scratch("joined.m4v");
    ASSERT_FALSE(media::joinMovies({ clip, movie }, target, 320, 180).isError());
    auto r = readBack(target);
    EXPECT_EQ(r.frames, 60);
    EXPECT_NEAR(r.duration, 60 / 24.0, 0.1);
    EXPECT_TRUE(r.audio);
    EXPECT_EQ(r.width, 320);
    // The first source is good and the second is missing, so the failure cannot be put down to an
    // empty or wholly bad list.
    EXPECT_TRUE(media::joinMovies({ clip, scratch("none.m4v") }, target, 320, 180).isError());
    EXPECT_EQ(readBack(target).frames, 60) << "a failed join keeps the earlier movie";
}

namespace {

/// What ffprobe reads of the container's tags: "key=value" lines of the format's tags.
std::string probedTags(const fs::path& movie)
{
    std::string command
        = "ffprobe -v error -show_entries format_tags -of default=noprint_wrappers=1 '" + movie.string() + "'";
    std::string text;
    // Only standard output is captured. If ffprobe cannot be run the text stays empty, and the tag
    // expectations fail.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    return text;
}

TEST(MovieTags, ACopiedMovieCarriesItsCreationDateAndPlaceInEitherContainer)
{
    for (const char* extension : { ".mov", ".m4v" }) {
        SCOPED_TRACE(extension);
        auto source = scratch((std::string("tags-source") + extension).c_str());
        auto target = scratch((std::string("tags-target") + extension).c_str());
        writeMovie(source, 12, true);
        media::MovieTags tags;
        // This is 2023-11-14 22:13:20 UTC and a quarter second; the fraction is there to show that
        // it does not reach the header.
        tags.creationDate = pf::Date { 1700000000.25 };
        tags.location = "+40.4168-003.7038/";
        auto copied = media::copyMovieWithTags(source, target, tags);
        ASSERT_FALSE(copied.isError()) << copied.error().message;
        auto probed = probedTags(target);
        EXPECT_NE(probed.find("creation_time=2023-11-14T22:13:20"), std::string::npos)
            << "the movie header keeps whole seconds: " << probed;
        EXPECT_NE(probed.find("location=+40.4168-003.7038/"), std::string::npos) << probed;
        auto back = readBack(target);
        EXPECT_EQ(back.frames, 12) << "every picture is copied";
        EXPECT_TRUE(back.audio);
        EXPECT_TRUE(fs::exists(source)) << "the source stays";
    }
}

}
