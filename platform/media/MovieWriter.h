#pragma once
// MovieWriter: writes H.264 video and AAC sound into a movie file, which appears at its place only when finished.

#include "platform/core/Result.h"
#include "platform/media/SampleBuffer.h"

#include <filesystem>
#include <memory>

namespace gfx {
class PixelBuffer;
}

namespace media {

struct MovieSettings {
    /// The movie's picture size; odd sizes are rounded down to even ones, as 4:2:0 video needs.
    int width { 0 };
    int height { 0 };
    int videoBitRate { 5242880 };
    int timescale { 24000 };
    /// Pictures a second the movie is made at (the encoder budgets its bit rate by it); the frames' own times hold.
    int frameRate { 24 };
    bool audio { false };
    int audioChannels { 1 };
    int audioSampleRate { 44100 };
    int audioBitRate { 192000 };
    /// Written in fragments of about a second, each handed to the file as it completes, so that a movie cut off by
    /// a kill or a crash plays up to its last fragment (the take of a recording); finish() makes it a plain movie.
    bool fragmented { false };
};

/// The file is written at a temporary path and moved to the target by finish(); a failure, a cancel or a movie
/// without frames removes the temporary file and leaves the target as it was. The container follows the target's
/// extension (".mov" a QuickTime movie, otherwise MPEG-4). The movie's time starts at the first video frame; sound
/// from before it is dropped. Confined to the thread or serial queue that uses it.
///
/// A fragmented writer's temporary file is a take that must outlive the program: the writer never replaces a file
/// already there (create() fails), finish() copies the take into a plain movie at the target and only then removes
/// it (when the copy cannot be made, the take itself is moved there, a movie every player reads; when the take's
/// end cannot be written, as on a full disk, the movie holds what its fragments hold), and a writer destroyed
/// without finish() or cancel() completes the take where it is, for settleInterruptedMovie().
class MovieWriter {
public:
    /// An empty `temporary` writes beside the target (and replaces what an earlier writer left there).
    static pf::Result<std::unique_ptr<MovieWriter>> create(
        const std::filesystem::path& target, std::filesystem::path temporary, MovieSettings);
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    /// A BGRA or 4:2:0 planar (video range) frame, converted and scaled to the movie's size. A time not after the
    /// previous frame's is moved to just after it.
    pf::Result<void> appendVideo(const gfx::PixelBuffer&, Time presentationTime);
    /// The same; a 4:2:0 planar frame of the movie's size goes to the encoder as it is, with no copy, and is held
    /// until the encoder is done with it.
    pf::Result<void> appendVideo(std::shared_ptr<const gfx::PixelBuffer>, Time presentationTime);
    /// Sound of the movie's channel count and sample rate; other sound is refused. Sound is placed by its own
    /// time: after a gap (a microphone that stalled) the gap is silence, and what overlaps sound already written is
    /// dropped. Pictures never wait for sound: they reach the file within a second even while none comes.
    pf::Result<void> appendAudio(const AudioSamples&, Time presentationTime);
    pf::Result<void> finish();
    void cancel();

    int videoFrameCount() const;
    const MovieSettings& settings() const;

    /// Makes the take a fragmented writer left (cut off by a kill, a crash or a program that ended mid-take) the
    /// plain movie at `target`, as finish() would have, and removes the take. A take that holds no picture fails
    /// with invalidArgument (nothing in it can be kept); one that cannot be read at all with malformed; a failure
    /// to write keeps the take for a later try. Any thread; blocks until done.
    static pf::Result<void> settleInterruptedMovie(
        const std::filesystem::path& take, const std::filesystem::path& target);

private:
    struct Impl;
    explicit MovieWriter(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m_impl;
};

}
