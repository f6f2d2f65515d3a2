// Movie frames, movie lengths and title cards for the gallery handler.

#include "app/videoedit/VideoEditServices.h"

#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/videoedit/AddBumperToVideo.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"

namespace orv {

// Fills the gallery handler's service slots with functions that read a movie file or start a title
// card. The two reading functions open a reader for each call and give no value when that fails.
// movieFrame decodes from the movie's start, so later times take longer.
std::optional<gfx::Image> movieFrame(const std::filesystem::path& path, double seconds)
{
    auto reader = media::MovieReader::open(path);
    if (reader.isError())
        return std::nullopt;
    media::SampleBuffer shown;
    while (true) {
        auto sample = reader.value()->nextVideoSample();
        if (sample.isError() || !sample.value().isValid())
            break;
        // With frames at 0, 0.04 and 0.08, asking for 0.05 stops at 0.08 and keeps 0.04. The small
        // tolerance still accepts a frame when rounding put the asked time just below it. The
        // first frame is taken even if it is later than the time.
        if (shown.isValid() && sample.value().presentationTime().inSeconds() > seconds + 1e-6)
            break;
        shown = sample.value();
    }
    if (!shown.isValid())
        return std::nullopt;
    auto image = shown.imageBuffer()->toImage();
    if (image.isError())
        return std::nullopt;
    return image.value();
}

std::optional<double> movieDuration(const std::filesystem::path& path)
{
    auto reader = media::MovieReader::open(path);
    if (reader.isError())
        return std::nullopt;
    return reader.value()->duration();
}

void installVideoEditServices(GalleryHandlerServices& services)
{
    services.extractThumbNail = movieFrame;
    services.movieDuration = movieDuration;
    services.addTitleCard = [](const std::shared_ptr<PhotoMetadata>& shot, const std::filesystem::path& path,
                                std::function<void(bool)> completion) {
        auto builder = AddBumperToVideo::create(path, std::move(completion));
        builder->createPreRoll(shot);
    };
}

}
