#pragma once
// SampleBuffer: one video frame or one stretch of sound, with its timing, as capture outputs deliver them.

#include "platform/media/MediaTime.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {
class PixelBuffer;
}

namespace media {

enum class MediaType {
    video,
    audio,
};

/// Sound as signed 16-bit samples, interleaved by channel.
struct AudioSamples {
    std::vector<std::int16_t> samples;
    int channels { 1 };
    int sampleRate { 44100 };

    int frameCount() const { return channels > 0 ? int(samples.size()) / channels : 0; }
};

/// A value; copies share the frame or the samples, which never change once published. Any thread.
class SampleBuffer {
public:
    SampleBuffer() = default;
    static SampleBuffer video(std::shared_ptr<const gfx::PixelBuffer>, Time presentationTime, Time duration = {});
    static SampleBuffer audio(std::shared_ptr<const AudioSamples>, Time presentationTime);

    /// Empty for an empty buffer made by the plain constructor.
    bool isValid() const { return m_image || m_audio; }
    MediaType mediaType() const { return m_type; }
    const std::shared_ptr<const gfx::PixelBuffer>& imageBuffer() const { return m_image; }
    const std::shared_ptr<const AudioSamples>& audioSamples() const { return m_audio; }
    Time presentationTime() const { return m_presentationTime; }
    Time duration() const { return m_duration; }

    /// The same timing around another frame.
    SampleBuffer replacingImageBuffer(std::shared_ptr<const gfx::PixelBuffer>) const;

private:
    MediaType m_type { MediaType::video };
    std::shared_ptr<const gfx::PixelBuffer> m_image;
    std::shared_ptr<const AudioSamples> m_audio;
    Time m_presentationTime;
    Time m_duration;
};

}
