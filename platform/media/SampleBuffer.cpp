// Sample buffers.

#include "platform/media/SampleBuffer.h"

#include "platform/graphics/PixelBuffer.h"

namespace media {

// Builds the two kinds of sample buffer, setting type, payload and timing together; a replaced
// picture goes into a copy, so the source buffer stays as it was.
SampleBuffer SampleBuffer::video(std::shared_ptr<const gfx::PixelBuffer> frame, Time presentationTime, Time duration)
{
    SampleBuffer buffer;
    buffer.m_type = MediaType::video;
    buffer.m_image = std::move(frame);
    buffer.m_presentationTime = presentationTime;
    buffer.m_duration = duration;
    return buffer;
}

SampleBuffer SampleBuffer::audio(std::shared_ptr<const AudioSamples> samples, Time presentationTime)
{
    SampleBuffer buffer;
    buffer.m_type = MediaType::audio;
    buffer.m_audio = std::move(samples);
    buffer.m_presentationTime = presentationTime;
    // Duration is frames over rate: 2048 samples in two channels at 44100 Hz give 1024/44100. Null
    // samples or a rate of zero leave the default duration.
    if (buffer.m_audio && buffer.m_audio->sampleRate > 0)
        buffer.m_duration = { buffer.m_audio->frameCount(), buffer.m_audio->sampleRate };
    return buffer;
}

SampleBuffer SampleBuffer::replacingImageBuffer(std::shared_ptr<const gfx::PixelBuffer> frame) const
{
    SampleBuffer buffer = *this;
    buffer.m_type = MediaType::video;
    buffer.m_audio.reset();
    buffer.m_image = std::move(frame);
    return buffer;
}

}
