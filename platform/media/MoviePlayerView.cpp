// Playing a movie in a view, frame by frame on the window clock, with its sound following.

#include "platform/media/MoviePlayerView.h"

#include "platform/core/ConditionVariable.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/media/SoundOutput.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/DisplayLink.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace media {

// Plays a movie by holding two decoded frames, the one on show and the one after it, and moving on
// once the movie time reaches the second. load() fills both and starts decoding the sound on a
// background queue; play() starts a display link whose ticks run step(), which advances the time,
// shows the frame due and corrects the sound when it strays. The picture's clock leads and the
// sound follows. Two things are shared with other threads: the sound's atomic read position and
// the pending decoding result, which its mutex guards.
struct MoviePlayerView::Frame {
    gfx::Image image;
    double time { 0 };
};

/// The decoded sound track and where the output pulls next; shared with the output's thread.
struct MoviePlayerView::Sound {
    AudioSamples track;
    std::atomic<std::int64_t> head { 0 }; // The track's frame the next pull starts at.

    void fill(std::int16_t* out, int frames)
    {
        // Claims the stretch in one atomic step, so a position stored by syncSound() lands before
        // or after this pull and is never half applied. Frames outside the track come out as
        // zeros, so running past the end of the sound is silent.
        std::int64_t at = head.fetch_add(frames);
        int channels = track.channels;
        std::int64_t total = track.frameCount();
        for (int i = 0; i < frames; ++i) {
            std::int64_t from = at + i;
            for (int c = 0; c < channels; ++c)
                out[std::ptrdiff_t(i) * channels + c]
                    = from >= 0 && from < total ? track.samples[std::size_t(from * channels + c)] : 0;
        }
    }
};

MoviePlayerView::MoviePlayerView(gfx::Rect frame)
    : ui::View(frame)
{
}

MoviePlayerView::~MoviePlayerView()
{
    // The link's callback holds the view only weakly; invalidating here stops a link that play()
    // left running.
    if (m_link)
        m_link->invalidate();
    closeSound();
}

std::shared_ptr<MoviePlayerView> MoviePlayerView::create(gfx::Rect frame)
{
    return std::shared_ptr<MoviePlayerView>(new MoviePlayerView(frame));
}

pf::Result<void> MoviePlayerView::load(const std::filesystem::path& path)
{
    // The old movie goes before the new one is opened, so a file that fails to open leaves the
    // player empty.
    unload();
    auto reader = MovieReader::open(path);
    if (reader.isError())
        return reader.error();
    m_reader = std::move(reader.value());
    m_path = path;
    m_duration = m_reader->duration();
    m_lastDecoded = -1;
    m_interval = 1.0 / (m_reader->frameRate() > 0 ? m_reader->frameRate() : 24);
    if (!decodeNext()) {
        unload();
        return pf::Error { pf::ErrorCode::malformed, "the movie has no pictures" };
    }
    // Two decodes fill the pair: the first frame goes on show, the second waits as the next. A
    // movie of one picture simply has no next frame.
    m_shown = std::move(m_next);
    decodeNext();
    if (m_duration <= 0)
        m_duration = m_shown->time + m_interval;
    m_time = 0;
    m_shownTime = m_shown->time;
    openSound();
    setNeedsDisplay();
    return {};
}

/// The sound track being decoded on the background queue.
struct MoviePlayerView::PendingSound {
    int channels { 2 };
    pf::Mutex mutex;
    pf::ConditionVariable done;
    std::optional<pf::Result<AudioSamples>> result ORV_GUARDED_BY(mutex);
};

// The job shares ownership of the pending record, so closeSound() can drop it while decoding still
// runs; the late result then goes to a record nobody reads.
void MoviePlayerView::openSound()
{
    if (!m_reader->hasAudio())
        return;
    auto pending = std::make_shared<PendingSound>();
    // Mono stays mono (the device layer spreads it over the speakers): half the memory of a recorded movie's sound.
    pending->channels = m_reader->audioChannels() == 1 ? 1 : 2;
    // From the file the pictures come from, not from whatever is at the path by now.
    pf::DispatchQueue::global().async([pending, reading = m_reader->soundReading(soundSampleRate, pending->channels)] {
        auto track = reading();
        pf::MutexLocker lock(pending->mutex);
        pending->result = std::move(track);
        pending->done.notifyAll();
    });
    m_pending = std::move(pending);
}

void MoviePlayerView::awaitSound()
{
    adoptSound(true);
}

// Called from play(), seek() and each step, so the sound joins at the first chance after its
// decoding ends. The pending record is dropped before the device is tried, so a failure is not
// tried again until the next load.
void MoviePlayerView::adoptSound(bool wait)
{
    if (!m_pending)
        return;
    std::optional<pf::Result<AudioSamples>> track;
    {
        pf::MutexLocker lock(m_pending->mutex);
        if (!m_pending->result && wait)
            m_pending->done.wait(
                lock, [this]() ORV_REQUIRES(m_pending->mutex) { return m_pending->result.has_value(); });
        if (!m_pending->result)
            return;
        // Moved out under the lock, whose scope ends before the record holding the mutex is let
        // go.
        track = std::move(m_pending->result);
    }
    int channels = m_pending->channels;
    m_pending.reset();
    if (track->isError()) {
        pf::console("The movie plays without sound: " + track->error().message);
        return;
    }
    auto output = makeSoundOutput();
    if (!output)
        return;
    auto sound = std::make_shared<Sound>();
    sound->track = std::move(track->value());
    // The callback owns a share of the track, so the samples live as long as the output may pull
    // them.
    auto opened
        = output->open(soundSampleRate, channels, [sound](std::int16_t* out, int frames) { sound->fill(out, frames); });
    if (opened.isError()) {
        static bool said = false;
        if (!said)
            pf::console("Movies play without sound: " + opened.error().message);
        said = true;
        return;
    }
    m_sound = std::move(sound);
    m_output = std::move(output);
    syncSound(true);
    if (m_playing)
        m_output->setPaused(false);
}

void MoviePlayerView::closeSound()
{
    m_pending.reset();
    if (m_output)
        m_output->close();
    m_output.reset();
    m_sound.reset();
}

bool MoviePlayerView::hasSound() const
{
    return m_sound && m_output;
}

double MoviePlayerView::soundTime() const
{
    if (!hasSound())
        return m_time;
    // The head is what was pulled, not what is heard. With the head at 98400 (2.05 s), a latency
    // of 0.05 s and 0.01 s since the pull, the sound heard is at 2.01 s.
    return double(m_sound->head.load()) / soundSampleRate - m_output->latency() + m_output->secondsSincePull();
}

void MoviePlayerView::syncSound(bool force)
{
    if (!hasSound())
        return;
    // Small drift is left alone, since each correction is a jump in the sound. At 24 frames a
    // second the limit is about 0.021 s. The head is set ahead by the latency: for movie time 2 s
    // and 0.05 s latency it becomes 98400.
    if (force || std::abs(soundTime() - m_time) > m_interval / 2)
        m_sound->head = std::llround((m_time + m_output->latency()) * soundSampleRate);
}

void MoviePlayerView::unload()
{
    // Pausing comes first, while the output is still there to be paused.
    pause();
    closeSound();
    m_reader.reset();
    m_shown.reset();
    m_next.reset();
    m_path.clear();
    m_duration = 0;
    m_time = 0;
    m_shownTime = 0;
    m_atEnd = false;
    setNeedsDisplay();
}

bool MoviePlayerView::hasMovie() const
{
    return static_cast<bool>(m_reader);
}

const gfx::Image* MoviePlayerView::shownFrame() const
{
    // Points into the frame on show, so it holds only until another frame takes its place or the
    // movie is unloaded.
    return m_shown ? &m_shown->image : nullptr;
}

void MoviePlayerView::play()
{
    if (!m_reader || m_playing)
        return;
    // A looping player needs no seek here: its next step wraps the time past the end by itself.
    if (m_atEnd && !m_looping)
        seek(0);
    m_playing = true;
    adoptSound(false);
    if (hasSound()) {
        syncSound(true);
        m_output->setPaused(false);
    }
    // A weak reference, so the link does not keep the view alive. It needs a view owned by a
    // shared_ptr, as create() makes it.
    std::weak_ptr<View> weak = weak_from_this();
    m_link = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
        if (auto self = std::static_pointer_cast<MoviePlayerView>(weak.lock()))
            self->step(link.duration());
    });
}

void MoviePlayerView::pause()
{
    m_playing = false;
    if (hasSound())
        m_output->setPaused(true);
    if (m_link) {
        m_link->invalidate();
        m_link.reset();
    }
}

void MoviePlayerView::seek(double seconds)
{
    if (!m_reader)
        return;
    // Infinity counts as unusable too and goes to the start, not to the end.
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    seconds = std::min(seconds, m_duration);
    m_atEnd = false;
    m_time = seconds;
    showFrameAt(seconds);
    adoptSound(false);
    syncSound(true);
}

// Fills the next frame and learns the frame length from the gap between two presentation times. A
// read error is treated like the end of the movie.
bool MoviePlayerView::decodeNext()
{
    auto sample = m_reader->nextVideoSample();
    if (sample.isError() || !sample.value().isValid()) {
        // Containers often end at the last frame's start; the movie lasts until that frame's own end.
        m_next.reset();
        // With the last frame at 0.96 s, frames 0.04 s apart and a container length of 0.96 s, the
        // duration becomes 1.0 s.
        if (m_lastDecoded >= 0)
            m_duration = std::max(m_duration, m_lastDecoded + m_interval);
        return false;
    }
    double at = sample.value().presentationTime().inSeconds();
    if (m_lastDecoded >= 0 && at > m_lastDecoded)
        m_interval = at - m_lastDecoded;
    m_lastDecoded = at;
    auto image = sample.value().imageBuffer()->toImage();
    if (image.isError()) {
        m_next.reset();
        return false;
    }
    m_next = std::make_unique<Frame>(Frame { std::move(image.value()), at });
    return true;
}

// Leaves on show the last frame at or before the time. With frames at 0, 0.04 and 0.08 s, a time
// of 0.05 shows the one at 0.04 and keeps 0.08 waiting. The tiny tolerance absorbs rounding in the
// times.
void MoviePlayerView::showFrameAt(double seconds)
{
    // Back in time, or more than a second ahead: jump to the key frame before the time and decode forward.
    bool back = m_shown && seconds + 1e-9 < m_shown->time;
    bool farAhead = m_next && seconds > m_next->time + 1;
    if (back || farAhead) {
        if (m_reader->seek(seconds).isError() && m_reader->rewind().isError())
            return;
        // Forgets the last time, so the jump is not measured as a frame's length.
        m_lastDecoded = -1;
        decodeNext();
        if (m_next && m_next->time > seconds + 1e-9) {
            // The container's key frame lies after the time: only the start can give the frame before it.
            if (m_reader->rewind().isError())
                return;
            decodeNext();
        }
        if (!m_next)
            return;
        // Taken even if it lies after the time, so a movie whose first picture starts late still
        // shows one.
        m_shown = std::move(m_next);
        decodeNext();
    }
    while (m_next && m_next->time <= seconds + 1e-9) {
        m_shown = std::move(m_next);
        decodeNext();
    }
    if (m_shown && m_shown->time != m_shownTime) {
        m_shownTime = m_shown->time;
        setNeedsDisplay();
    } else if (m_shown) {
        setNeedsDisplay();
    }
}

void MoviePlayerView::step(double elapsed)
{
    if (!m_playing || !m_reader)
        return;
    adoptSound(false);
    double time = m_time + std::max(0.0, elapsed);
    // Decoding up to the time first finds the end, which tells the last frame's own length.
    showFrameAt(std::min(time, m_duration));
    if (time >= m_duration && !m_next) {
        if (m_looping && m_duration > 0) {
            // Keeps the overshoot so the loop does not lose time: 2.01 s in a movie of 2 s goes on
            // at 0.01 s.
            time = std::fmod(time, m_duration);
            m_time = time;
            showFrameAt(time);
        } else {
            m_time = m_duration;
            m_atEnd = true;
            // Paused before the callbacks run, so that one of them may call play() or load()
            // without being stopped again afterwards.
            pause();
            // The callbacks may clear or replace themselves, or let go of this view: each runs from its own copy,
            // with the view kept alive until both are done.
            auto keep = shared_from_this();
            if (auto timed = onTime)
                timed(m_time);
            if (auto ended = onPlayedToEnd)
                ended();
            return;
        }
    } else {
        m_time = std::min(time, m_duration);
    }
    // After a loop the sound is nearly a whole movie ahead of the time, so this check also brings
    // it back to the start.
    syncSound(false);
    if (auto timed = onTime)
        timed(m_time);
}

void MoviePlayerView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_shown)
        return;
    gfx::Size size { double(m_shown->image.pixelWidth()), double(m_shown->image.pixelHeight()) };
    context.drawImage(m_shown->image, ui::placeContent(size, bounds(), ui::ContentMode::scaleAspectFit));
}

}
