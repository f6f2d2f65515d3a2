// Playing a movie's pictures in a view, frame by frame on the window clock.

#include "platform/media/MoviePlayerView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/DisplayLink.h"

#include <algorithm>
#include <cmath>

namespace media {

struct MoviePlayerView::Frame {
    gfx::Image image;
    double time { 0 };
};

MoviePlayerView::MoviePlayerView(gfx::Rect frame)
    : ui::View(frame)
{
}

MoviePlayerView::~MoviePlayerView()
{
    if (m_link)
        m_link->invalidate();
}

std::shared_ptr<MoviePlayerView> MoviePlayerView::create(gfx::Rect frame)
{
    return std::shared_ptr<MoviePlayerView>(new MoviePlayerView(frame));
}

pf::Result<void> MoviePlayerView::load(const std::filesystem::path& path)
{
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
    m_shown = std::move(m_next);
    decodeNext();
    if (m_duration <= 0)
        m_duration = m_shown->time + m_interval;
    m_time = 0;
    m_shownTime = m_shown->time;
    setNeedsDisplay();
    return {};
}

void MoviePlayerView::unload()
{
    pause();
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
    return m_shown ? &m_shown->image : nullptr;
}

void MoviePlayerView::play()
{
    if (!m_reader || m_playing)
        return;
    if (m_atEnd && !m_looping)
        seek(0);
    m_playing = true;
    std::weak_ptr<View> weak = weak_from_this();
    m_link = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
        if (auto self = std::static_pointer_cast<MoviePlayerView>(weak.lock()))
            self->step(link.duration());
    });
}

void MoviePlayerView::pause()
{
    m_playing = false;
    if (m_link) {
        m_link->invalidate();
        m_link.reset();
    }
}

void MoviePlayerView::seek(double seconds)
{
    if (!m_reader)
        return;
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    seconds = std::min(seconds, m_duration);
    m_atEnd = false;
    m_time = seconds;
    showFrameAt(seconds);
}

bool MoviePlayerView::decodeNext()
{
    auto sample = m_reader->nextVideoSample();
    if (sample.isError() || !sample.value().isValid()) {
        // Containers often end at the last frame's start; the movie lasts until that frame's own end.
        m_next.reset();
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

void MoviePlayerView::showFrameAt(double seconds)
{
    if (m_shown && seconds + 1e-9 < m_shown->time) {
        // Back in time: start over and decode forward.
        if (m_reader->rewind().isError())
            return;
        m_shown.reset();
        m_lastDecoded = -1;
        decodeNext();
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
    double time = m_time + std::max(0.0, elapsed);
    // Decoding up to the time first finds the end, which tells the last frame's own length.
    showFrameAt(std::min(time, m_duration));
    if (time >= m_duration && !m_next) {
        if (m_looping && m_duration > 0) {
            time = std::fmod(time, m_duration);
            m_time = time;
            showFrameAt(time);
        } else {
            m_time = m_duration;
            m_atEnd = true;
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
