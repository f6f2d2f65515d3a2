// Reading movie files through the shared decoder.

#include "platform/media/MovieReader.h"

#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace media {

// Ties one opened movie file to a video decoder and passes the picture calls on to it. Sound takes
// another path: each reading opens its own audio decoder on the same shared file and gathers the
// whole track in memory, so it can run on another thread while the pictures go on. The readSound()
// and soundReading() variants all end in readWholeSound().
struct MovieReader::Impl {
    std::shared_ptr<const MovieFile> file;
    std::unique_ptr<VideoDecoder> decoder;
};

namespace {

pf::Result<AudioSamples> readWholeSound(std::shared_ptr<const MovieFile> file, int sampleRate, int channels);

}

MovieReader::MovieReader(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

// Defined here because the unique_ptr can destroy Impl only where that type is complete.
MovieReader::~MovieReader() = default;

pf::Result<std::unique_ptr<MovieReader>> MovieReader::open(const std::filesystem::path& path)
{
    // Opened once, without following a link: the synced folder the movie may come from is anyone's on the crew to
    // write, and what is put at the path afterwards is never read.
    auto file = MovieFile::open(path);
    if (file.isError())
        return file.error();
    auto decoder = VideoDecoder::openFile(file.value());
    if (decoder.isError())
        return decoder.error();
    auto impl = std::make_unique<Impl>();
    impl->decoder = std::move(decoder.value());
    impl->file = std::move(file.value());
    return std::unique_ptr<MovieReader>(new MovieReader(std::move(impl)));
}

int MovieReader::width() const
{
    return m_impl->decoder->width();
}

int MovieReader::height() const
{
    return m_impl->decoder->height();
}

double MovieReader::duration() const
{
    return m_impl->decoder->duration();
}

double MovieReader::frameRate() const
{
    return m_impl->decoder->frameRate();
}

bool MovieReader::hasAudio() const
{
    return m_impl->decoder->hasAudio();
}

int MovieReader::audioChannels() const
{
    return m_impl->decoder->audioChannels();
}

pf::Result<SampleBuffer> MovieReader::nextVideoSample()
{
    double seconds = 0;
    auto frame = m_impl->decoder->nextFrame(seconds);
    if (frame.isError())
        return frame.error();
    // No error and no frame means the end, passed on as an invalid buffer; callers must check
    // isValid() as well as the error.
    if (!frame.value())
        return SampleBuffer {};
    return SampleBuffer::video(std::move(frame.value()), Time::seconds(seconds));
}

pf::Result<void> MovieReader::rewind()
{
    return m_impl->decoder->rewind();
}

pf::Result<void> MovieReader::seek(double seconds)
{
    return m_impl->decoder->seek(seconds);
}

pf::Result<AudioSamples> MovieReader::readSound(int sampleRate, int channels) const
{
    return soundReading(sampleRate, channels)();
}

std::function<pf::Result<AudioSamples>()> MovieReader::soundReading(int sampleRate, int channels) const
{
    // Without sound the caller still gets a job it can run, and hears of the missing track from
    // its result.
    if (!hasAudio())
        return [] { return pf::Result<AudioSamples>(pf::Error { pf::ErrorCode::notFound, "the movie has no sound" }); };
    // Captures the shared file and not the reader, so the job may outlive the reader.
    return [file = m_impl->file, sampleRate, channels] { return readWholeSound(file, sampleRate, channels); };
}

pf::Result<AudioSamples> MovieReader::readSound(const std::filesystem::path& path, int sampleRate, int channels)
{
    auto file = MovieFile::open(path);
    if (file.isError())
        return file.error();
    return readWholeSound(std::move(file.value()), sampleRate, channels);
}

namespace {

pf::Result<AudioSamples> readWholeSound(std::shared_ptr<const MovieFile> file, int sampleRate, int channels)
{
    if (sampleRate < 8000 || channels < 1 || channels > 2)
        return pf::Error { pf::ErrorCode::invalidArgument, "a sound format the reader does not make" };
    auto decoder = AudioDecoder::open(std::move(file), sampleRate, channels);
    if (decoder.isError())
        return decoder.error();
    AudioSamples track;
    track.sampleRate = sampleRate;
    track.channels = channels;
    // Each stretch goes where its time says, so a stretch the encoder placed before the start (its priming) or
    // after a gap lands right; stretches that follow each other without a jump of more than a sample join up.
    std::int64_t end = 0;
    double seconds = 0;
    while (auto stretch = decoder.value()->next(seconds)) {
        std::int64_t at = std::int64_t(std::llround(seconds * sampleRate));
        // Rounding can put a stretch one sample off: with the end at 1024, a start of 1025 is
        // pulled back to 1024, which avoids a silent sample between them.
        if (std::llabs(at - end) <= 1)
            at = end;
        std::int64_t frames = stretch->frameCount();
        // A stretch of 1024 frames at -100 loses its first 100 and puts 924 at the start of the
        // track; one that ends before time 0 is skipped whole.
        std::int64_t skip = at < 0 ? std::min(frames, -at) : 0;
        at = std::max<std::int64_t>(at, 0);
        // Growing with zeros is what makes gaps silent. A stereo stretch of 1024 frames at 48000
        // needs 98048 samples, whatever came before it. The track never shrinks for a stretch that
        // lies earlier.
        std::size_t need = std::size_t(at + frames - skip) * std::size_t(channels);
        if (need > track.samples.size())
            track.samples.resize(need, 0);
        std::copy(stretch->samples.begin() + std::ptrdiff_t(skip * channels), stretch->samples.end(),
            track.samples.begin() + std::ptrdiff_t(at * channels));
        // Counted in frames of the track after the skipped part, so the next stretch is compared
        // with what was really placed.
        end = at + frames - skip;
    }
    return track;
}

}

}
