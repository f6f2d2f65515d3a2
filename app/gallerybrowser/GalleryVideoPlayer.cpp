/*
 * Puts a movie view and a play mark into one view and lets a tap switch between playing and
 * paused. Whatever can change the playing state, a tap, a new path or the movie's end, finishes in
 * updateMark, which derives the mark from the player instead of keeping a flag of its own.
 * videoPlayer wraps the view for declarative pages and passes the path in on updates.
 */
#include "app/gallerybrowser/GalleryVideoPlayer.h"

#include "platform/decl/ViewRepresentable.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

namespace {

constexpr double markSide = 64;

/// A dark disc with a white triangle pointing right.
class PlayMark : public ui::View {
public:
    static std::shared_ptr<PlayMark> create() { return std::shared_ptr<PlayMark>(new PlayMark()); }

protected:
    PlayMark()
        : View({ 0, 0, markSide, markSide })
    {
        setUserInteractionEnabled(false);
    }
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext& context, gfx::Rect) override
    {
        auto box = bounds();
        context.setFillColor(gfx::Color::black().withAlpha(0.55));
        context.fillPath(gfx::BezierPath::oval(box));
        gfx::BezierPath triangle;
        // The corners are fractions of the width, chosen so that the triangle's centroid lies on
        // the disc's centre: (0.38 + 0.74 + 0.38) / 3 = 0.5, or 32 of 64 points.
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
    // The view owns the movie view and the recognizer, so a strong pointer in their callbacks
    // would form a cycle and keep all of them alive.
    std::weak_ptr<GalleryVideoPlayer> weak = view;
    view->m_player->onPlayedToEnd = [weak] {
        if (auto self = weak.lock())
            self->updateMark();
    };
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->togglePlayback();
    });
    view->addGestureRecognizer(tap);
    return view;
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
    if (path == m_path)
        return;
    // Stored before loading, so a path that failed to open is not tried again when the same path
    // is set once more.
    m_path = path;
    if (m_player->load(path).isError())
        m_player->unload();
    updateMark();
}

void GalleryVideoPlayer::togglePlayback()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_player->hasMovie())
        return;
    if (m_player->isPlaying()) {
        m_player->pause();
    } else {
        // Play at the end has to start over. The test for a positive duration keeps a movie of
        // length 0 from counting as finished, since 0 >= 0 holds.
        if (m_player->duration() > 0 && m_player->currentTime() >= m_player->duration())
            m_player->seek(0);
        m_player->play();
    }
    updateMark();
}

void GalleryVideoPlayer::updateMark()
{
    m_playMark->setHidden(m_player->isPlaying());
}

void GalleryVideoPlayer::layoutSubviews()
{
    auto size = bounds().size;
    m_player->setFrame(gfx::Rect({ 0, 0 }, size));
    // Centres the mark at its fixed size: in a 300 by 200 view its origin is (118, 68).
    m_playMark->setFrame({ (size.width - markSide) / 2, (size.height - markSide) / 2, markSide, markSide });
}

decl::AnyView videoPlayer(const std::filesystem::path& moviePath)
{
    // The second function may run on many page updates; setMoviePath returns early for an
    // unchanged path, so those updates do not interrupt playback.
    return decl::ViewRepresentable::of<GalleryVideoPlayer>([] { return GalleryVideoPlayer::create(); },
        [moviePath](GalleryVideoPlayer& player, const decl::EnvironmentValues&) { player.setMoviePath(moviePath); });
}

}
