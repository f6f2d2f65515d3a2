// Reading movie files through the shared decoder.

#include "platform/media/MovieReader.h"

#include "platform/graphics/PixelBuffer.h"
#include "platform/media/FFmpegInternal.h"

namespace media {

struct MovieReader::Impl {
    std::unique_ptr<VideoDecoder> decoder;
};

MovieReader::MovieReader(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

MovieReader::~MovieReader() = default;

pf::Result<std::unique_ptr<MovieReader>> MovieReader::open(const std::filesystem::path& path)
{
    auto decoder = VideoDecoder::openFile(path);
    if (decoder.isError())
        return decoder.error();
    auto impl = std::make_unique<Impl>();
    impl->decoder = std::move(decoder.value());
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

pf::Result<SampleBuffer> MovieReader::nextVideoSample()
{
    double seconds = 0;
    auto frame = m_impl->decoder->nextFrame(seconds);
    if (frame.isError())
        return frame.error();
    if (!frame.value())
        return SampleBuffer {};
    return SampleBuffer::video(std::move(frame.value()), Time::seconds(seconds));
}

pf::Result<void> MovieReader::rewind()
{
    return m_impl->decoder->rewind();
}

}
