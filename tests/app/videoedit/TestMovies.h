#pragma once
// Movies the video-editing tests write and count (a four-second landscape with sound), and a gallery with the movie
// services holding one such movie shot.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/videoedit/VideoEditServices.h"
#include "platform/media/MovieReader.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace test {

/// Four seconds at 24 frames a second: a sky that darkens over a green field, with sound.
inline void writeMovie(const std::filesystem::path& path)
{
    TestMovie movie;
    movie.width = 320;
    movie.height = 180;
    movie.frames = 96;
    movie.picture = [](int i, int x, int y) {
        bool sky = y < 110 - (x / 8) % 12;
        return sky ? Bgr { std::uint8_t(230 - i), std::uint8_t(150 - i / 2), std::uint8_t(60 + i) }
                   : Bgr { 40, std::uint8_t(120 + (x + y) % 30), 50 };
    };
    movie.sound = [](int) { return std::int16_t(300); };
    writeTestMovie(path, movie);
}

/// The number of video frames in the file; -1 when it cannot be opened.
inline int frameCount(const std::filesystem::path& path)
{
    auto reader = media::MovieReader::open(path);
    if (reader.isError())
        return -1;
    int frames = 0;
    while (true) {
        auto sample = reader.value()->nextVideoSample();
        if (sample.isError() || !sample.value().isValid())
            return frames;
        ++frames;
    }
}

/// The gallery's handler with the movie services of video editing, and `shot`: a movie shot with a four-second
/// movie.
class MovieShotFixture : public GalleryFixture {
protected:
    MovieShotFixture()
    {
        drain();
        handler.reset();
        orv::GalleryHandlerServices services;
        services.pictureQueue = pictures;
        services.album = orv::PhotoAlbum::create(home.path() / "Pictures");
        orv::installVideoEditServices(services);
        handler = orv::GalleryHandler::create(manager, services);
        handler->firstLoad();
        shot = newMovieShot();
    }

    /// A new movie shot of the current scene, its movie written.
    std::shared_ptr<orv::PhotoMetadata> newMovieShot()
    {
        handler->createNewVideoMetaData();
        auto made = handler->videoMetaData();
        writeMovie(made->moviePath());
        return made;
    }

    std::shared_ptr<orv::PhotoMetadata> shot;
};

}
