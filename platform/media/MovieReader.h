#pragma once
// MovieReader: reads the video frames of a movie file one after another, and its sound.

#include "platform/core/Result.h"
#include "platform/media/SampleBuffer.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace media {

/// Reads pictures and sound. Confined to the thread that uses it.
class MovieReader {
public:
    /// Opens the file once, never through a link (refused with invalidArgument, as a FIFO or device is); everything
    /// the reader gives, the sound included, comes from the file then opened, whatever is put at the path later.
    static pf::Result<std::unique_ptr<MovieReader>> open(const std::filesystem::path&);
    ~MovieReader();
    MovieReader(const MovieReader&) = delete;
    MovieReader& operator=(const MovieReader&) = delete;

    int width() const;
    int height() const;
    /// Seconds; 0 when the file does not say.
    double duration() const;
    /// Pictures a second as the movie says, from 0.1 to 1000; 30 when it says none or another.
    double frameRate() const;
    bool hasAudio() const;
    /// The sound's channel count, 0 without sound.
    int audioChannels() const;
    /// The next frame as opaque BGRA with its presentation time; an invalid buffer at the end.
    pf::Result<SampleBuffer> nextVideoSample();
    pf::Result<void> rewind();
    /// Places the reader on the key frame at or before the time; the next samples come from there.
    pf::Result<void> seek(double seconds);

    /// The whole sound track at the given rate and channel count, sample 0 at movie time 0 (sound the file places
    /// before that is dropped, gaps are silent). Reads the file afresh, leaving the pictures where they were.
    /// notFound when the movie has no sound.
    pf::Result<AudioSamples> readSound(int sampleRate, int channels) const;
    /// The same as a job for any thread, which reads the file this reader opened even once the reader is gone.
    std::function<pf::Result<AudioSamples>()> soundReading(int sampleRate, int channels) const;
    /// The same from a file (opened as open() does), on any thread.
    static pf::Result<AudioSamples> readSound(const std::filesystem::path&, int sampleRate, int channels);

private:
    struct Impl;
    explicit MovieReader(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m_impl;
};

}
