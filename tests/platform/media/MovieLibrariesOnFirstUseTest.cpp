// FFmpeg's libraries are loaded by the first movie read or written or the first camera device opened, never before:
// the program's start-up maps none of them.
#include "platform/media/MovieReader.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/StreamCamera.h"

#include "tests/support/LoadedLibraries.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* library;
    /// The first use, which must load the library; true when it went as the use should.
    std::function<bool(const fs::path& home)> firstUse;
    const char* why;
};

// The exit status tells which step failed (0: every step held).
void loadedOnlyByFirstUse(const Case& c)
{
    test::TempHome home;
    for (const char* library : { ORV_BINARY_DIR "/platform/media/libplatform_media_ffmpeg.so", "libavformat",
             "libavcodec", "libavutil", "libavdevice" })
        if (test::libraryLoaded(library))
            std::exit(2);
    if (!c.firstUse(home.path()))
        std::exit(3);
    std::exit(test::libraryLoaded(c.library) ? 0 : 4);
}

TEST(MovieLibrariesOnFirstUseTest, EachIsLoadedByTheFirstMovieOrCameraThatNeedsIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case cases[] = {
        { "libavformat",
            [](const fs::path& home) {
                // A file that is no movie is refused by FFmpeg itself, which it took to read it.
                auto path = home / "not a movie.mp4";
                std::ofstream(path) << "no movie here";
                auto reader = media::MovieReader::open(path);
                return reader.isError() && reader.error().code == pf::ErrorCode::malformed;
            },
            "a movie read" },
        { "libavcodec",
            [](const fs::path& home) {
                media::MovieSettings settings;
                settings.width = 64;
                settings.height = 36;
                auto writer = media::MovieWriter::create(home / "written.mp4", {}, settings);
                return !writer.isError();
            },
            "a movie written" },
        { "libavdevice",
            [](const fs::path& home) {
                auto camera = media::StreamCamera::openV4l2((home / "video9").string());
                return camera.isError();
            },
            "a camera device opened" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EXIT(loadedOnlyByFirstUse(c), ::testing::ExitedWithCode(0), "");
    }
}

}
