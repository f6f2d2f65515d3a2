#pragma once
// MovieReader: reads the video frames of a movie file one after another.

#include "platform/core/Result.h"
#include "platform/media/SampleBuffer.h"

#include <filesystem>
#include <memory>

namespace media {

/// Confined to the thread that uses it.
class MovieReader {
public:
    static pf::Result<std::unique_ptr<MovieReader>> open(const std::filesystem::path&);
    ~MovieReader();
    MovieReader(const MovieReader&) = delete;
    MovieReader& operator=(const MovieReader&) = delete;

    int width() const;
    int height() const;
    /// Seconds; 0 when the file does not say.
    double duration() const;
    double frameRate() const;
    bool hasAudio() const;
    /// The next frame as opaque BGRA with its presentation time; an invalid buffer at the end.
    pf::Result<SampleBuffer> nextVideoSample();
    pf::Result<void> rewind();

private:
    struct Impl;
    explicit MovieReader(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m_impl;
};

}
