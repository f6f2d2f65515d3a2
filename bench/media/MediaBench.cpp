// A gallery movie played as the movie page plays it: 1920 by 1080 H.264 at 24 frames a second with AAC sound, each
// window tick decoding the frame that falls due and feeding the sound; a frame must cost well under the 41.7 ms it
// lasts. And a plugged-in camera's 1280 by 720 frame with the zoom and focus it lacks done on the picture, which
// must leave room in a 33 ms frame for the frame chain.

#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/SoundOutput.h"
#include "platform/ui/AnimationEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path galleryMovie()
{
    static fs::path path = [] {
        auto folder = fs::temp_directory_path() / ("orvane-media-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        auto file = folder / "movie.mp4";
        media::MovieSettings settings;
        settings.width = 1920;
        settings.height = 1080;
        settings.audio = true;
        auto writer = media::MovieWriter::create(file, {}, settings);
        auto frame = gfx::PixelBuffer::create(1920, 1080, gfx::PixelFormat::bgra32);
        for (int i = 0; i < 48; ++i) {
            for (int y = 0; y < 1080; ++y) {
                std::uint8_t* row = frame->planeData(0) + std::ptrdiff_t(y) * frame->bytesPerRow(0);
                for (int x = 0; x < 1920; ++x) {
                    row[x * 4] = std::uint8_t(x + i * 5);
                    row[x * 4 + 1] = std::uint8_t(y - i * 3);
                    row[x * 4 + 2] = std::uint8_t((x ^ y) + i);
                    row[x * 4 + 3] = 255;
                }
            }
            (void)writer.value()->appendVideo(*frame, media::Time::seconds(i / 24.0));
            media::AudioSamples tone;
            int from = int(i / 24.0 * 44100), to = int((i + 1) / 24.0 * 44100);
            for (int k = from; k < to; ++k)
                tone.samples.push_back(std::int16_t(4000 * std::sin(k * 0.06)));
            (void)writer.value()->appendAudio(tone, media::Time::seconds(from / 44100.0));
        }
        (void)writer.value()->finish();
        return file;
    }();
    return path;
}

void BM_MoviePageFrame(benchmark::State& state)
{
    auto output = media::FakeSoundOutput::create();
    media::setSoundOutputMaker([output] { return output; });
    auto player = media::MoviePlayerView::create({ 0, 0, 1024, 576 });
    if (player->load(galleryMovie()).isError()) {
        state.SkipWithError("no movie");
        return;
    }
    player->setLooping(true);
    ui::AnimationEngine::shared().reset(0);
    player->play();
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 24;
        ui::AnimationEngine::shared().advance(now);
        benchmark::DoNotOptimize(output->pull(2000));
        auto image = player->renderImage(2);
        benchmark::DoNotOptimize(image);
    }
    media::setSoundOutputMaker({});
}
BENCHMARK(BM_MoviePageFrame)->Unit(benchmark::kMillisecond);

class Camera : public media::CaptureDevice {
public:
    using CaptureDevice::PictureState;
    using CaptureDevice::zoomAndDefocus;
};

void BM_CameraZoomAndFocusOnThePicture(benchmark::State& state)
{
    Camera::PictureState picture;
    picture.zoom = 2;
    picture.defocus = 0.3;
    auto frame = gfx::PixelBuffer::create(1280, 720, gfx::PixelFormat::bgra32);
    for (auto _ : state) {
        auto done = Camera::zoomAndDefocus(frame, picture);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_CameraZoomAndFocusOnThePicture)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
