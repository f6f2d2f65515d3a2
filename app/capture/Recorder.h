#pragma once
// Recorder: writes one movie of processed frames and, when asked, the microphone's sound.

#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Result.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/graphics/Size.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace media {
class MovieWriter;
class SampleBuffer;
}

namespace pf {
class DispatchQueue;
}

namespace orv {

/// The movie is written as a take (in fragments of a quarter second, so a kill or a crash loses that fragment and the
/// pictures waiting for the encoder) in the takes folder, and made the plain movie at its place when recording stops. A
/// take left by a run that ended mid-take is never replaced: the gallery settles it at the next start. Every writer
/// operation runs on the recorder's own serial queue; startRecording() and the first half of the stop wait for it.
/// Frames and sound that arrive while not recording are dropped. At most maxQueuedFrames() pictures wait for the
/// encoder (the one it is encoding counted), a second of them: a picture beyond that is dropped, so an encoder that
/// falls behind leaves a gap rather than holding ever more frames; the pictures kept keep their own times, so the movie
/// stays in step with its sound and lasts as long as the take. Pictures are made in buffers of the recorder's own pool
/// (pictureBuffer()), 4:2:0 planes the encoder takes as they are, so a second of them costs what a few BGRA frames
/// would. Thread-safe.
class Recorder : public std::enable_shared_from_this<Recorder> {
public:
    /// Told how the movie ended: an error when nothing could be written to the place.
    using Completion = std::function<void(pf::Result<void>)>;

    /// The pictures that may wait for the encoder ride out a stall of a second (the machine busy with other work)
    /// while their 4:2:0 planes fit in `queuedPictureBytes`, as a second of 1920 by 1318 pictures at 30 a second
    /// does; a larger movie's second would cost hundreds of megabytes, and fewer wait (at least a few).
    static constexpr double queuedSeconds = 1.0;
    static constexpr std::size_t queuedPictureBytes = std::size_t(128) << 20;
    static constexpr int fewestQueuedFrames = 5;
    /// The queue's bound for a movie of `size` at `frameRate` pictures a second: the picture being encoded and a
    /// second's more, with one to spare for a picture due at either end of the second, within the bytes above.
    static int queuedFramesFor(gfx::Size size, int frameRate);

    /// `size` is the movie's picture size in pixels, `frameRate` the camera's pictures a second.
    static std::shared_ptr<Recorder> create(std::filesystem::path outputURL, gfx::Size size, int frameRate = 30);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const std::filesystem::path& outputURL() const { return m_outputURL; }
    gfx::Size size() const { return m_size; }
    /// Whether sound buffers are written; set before startRecording().
    bool recordSound() const;
    void setRecordSound(bool);
    bool isRecording() const;

    /// At most this many pictures wait for the encoder (queuedFramesFor()).
    int maxQueuedFrames() const { return m_maxQueuedFrames; }
    /// The pictures waiting for the encoder now, the one it is encoding counted. Any thread.
    int queuedFrameCount() const { return m_queuedFrames->load(); }
    /// Whether half the queue or more waits for the encoder: what else runs on the camera's pictures (the preview)
    /// should give way. Any thread.
    bool isFallingBehind() const { return m_queuedFrames->load() * 2 >= m_maxQueuedFrames; }

    void startRecording();
    /// A buffer for the next picture, 4:2:0 planar at the movie's size, from a pool bounded a little beyond the
    /// queue; none while recording is off or every buffer is held (the queue is full), the picture then counted as
    /// dropped. Its pixels are left from before: every one must be written.
    std::shared_ptr<gfx::PixelBuffer> pictureBuffer();
    /// Appends a picture of the movie's size with the camera frame's own time; a picture of another size is
    /// dropped. Called on the video callback queue; the picture is not written again while the movie holds it.
    void updateRecorder(const media::SampleBuffer&, const std::shared_ptr<const gfx::PixelBuffer>& picture);
    void append(const media::SampleBuffer&);
    /// Ignored unless recordSound() and the buffer carries sound. Called on the audio callback queue.
    void appendAudio(const media::SampleBuffer&);
    /// Only while recording: finishes the movie and then, on the recorder's queue, calls the completion once the
    /// movie is at outputURL() (or has failed). Otherwise nothing happens and the completion is never called.
    void stopRecording(Completion);
    /// Ends a take without finishing it, as the program's end does: what was written stays in the takes folder,
    /// complete, for the gallery to settle at the next start. Waits for the recorder's queue.
    void leaveTake();

    /// Pictures dropped since startRecording(): at the queue, and those countDroppedFrames() was told of.
    int droppedFrameCount() const { return m_droppedFrames.load(); }
    /// Camera pictures meant for the movie that were dropped before they reached the recorder (the camera's thread
    /// fell behind, its queue was full): counted with the queue's own, and told as they are. While recording.
    void countDroppedFrames(int count);
    /// Pictures written into the movie since startRecording(), and the movie's time of the last of them (seconds
    /// from the first).
    int keptFrameCount() const { return m_keptFrames.load(); }
    double keptSeconds() const { return m_keptSeconds.load(); }

    /// Called once a take, on the thread that appended or counted, when its first picture is dropped. Set before
    /// startRecording().
    std::function<void()> onDroppingFrames;
    /// Called once a take, on the recorder's queue, when the movie cannot be written (a full disk, a folder that
    /// cannot be written): nothing more is appended, and what was written is kept when the recording stops. Set
    /// before startRecording().
    std::function<void(const std::string& why)> onWriteFailed;
    /// Runs on the recorder's queue before each picture is encoded; tests hold the encoder back with it. Set before
    /// startRecording().
    std::function<void()> beforeEncoding;

private:
    Recorder(std::filesystem::path outputURL, gfx::Size size, int frameRate);
    /// On m_queue: the movie takes nothing more, and the failure is told.
    void writeFailed(const std::string& why);
    /// On m_queue: the take's writer, made when there is none yet; false when it cannot be (and told).
    bool openWriter();

    std::filesystem::path m_outputURL;
    std::filesystem::path m_temporary;
    gfx::Size m_size;
    int m_frameRate;
    int m_maxQueuedFrames;
    // Two beyond the queue: the picture being made, and one whose encoding has ended but is not yet let go.
    gfx::PixelBufferPool m_picturePool;
    std::shared_ptr<pf::DispatchQueue> m_queue;
    // The program ending mid-take completes the take where it stands, for the next start to settle.
    pf::ObserverToken m_endObserver;
    // Pictures handed to the queue and not yet encoded, and those dropped because too many were.
    std::shared_ptr<std::atomic<int>> m_queuedFrames { std::make_shared<std::atomic<int>>(0) };
    std::atomic<int> m_droppedFrames { 0 };
    std::atomic<int> m_keptFrames { 0 };
    std::atomic<double> m_keptSeconds { 0 };
    double m_firstPictureSeconds { 0 }; // Touched only on m_queue.

    mutable pf::Mutex m_mutex;
    bool m_recordSound ORV_GUARDED_BY(m_mutex) { false };
    bool m_recording ORV_GUARDED_BY(m_mutex) { false }; // Written only on m_queue.
    // Touched only on m_queue.
    std::unique_ptr<media::MovieWriter> m_writer;
    bool m_writerFailed { false };
};

}
