/*
 * Puts a play mark and a transport bar over a movie view and keeps them in step with it. Taps, the
 * bar's button and the scrub bar act on `m_player`; `updateMark` and `updateTime` then read its
 * state back into the controls, so no second record of playing or position is kept. A path that is
 * set while the player has no movie means the movie cannot be played, and both `updateTime` and
 * `layoutSubviews` test for that. `create` does the wiring, because the callbacks need a weak
 * pointer to a finished object.
 */
#include "app/galleryvideo/GalleryVideoPlayer.h"

#include "app/gallerydata/MediaTrash.h"
#include "app/gallerydata/PhotoMetadata.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <fmt/format.h>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace orv {

namespace {

constexpr double markSide = 64;
constexpr double timeWidth = 64;

/// The transport button's picture: a triangle to play, two bars to pause, white, in a 20-point square.
gfx::Image transportIcon(bool pause)
{
    return gfx::ImageRenderer({ 20, 20 }, 2).image([pause](gfx::GraphicsContext& context) {
        context.setFillColor(gfx::Color::white());
        if (pause) {
            context.fillRect({ 4, 3, 4, 14 });
            context.fillRect({ 12, 3, 4, 14 });
            return;
        }
        gfx::BezierPath triangle;
        triangle.moveTo({ 5, 3 });
        triangle.lineTo({ 17, 10 });
        triangle.lineTo({ 5, 17 });
        triangle.close();
        context.fillPath(triangle);
    });
}

std::shared_ptr<ui::Label> timeLabel(gfx::TextAlignment alignment)
{
    auto label = ui::Label::create({ 0, 0, timeWidth, GalleryVideoPlayer::barHeight });
    label->setFont(gfx::Font::monospacedSystemFont(13));
    label->setTextColor(gfx::Color::white());
    label->setTextAlignment(alignment);
    return label;
}

/// A dark disc with a white triangle pointing right.
class PlayMark : public ui::View {
public:
    static std::shared_ptr<PlayMark> create() { return std::shared_ptr<PlayMark>(new PlayMark()); }

protected:
    PlayMark()
        : View({ 0, 0, markSide, markSide })
    {
        // The mark lies over the middle of the picture; with interaction on it would take the taps
        // meant for the player below.
        setUserInteractionEnabled(false);
    }
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext& context, gfx::Rect) override
    {
        auto box = bounds();
        context.setFillColor(gfx::Color::black().withAlpha(0.55));
        context.fillPath(gfx::BezierPath::oval(box));
        gfx::BezierPath triangle;
        // The corners are fractions of the side. Their mean is the disc's centre, (0.38 + 0.74 +
        // 0.38) / 3 = 0.5 across and (0.28 + 0.5 + 0.72) / 3 = 0.5 down, so the triangle looks
        // centred although its box sits right of the middle.
        double s = box.size.width;
        triangle.moveTo({ s * 0.38, s * 0.28 });
        triangle.lineTo({ s * 0.74, s * 0.5 });
        triangle.lineTo({ s * 0.38, s * 0.72 });
        triangle.close();
        context.setFillColor(gfx::Color::white());
        context.fillPath(triangle);
    }
};

}

std::shared_ptr<GalleryVideoPlayer> GalleryVideoPlayer::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<GalleryVideoPlayer>(new GalleryVideoPlayer(frame));
    view->addSubview(view->m_player);
    view->addSubview(view->m_playMark);
    // This view owns the player and its recognizer, so their closures hold it weakly to avoid a
    // cycle.
    std::weak_ptr<GalleryVideoPlayer> weak = view;
    // Playback ends here without a tap, so the mark and the button have to be brought up to date
    // from this callback.
    view->m_player->onPlayedToEnd = [weak] {
        if (auto self = weak.lock())
            self->updateMark();
    };
    view->m_player->onTime = [weak](double) {
        if (auto self = weak.lock())
            self->updateTime();
    };
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->togglePlayback();
    });
    // The recognizer sits on the picture and not on the whole view, so a touch on the bar does not
    // also toggle playback.
    view->m_player->addGestureRecognizer(tap);
    // Comes last so that the bar lies above the picture and the mark, and after the shared pointer
    // is made, which `shared_from_this` in there needs.
    view->buildTransport();
    return view;
}

std::string transportTimeText(double seconds)
{
    // A NaN would pass the `< 0` test, hence the separate test for finite values.
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    // Rounded to the nearest second as the gallery's duration badge is, so both say the same of one movie.
    auto parts = TimeCodeParts::of(seconds);
    // Minutes are padded only behind hours: 62 seconds reads 1:02 and 3723 seconds 1:02:03.
    if (parts.hours > 0)
        return fmt::format("{}:{:02}:{:02}", parts.hours, parts.minute, parts.second);
    return fmt::format("{}:{:02}", parts.minute, parts.second);
}

void GalleryVideoPlayer::buildTransport()
{
    m_bar = ui::View::create();
    m_bar->setBackgroundColor(gfx::Color::black().withAlpha(0.55));
    addSubview(m_bar);
    std::weak_ptr<GalleryVideoPlayer> weak = std::static_pointer_cast<GalleryVideoPlayer>(shared_from_this());

    m_playButton = ui::Button::create({ 0, 0, barHeight, barHeight });
    m_playButton->setImage(transportIcon(false));
    m_playButton->addAction(ui::touchUpInside, [weak](ui::Control&, ui::ControlEvent) {
        if (auto self = weak.lock())
            self->togglePlayback();
    });
    m_bar->addSubview(m_playButton);

    m_currentTime = timeLabel(gfx::TextAlignment::right);
    m_length = timeLabel(gfx::TextAlignment::left);
    m_bar->addSubview(m_currentTime);
    m_bar->addSubview(m_length);

    m_scrubBar = ui::Slider::create({ 0, 0, 100, barHeight });
    m_scrubBar->setMinimumTrackTintColor(gfx::Color::white());
    m_scrubBar->setMaximumTrackTintColor(gfx::Color::white().withAlpha(0.3));
    // Makes the slider report while it is dragged, which is what lets the picture follow the
    // thumb.
    m_scrubBar->setContinuous(true);
    m_scrubBar->addAction(ui::touchDown, [weak](ui::Control&, ui::ControlEvent) {
        // Playing stops under the finger and goes on where it lets go.
        if (auto self = weak.lock()) {
            // Read before the pause, after which the player would no longer say that it was
            // playing. The mark and the button are left alone until the release.
            self->m_playingBeforeScrub = self->m_player->isPlaying();
            self->m_player->pause();
        }
    });
    m_scrubBar->addAction(ui::valueChanged, [weak](ui::Control& control, ui::ControlEvent) {
        if (auto self = weak.lock()) {
            // The cast holds because this action is added to the slider only.
            self->m_player->seek(static_cast<ui::Slider&>(control).value());
            self->updateTime();
        }
    });
    // Each way a touch can end is listened to; leaving one out would keep the movie paused after
    // that kind of release.
    m_scrubBar->addAction(
        ui::touchUpInside | ui::touchUpOutside | ui::touchCancel, [weak](ui::Control&, ui::ControlEvent) {
            if (auto self = weak.lock()) {
                if (self->m_playingBeforeScrub)
                    self->m_player->play();
                self->m_playingBeforeScrub = false;
                self->updateMark();
            }
        });
    m_bar->addSubview(m_scrubBar);
    updateTime();
}

// With a movie the controls work. Before a path is set they are disabled but still shown. With a
// path and no movie the scrub bar is hidden and the length label carries the message.
void GalleryVideoPlayer::updateTime()
{
    bool playable = m_player->hasMovie();
    m_playButton->setEnabled(playable);
    m_playButton->setAlpha(playable ? 1 : 0.4);
    m_scrubBar->setEnabled(playable);
    m_scrubBar->setHidden(!playable && !m_path.empty());
    if (!playable && !m_path.empty()) {
        m_currentTime->setText("");
        m_length->setText("Cannot play this movie");
        return;
    }
    double length = m_player->duration();
    // Keeps the slider's maximum above 0 when the length is 0.
    m_scrubBar->setMaximumValue(float(std::max(length, 0.001)));
    // During a drag the thumb leads and the player follows; writing the player's time back would
    // pull the thumb from under the finger.
    if (!m_scrubBar->isTracking())
        m_scrubBar->setValue(float(m_player->currentTime()));
    m_currentTime->setText(transportTimeText(m_player->currentTime()));
    m_length->setText(transportTimeText(length));
}

GalleryVideoPlayer::GalleryVideoPlayer(gfx::Rect frame)
    : View(frame)
    , m_player(media::MoviePlayerView::create(gfx::Rect({ 0, 0 }, frame.size)))
    , m_playMark(PlayMark::create())
{
    setBackgroundColor(gfx::Color::black());
    m_player->setBackgroundColor(gfx::Color::black());
}

void GalleryVideoPlayer::setMoviePath(const std::filesystem::path& path)
{
    ORV_ASSERT_MAIN_THREAD();
    // The declarative page's update closure can pass the same path again, and a reload would lose
    // the position.
    if (path == m_path)
        return;
    // Kept even when loading fails, since a path without a movie is what brings up the message in
    // the bar.
    m_path = path;
    // The movie may have come through the synced folder, which anyone on the crew can write: the reader opens it
    // once and refuses a link, a pipe or a device there.
    if (auto loaded = m_player->load(path); loaded.isError()) {
        // Only a refused file is noted in the console; other failures show in the bar alone.
        if (loaded.error().code == mediaFileRules.refusal)
            pf::console("The movie " + path.filename().string() + " is not played: " + loaded.error().message);
        // An earlier movie must not stay on under the new path, and `hasMovie` has to be false for
        // the message to appear.
        m_player->unload();
    }
    updateMark();
    updateTime();
    // The length label's frame depends on whether there is a movie, so a new path needs a new
    // layout.
    setNeedsLayout();
}

void GalleryVideoPlayer::togglePlayback()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_player->hasMovie())
        return;
    if (m_player->isPlaying()) {
        m_player->pause();
    } else {
        // At the end, say at 12 of 12 seconds, play starts over. The test for a length above 0 is
        // needed because with a length of 0 a time of 0 would already count as the end.
        if (m_player->duration() > 0 && m_player->currentTime() >= m_player->duration())
            m_player->seek(0);
        m_player->play();
    }
    updateMark();
}

// Ends in `updateTime`, which therefore must not call back here.
void GalleryVideoPlayer::updateMark()
{
    bool playing = m_player->isPlaying();
    m_playMark->setHidden(playing);
    m_playButton->setImage(transportIcon(playing));
    updateTime();
}

void GalleryVideoPlayer::layoutSubviews()
{
    auto size = bounds().size;
    m_player->setFrame(gfx::Rect({ 0, 0 }, size));
    m_playMark->setFrame({ (size.width - markSide) / 2, (size.height - markSide) / 2, markSide, markSide });
    m_bar->setFrame({ 0, size.height - barHeight, size.width, barHeight });
    m_playButton->setFrame({ 4, 0, barHeight, barHeight });
    double left = 4 + barHeight;
    m_currentTime->setFrame({ left, 0, timeWidth, barHeight });
    // At a width of 400 the message runs from 54 to 388. The scrub bar keeps its old frame, which
    // does not show because `updateTime` hides it.
    if (!m_player->hasMovie() && !m_path.empty()) {
        // The bar says why nothing plays, across where the scrub bar would be.
        m_length->setFrame({ left + 6, 0, std::max(0.0, size.width - left - 18), barHeight });
        return;
    }
    // At a width of 400 the current time takes 48 to 112, the scrub bar 122 to 314 and the length
    // 326 to 390. The 22 is the gap of 12 before the length plus 10 at the right edge. At 208 or
    // less the scrub bar has no width left.
    double scrubLeft = left + timeWidth + 10;
    double scrubWidth = std::max(0.0, size.width - scrubLeft - timeWidth - 22);
    m_scrubBar->setFrame({ scrubLeft, 0, scrubWidth, barHeight });
    m_length->setFrame({ scrubLeft + scrubWidth + 12, 0, timeWidth, barHeight });
}

decl::AnyView videoPlayer(const std::filesystem::path& moviePath)
{
    // The view is made without a path; the second closure hands it over, and does so again when
    // the page is updated.
    return decl::ViewRepresentable::of<GalleryVideoPlayer>([] { return GalleryVideoPlayer::create(); },
        [moviePath](GalleryVideoPlayer& player, const decl::EnvironmentValues&) { player.setMoviePath(moviePath); });
}

}
