#pragma once
// Movies the video-editing tests write and count (a four-second landscape with sound), and a gallery with the movie
// services holding one such movie shot.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/videoedit/VideoEditServices.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/media/MovieWriter.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace test {

/// Four seconds at 24 frames a second: a sky that darkens over a green field, with sound.
inline void writeMovie(const std::filesystem::path& path)
{
    media::MovieSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.audio = true;
    auto writer = media::MovieWriter::create(path, {}, settings);
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    for (int i = 0; i < 96; ++i) {
        auto frame = gfx::PixelBuffer::create(320, 180, gfx::PixelFormat::bgra32);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) {
                std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
                bool sky = y < 110 - (x / 8) % 12;
                p[0] = sky ? std::uint8_t(230 - i) : 40;
                p[1] = sky ? std::uint8_t(150 - i / 2) : std::uint8_t(120 + (x + y) % 30);
                p[2] = sky ? std::uint8_t(60 + i) : 50;
                p[3] = 255;
            }
        ASSERT_FALSE(writer.value()->appendVideo(*frame, media::Time::seconds(i / 24.0)).isError());
        media::AudioSamples sound;
        sound.samples.assign(44100 / 24, std::int16_t(300));
        ASSERT_FALSE(writer.value()->appendAudio(sound, media::Time::seconds(i / 24.0)).isError());
    }
    ASSERT_FALSE(writer.value()->finish().isError());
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
