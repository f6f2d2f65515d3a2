// Recordings cut off by a kill: the take a killed recorder leaves is a movie in the gallery at the next start.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/FileOperations.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/media/MovieWriter.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/ChildTest.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test {
namespace {

namespace fs = std::filesystem;

// The level goes into the first byte of each pixel, so pictures made with different levels differ.
// Size and format are fixed here and have to agree with takeSettings().
std::shared_ptr<gfx::PixelBuffer> frame(std::uint8_t level)
{
    auto buffer = gfx::PixelBuffer::create(160, 96, gfx::PixelFormat::bgra32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 160; ++x) {
            // Rows are stepped by the buffer's own bytesPerRow, since a row may be padded beyond
            // 160 * 4 bytes.
            std::uint8_t* p = buffer->planeData(0) + y * buffer->bytesPerRow(0) + x * 4;
            p[0] = level;
            // The largest sum is 159 + 95 = 254, so the gradient fits a byte without wrapping.
            p[1] = std::uint8_t(x + y);
            p[2] = 90;
            p[3] = 255;
        }
    return buffer;
}

// Shared by the killed child and the orphaned take. A fragmented movie is written in
// self-contained pieces, so the pieces already on disk can be played although the recording was
// never finished.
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

// Appends `count` pictures (and their sound) at 30 a second; gives the time of the last.
double record(media::MovieWriter& writer, int count)
{
    for (int i = 0; i < count; ++i) {
        double at = i / 30.0;
        // With the 75 pictures of the longest recording here the level ends at 74 * 3 = 222, still
        // within a byte.
        EXPECT_FALSE(writer.appendVideo(*frame(std::uint8_t(i * 3)), media::Time::seconds(at)).isError());
        media::AudioSamples sound;
        sound.samples.assign(1470, std::int16_t(i * 40));
        EXPECT_FALSE(writer.appendAudio(sound, media::Time::seconds(at)).isError());
    }
    // Times start at zero, so the last picture is one step short of the count: 75 pictures end at
    // 74 / 30, about 2.467 seconds. The count has to be at least one.
    return (count - 1) / 30.0;
}

// Reads the movie through and keeps the time of the last picture that could be read. A read error
// ends the loop just as the end of the movie does, so a damaged tail still gives the time before
// it. A movie that doesn't open or holds no picture gives -1, which fails the tests' comparisons.
double lastPictureTime(const fs::path& movie)
{
    auto reader = media::MovieReader::open(movie);
    if (reader.isError())
        return -1;
    double last = -1;
    while (true) {
        auto sample = reader.value()->nextVideoSample();
        if (sample.isError() || !sample.value().isValid())
            return last;
        last = sample.value().presentationTime().inSeconds();
    }
}

// Serves as the gallery's thumbnail extractor in these tests. The time asked for is ignored and
// the first picture is given, so even a very short take can have a thumbnail; a movie without a
// readable picture gives none.
std::optional<gfx::Image> firstPicture(const fs::path& movie, double)
{
    auto reader = media::MovieReader::open(movie);
    if (reader.isError())
        return std::nullopt;
    auto sample = reader.value()->nextVideoSample();
    if (sample.isError() || !sample.value().isValid())
        return std::nullopt;
    auto image = sample.value().imageBuffer()->toImage();
    return image.isError() ? std::nullopt : std::optional<gfx::Image>(image.value());
}

class InterruptedTakeTest : public GalleryFixture {
protected:
    InterruptedTakeTest()
    {
        // The hook has to be set before reopen(), so that the handler made there gets the real
        // settling function and the extractor above.
        moreServices = [](orv::GalleryHandlerServices& services) {
            services.settleInterruptedMovie = media::MovieWriter::settleInterruptedMovie;
            services.extractThumbNail = firstPicture;
        };
        reopen();
    }

    // Queued work is drained while handler and manager still exist; then the handler goes before
    // the manager it was created on.
    void close()
    {
        drain();
        handler.reset();
        manager.reset();
    }

    // A folder that can't be listed counts as empty, so a missing takes folder also means that no
    // take is left.
    std::vector<std::string> takesLeft() const
    {
        auto names = pf::listDirectory(shell::takesFolder());
        return names.isError() ? std::vector<std::string> {} : names.value();
    }
};

}

// Run by the kill test in a child of its own, on the parent's home: starts a recording as the capture does (the
// shot's row first, then the take), records two and a half seconds, says how far it got and waits to be killed.
TEST(GalleryTakeChild, RecordsUntilKilled)
{
    // The test ends in an endless wait, so an ordinary run has to leave before reaching it.
    if (!isChildTest())
        GTEST_SKIP() << "run by the kill test only";
    ManualRunLoop loop;
    pf::ScopedEnvironment environment("en_GB", "UTC", galleryNow + 3600);
    auto env = orv::UserStoreEnvironment::standard();
    env.isCloudEnabled = [] { return false; };
    auto manager = orv::GalleryCoreDataManager::create(env);
    orv::GalleryHandlerServices services;
    services.pictureQueue = pf::DispatchQueue::createSerial("gallery pictures");
    auto handler = orv::GalleryHandler::create(manager, services);
    handler->firstLoad();
    // The stem returned for the new row also names the movie, which is how the row and the take
    // can be matched after the kill.
    auto movie = shell::getCurrentFolderPath() / (handler->createNewVideoMetaData() + ".m4v");
    auto writer = media::MovieWriter::create(movie, shell::takeUrlFor(movie), takeSettings());
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    double last = record(*writer.value(), 75);
    // Sent only once all 75 pictures are appended, so the parent can't kill too early. The parent
    // splits the report at its first space: file name, then seconds, as in "2.466667".
    reportToParent(movie.filename().string() + " " + std::to_string(last));
    // pause() returns after a handled signal, hence the loop. The writer stays alive and
    // unfinished until the kill, so no destructor completes the take.
    for (;;)
        ::pause();
}

TEST_F(InterruptedTakeTest, ARecordingCutOffByAKillIsAMovieInTheGalleryAtTheNextStartToldOnce)
{
    // The parent lets go of its gallery first, because the child opens the same home and adds a
    // row to the store there.
    close();
    auto child = ChildTest::start("GalleryTakeChild.RecordsUntilKilled", { { "ORVANE_HOME", home.path().string() } });
    ASSERT_TRUE(child.started());
    auto report = child.nextReport();
    ASSERT_TRUE(report) << "the child ended before it had recorded";
    std::string name = report->substr(0, report->find(' '));
    double lastWritten = std::stod(report->substr(report->find(' ') + 1));
    ASSERT_TRUE(child.kill());
    // Before the restart the takes folder holds exactly the child's file, under the movie's final
    // name. Without this check the later assertion that the folder is empty would prove little.
    ASSERT_EQ(takesLeft(), std::vector<std::string> { name });

    open();
    drain();
    auto shots = handler->allImages();
    ASSERT_EQ(shots.size(), 1u);
    auto& shot = shots.front();
    EXPECT_EQ(shot->movieName(), name);
    EXPECT_TRUE(shot->recordMovies());
    // The last picture was written at about 2.467 seconds, so the movie has to reach about 1.467;
    // the piece still being gathered at the kill may be lost.
    EXPECT_GE(lastPictureTime(shot->moviePath()), lastWritten - 1.0)
        << "the movie plays to within a second of the kill";
    EXPECT_TRUE(pf::fileExists(shell::fullPathForItem(shot->plistName())));
    EXPECT_TRUE(pf::fileExists(shell::fullPathForItem(shot->thumbName())));
    EXPECT_TRUE(takesLeft().empty());
    auto notice = handler->takeStartNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("kept in the gallery"), std::string::npos) << *notice;
    EXPECT_FALSE(handler->takeStartNotice()) << "told once";

    // A second start finds no take to settle, so it must neither add another row for the same
    // movie nor repeat the notice.
    reopen();
    EXPECT_EQ(handler->allImages().size(), 1u);
    EXPECT_FALSE(handler->takeStartNotice()) << "nothing more to tell at the start after";
}

TEST_F(InterruptedTakeTest, ATakeWithoutItsRowGetsOneAndATakeWithoutAPictureGoesWithItsRow)
{
    // A take whose row never reached the store: dropped mid-take, it is completed where it stands.
    auto orphan = shell::takeUrlFor(shell::getCurrentFolderPath() / "1699990000.25.m4v");
    {
        // The end path becomes "1699990000.25.never", while the pictures go to the .m4v take. The
        // writer is destroyed at the end of the block without a finishing call.
        auto writer = media::MovieWriter::create(fs::path(orphan).replace_extension(".never"), orphan, takeSettings());
        ASSERT_FALSE(writer.isError());
        record(*writer.value(), 20);
    }
    // A recording cut off before its first picture: its row and an empty take.
    auto stem = handler->createNewVideoMetaData();
    // Opening the stream creates the file, and the temporary closes it at the end of the
    // statement, so an empty take is in place before the reopen.
    std::ofstream(shell::takeUrlFor(shell::getCurrentFolderPath() / (stem + ".m4v"))) << "";
    ASSERT_EQ(handler->allImages().size(), 1u);

    reopen();
    auto shots = handler->allImages();
    ASSERT_EQ(shots.size(), 1u) << "the empty take's row is gone, the orphan has one";
    EXPECT_TRUE(shots.front()->recordMovies());
    // The count is one before and after the reopen, so the length tells which shot remains: the
    // orphan's 20 pictures end at 19 / 30, about 0.633 seconds.
    EXPECT_NEAR(lastPictureTime(shots.front()->moviePath()), 19 / 30.0, 1e-3);
    ASSERT_TRUE(shots.front()->folder());
    EXPECT_TRUE(takesLeft().empty());
    EXPECT_TRUE(handler->takeStartNotice());
    auto lost = handler->takeLostNotices();
    ASSERT_EQ(lost.size(), 1u) << "the recording that left nothing is said";
    EXPECT_EQ(lost.front().title, "MOVIE NOT KEPT");
    EXPECT_NE(lost.front().text.find("nothing of it to keep"), std::string::npos) << lost.front().text;
    EXPECT_TRUE(handler->takeLostNotices().empty()) << "told once";
}

}
