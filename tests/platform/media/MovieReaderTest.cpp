// A movie is read from the file opened once: never through a link, a pipe or a device, and never from what is put at
// its path afterwards.
#include "platform/media/MovieReader.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Each movie has sound, so the same file serves the picture and the sound checks. Size and frame
// rate stay at TestMovie's defaults.
void writeMovie(const fs::path& path, int frames)
{
    test::TestMovie movie;
    movie.frames = frames;
    movie.sound = [](int) { return std::int16_t(800); };
    test::writeTestMovie(path, movie);
}

// Counts from wherever the reader stands and leaves it at the end, so counting again needs a
// rewind first. An error ends the count as the end of the movie does.
int framesOf(media::MovieReader& reader)
{
    int frames = 0;
    while (true) {
        auto sample = reader.nextVideoSample();
        if (sample.isError() || !sample.value().isValid())
            return frames;
        ++frames;
    }
}

// Both ways in, opening a reader and reading the sound by path, must refuse the same things with
// the same code.
TEST(MovieReaderTest, WhatIsNoPlainFileIsRefusedUnreadWithoutWaiting)
{
    const auto& folder = test::processScratch("reader-refused");
    auto movie = folder / "movie.m4v";
    writeMovie(movie, 12);
    auto link = folder / "link.m4v";
    fs::create_symlink(movie, link);
    auto pipe = folder / "pipe.m4v";
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a reader that waited would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto directory = folder / "folder.m4v";
    fs::create_directories(directory);
    struct Case {
        const char* what;
        fs::path path;
        pf::ErrorCode code;
    };
    for (const auto& one : { Case { "a link to a movie", link, pf::ErrorCode::invalidArgument },
             Case { "a pipe nobody writes", pipe, pf::ErrorCode::invalidArgument },
             Case { "a folder", directory, pf::ErrorCode::invalidArgument },
             Case { "nothing", folder / "missing.m4v", pf::ErrorCode::notFound } }) {
        SCOPED_TRACE(one.what);
        auto reader = media::MovieReader::open(one.path);
        ASSERT_TRUE(reader.isError());
        EXPECT_EQ(reader.error().code, one.code) << reader.error().message;
        auto sound = media::MovieReader::readSound(one.path, 44100, 1);
        ASSERT_TRUE(sound.isError());
        EXPECT_EQ(sound.error().code, one.code) << sound.error().message;
    }
    // The link's own target opens when named directly, which shows that the link was refused for
    // being a link and not for its contents.
    auto plain = media::MovieReader::open(movie);
    ASSERT_FALSE(plain.isError()) << plain.error().message;
    EXPECT_EQ(framesOf(*plain.value()), 12) << "a plain movie reads as ever";
}

// A raw movie of two pictures the width given and two rows high at the rate given ("25:1"), in the plainest
// container there is.
void writeRawMovie(const fs::path& path, int width, const std::string& rate = "25:1")
{
    std::ofstream out(path, std::ios::binary);
    // The header gives width, height and rate. Each picture then holds two rows of brightness and
    // two colour planes of half the width and one row: for width 64 that is 128 + 64 = 192 bytes.
    // The width must be even for these sizes to match the header.
    out << "YUV4MPEG2 W" << width << " H2 F" << rate << " Ip A1:1 C420jpeg\n";
    for (int frame = 0; frame < 2; ++frame)
        out << "FRAME\n" << std::string(std::size_t(width) * 2 + std::size_t(width / 2) * 2, char(128));
}

TEST(MovieReaderTest, AMovieOfPicturesLargerThanAnyWrittenIsRefusedBeforeAFrameIsMade)
{
    const auto& folder = test::processScratch("reader-large");
    struct Case {
        int width;
        bool opens;
    };
    // 8192 is the widest picture here that opens, and 8194 is the next even width, so the cases
    // sit on either side of the limit.
    for (const auto& [width, opens] : { Case { 64, true }, Case { 8192, true }, Case { 8194, false } }) {
        auto movie = folder / ("raw-" + std::to_string(width) + ".y4m");
        writeRawMovie(movie, width);
        auto reader = media::MovieReader::open(movie);
        if (opens) {
            ASSERT_FALSE(reader.isError()) << width << ": " << reader.error().message;
            EXPECT_EQ(reader.value()->width(), width);
            continue;
        }
        ASSERT_TRUE(reader.isError()) << width << " opened";
        EXPECT_EQ(reader.error().code, pf::ErrorCode::malformed);
        // Other damage is reported as malformed too; the size in the message shows that the
        // refusal was about the size.
        EXPECT_NE(reader.error().message.find("8194 × 2 are too large"), std::string::npos) << reader.error().message;
    }
}

TEST(MovieReaderTest, ARateNoMovieIsMadeAtIsTakenAsThirty)
{
    const auto& folder = test::processScratch("reader-rate");
    struct Case {
        const char* rate;
        double read;
    };
    // "1:5" is one frame in five seconds, slow but kept as 0.2. A million frames a second, and one
    // frame in a million seconds, are both replaced by 30.
    for (const auto& [rate, read] :
        { Case { "25:1", 25 }, Case { "1:5", 0.2 }, Case { "1000000:1", 30 }, Case { "1:1000000", 30 } }) {
        // Each case overwrites the same file; opening it for writing empties it first.
        auto movie = folder / "raw.y4m";
        writeRawMovie(movie, 64, rate);
        auto reader = media::MovieReader::open(movie);
        ASSERT_FALSE(reader.isError()) << rate << ": " << reader.error().message;
        EXPECT_DOUBLE_EQ(reader.value()->frameRate(), read) << rate;
    }
}

TEST(MovieReaderTest, PicturesAndSoundComeFromTheFileOpenedWhateverIsPutAtItsPathLater)
{
    const auto& folder = test::processScratch("reader-swapped");
    auto movie = folder / "shot.m4v";
    auto other = folder / "elsewhere.m4v";
    writeMovie(movie, 12);
    writeMovie(other, 48);
    auto reader = media::MovieReader::open(movie);
    ASSERT_FALSE(reader.isError()) << reader.error().message;
    // Taken before the file is swapped but called only at the end, so it must hold on to the
    // opened movie and not to its path.
    auto sound = reader.value()->soundReading(44100, 1);

    // Once opened, the movie's place is given a link to another movie, then that movie itself.
    fs::remove(movie);
    // Opening the path anew would now meet a link, and after the copy below a movie of 48 frames.
    // A count of 12 both times rules out either.
    fs::create_symlink(other, movie);
    EXPECT_EQ(framesOf(*reader.value()), 12);
    fs::remove(movie);
    fs::copy_file(other, movie);
    // The first count left the reader at its end.
    ASSERT_FALSE(reader.value()->rewind().isError());
    EXPECT_EQ(framesOf(*reader.value()), 12) << "read again from the start, still the file opened";
    auto track = sound();
    ASSERT_FALSE(track.isError()) << track.error().message;
    // One channel was asked for, so samples divided by the rate are seconds. Twelve frames last
    // about 0.5 s, while the other movie would give about 2 s.
    double seconds = double(track.value().samples.size()) / 44100;
    EXPECT_NEAR(seconds, 0.5, 0.1) << "the sound of the twelve frames opened, not of the forty-eight put there";
}

}
