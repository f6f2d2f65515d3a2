// The movie recorder over the media library's writer.

#include "app/capture/Recorder.h"

#include "app/shell/FileOperations.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/SampleBuffer.h"
#include "platform/ui/Application.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orv {

Recorder::Recorder(std::filesystem::path outputURL, gfx::Size size, int frameRate)
    : m_outputURL(std::move(outputURL))
    , m_temporary(shell::takeUrlFor(m_outputURL))
    , m_size(size)
    , m_frameRate(frameRate)
    , m_maxQueuedFrames(queuedFramesFor(size, frameRate))
    , m_picturePool(m_maxQueuedFrames + 2, gfx::PixelBufferPool::WhenAllHeld::refuse)
    , m_queue(pf::DispatchQueue::createSerial("recorder"))
{
}

int Recorder::queuedFramesFor(gfx::Size size, int frameRate)
{
    const int second = int(std::ceil(std::max(1, frameRate) * queuedSeconds)) + 2;
    const double pictureBytes = std::max(1.0, std::round(size.width)) * std::max(1.0, std::round(size.height)) * 1.5;
    const int fitting = int(std::min<double>(second, double(queuedPictureBytes) / pictureBytes));
    return std::max(fewestQueuedFrames, fitting);
}

Recorder::~Recorder()
{
    // A take still open is completed where it stands; the next start settles it.
    if (m_writer) {
        m_writer.reset();
        shell::setTakeBeingWritten(m_temporary, false);
    }
}

void Recorder::leaveTake()
{
    m_queue->sync([this] {
        {
            pf::MutexLocker lock(m_mutex);
            m_recording = false;
        }
        m_picturePool.letGo();
        if (m_writer) {
            m_writer.reset();
            shell::setTakeBeingWritten(m_temporary, false);
        }
    });
}

std::shared_ptr<Recorder> Recorder::create(std::filesystem::path outputURL, gfx::Size size, int frameRate)
{
    std::shared_ptr<Recorder> recorder(new Recorder(std::move(outputURL), size, frameRate));
    std::weak_ptr<Recorder> weak = recorder;
    recorder->m_endObserver = pf::NotificationCenter::defaultCenter().addObserver(
        ui::applicationWillTerminateNotification, [weak](const pf::Notification&) {
            if (auto self = weak.lock())
                self->leaveTake();
        });
    return recorder;
}

bool Recorder::recordSound() const
{
    pf::MutexLocker lock(m_mutex);
    return m_recordSound;
}

void Recorder::setRecordSound(bool on)
{
    pf::MutexLocker lock(m_mutex);
    m_recordSound = on;
}

bool Recorder::isRecording() const
{
    pf::MutexLocker lock(m_mutex);
    return m_recording;
}

void Recorder::startRecording()
{
    m_droppedFrames = 0;
    m_keptFrames = 0;
    m_keptSeconds = 0;
    m_queue->sync([this] {
        pf::MutexLocker lock(m_mutex);
        m_recording = true;
    });
    // The encoder starts now rather than with the first picture, which would otherwise wait for it (and the
    // pictures behind it be left out).
    std::weak_ptr<Recorder> weak = weak_from_this();
    m_queue->async([weak] {
        if (auto self = weak.lock(); self && self->isRecording())
            self->openWriter();
    });
}

bool Recorder::openWriter()
{
    if (m_writer)
        return true;
    if (m_writerFailed)
        return false;
    media::MovieSettings settings;
    settings.width = int(std::lround(m_size.width));
    settings.height = int(std::lround(m_size.height));
    settings.audio = recordSound();
    settings.frameRate = m_frameRate;
    settings.fragmented = true;
    auto writer = media::MovieWriter::create(m_outputURL, m_temporary, settings);
    if (writer.isError()) {
        pf::console("AVAssetWriter error: " + writer.error().message);
        writeFailed(writer.error().message);
        return false;
    }
    m_writer = std::move(writer.value());
    shell::setTakeBeingWritten(m_temporary, true);
    return true;
}

std::shared_ptr<gfx::PixelBuffer> Recorder::pictureBuffer()
{
    if (!isRecording())
        return nullptr;
    auto buffer = m_picturePool.take(
        int(std::lround(m_size.width)), int(std::lround(m_size.height)), gfx::PixelFormat::yuv420Planar);
    if (!buffer && m_droppedFrames.fetch_add(1) == 0 && onDroppingFrames)
        onDroppingFrames();
    return buffer;
}

void Recorder::updateRecorder(
    const media::SampleBuffer& sampleBuffer, const std::shared_ptr<const gfx::PixelBuffer>& picture)
{
    if (!picture || picture->width() != int(std::lround(m_size.width))
        || picture->height() != int(std::lround(m_size.height)))
        return;
    append(sampleBuffer.replacingImageBuffer(picture));
}

void Recorder::writeFailed(const std::string& why)
{
    if (std::exchange(m_writerFailed, true))
        return;
    pf::console("The movie cannot be written: " + why);
    if (onWriteFailed)
        onWriteFailed(why);
}

void Recorder::countDroppedFrames(int count)
{
    if (count <= 0 || !isRecording())
        return;
    if (m_droppedFrames.fetch_add(count) == 0 && onDroppingFrames)
        onDroppingFrames();
}

void Recorder::append(const media::SampleBuffer& sampleBuffer)
{
    if (sampleBuffer.mediaType() != media::MediaType::video || !sampleBuffer.imageBuffer() || !isRecording())
        return;
    // The queue holds what it is given until the encoder is done with it: beyond the bound the picture is left out.
    auto queued = m_queuedFrames;
    if (queued->fetch_add(1) >= m_maxQueuedFrames) {
        queued->fetch_sub(1);
        if (m_droppedFrames.fetch_add(1) == 0 && onDroppingFrames)
            onDroppingFrames();
        return;
    }
    std::weak_ptr<Recorder> weak = weak_from_this();
    m_queue->async([weak, sampleBuffer, queued] {
        struct Done {
            std::atomic<int>& queued;
            ~Done() { queued.fetch_sub(1); }
        } done { *queued };
        auto self = weak.lock();
        if (!self || !self->isRecording() || self->m_writerFailed)
            return;
        if (!self->openWriter())
            return;
        if (self->beforeEncoding)
            self->beforeEncoding();
        double seconds = sampleBuffer.presentationTime().inSeconds();
        if (self->m_writer->videoFrameCount() == 0)
            self->m_firstPictureSeconds = seconds;
        if (auto appended = self->m_writer->appendVideo(sampleBuffer.imageBuffer(), sampleBuffer.presentationTime());
            appended.isError()) {
            // A picture the writer cannot take is left out; a movie it cannot write ends the take.
            if (appended.error().code == pf::ErrorCode::io)
                self->writeFailed(appended.error().message);
            return;
        }
        self->m_keptFrames.fetch_add(1);
        self->m_keptSeconds = seconds - self->m_firstPictureSeconds;
    });
}

void Recorder::appendAudio(const media::SampleBuffer& sampleBuffer)
{
    if (!recordSound() || sampleBuffer.mediaType() != media::MediaType::audio || !sampleBuffer.audioSamples())
        return;
    std::weak_ptr<Recorder> weak = weak_from_this();
    m_queue->async([weak, sampleBuffer] {
        auto self = weak.lock();
        // Sound before the first frame is dropped: the movie starts with its first picture.
        if (!self || !self->isRecording() || !self->m_writer || self->m_writerFailed)
            return;
        auto appended = self->m_writer->appendAudio(*sampleBuffer.audioSamples(), sampleBuffer.presentationTime());
        // Sound the writer refuses (of another rate) leaves the pictures alone; one it cannot write stops them too.
        if (appended.isError() && appended.error().code == pf::ErrorCode::io)
            self->writeFailed(appended.error().message);
    });
}

void Recorder::stopRecording(Completion completion)
{
    if (!isRecording())
        return;
    auto self = shared_from_this();
    pf::Result<void> outcome;
    m_queue->sync([&] {
        {
            pf::MutexLocker lock(m_mutex);
            if (!m_recording)
                return;
            m_recording = false;
        }
        // No picture is made any more: the buffers go as the encoder lets go of them, before the movie is finished,
        // and their pages go back to the system at once: finishing the movie and the gallery's save would otherwise
        // fault in pages of their own beside them while the heap keeps the buffers' (a few megabytes over the
        // take's own peak).
        m_picturePool.letGo();
        pf::giveBackFreeMemory();
        if (!m_writer) {
            outcome = pf::Error { pf::ErrorCode::cancelled, "no frame reached the movie" };
            return;
        }
        outcome = m_writer->finish();
        m_writer.reset();
        shell::setTakeBeingWritten(m_temporary, false);
        if (outcome.isError())
            pf::console("save temp file error " + outcome.error().message);
        if (int dropped = m_droppedFrames.load())
            pf::console(fmt::format("{} pictures were left out of the movie: the encoder fell behind", dropped));
    });
    m_queue->async([self, completion = std::move(completion), outcome] {
        if (completion)
            completion(outcome);
    });
}

}
