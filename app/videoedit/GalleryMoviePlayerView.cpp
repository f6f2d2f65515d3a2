// The detail cell's movie player.

#include "app/videoedit/GalleryMoviePlayerView.h"

#include "app/galleryviews/DetailCollectionViewCell.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/core/Console.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/GestureRecognizer.h"

#include <fmt/format.h>

namespace orv {

// Shows one movie with a play button over it and keeps the button in step with playback. A new
// view loads its movie, then connects a tap recogniser and the player's end callback, which both
// reach the view through a weak pointer. The callback sets m_atEnd, which tells the next tap to
// rewind before playing. The detail cell gets these views through the maker installed at the
// bottom.
std::shared_ptr<GalleryMoviePlayerView> GalleryMoviePlayerView::create(
    const std::filesystem::path& movie, gfx::Rect frame)
{
    auto view = std::shared_ptr<GalleryMoviePlayerView>(new GalleryMoviePlayerView(frame));
    // Runs once a shared_ptr owns the view: build calls shared_from_this, which throws inside a
    // constructor.
    view->build(movie);
    return view;
}

GalleryMoviePlayerView::GalleryMoviePlayerView(gfx::Rect frame)
    : ui::View(frame)
{
}

void GalleryMoviePlayerView::build(const std::filesystem::path& movie)
{
    setBackgroundColor(gfx::Color::black());
    m_player = media::MoviePlayerView::create(bounds());
    m_player->setBackgroundColor(gfx::Color::black());
    addSubview(m_player);
    if (auto loaded = m_player->load(movie); loaded.isError()) {
        pf::console(fmt::format("Cannot show the movie {}: {}", movie.filename().string(), loaded.error().message));
        // Leaving here keeps m_playButton null and attaches no tap, which is why layoutSubviews
        // and showButton test the pointer.
        return;
    }
    m_playButton = PlainIcon::create(
        { 0, 0, playButtonSize, playButtonSize }, SimpleButtonType::play, gfx::Color::white().withAlpha(0.85));
    m_playButton->setUserInteractionEnabled(false);
    addSubview(m_playButton);

    // The view owns the player and the recogniser, so a strong pointer in their callbacks would
    // form a cycle and keep all three alive.
    std::weak_ptr<GalleryMoviePlayerView> weak = std::static_pointer_cast<GalleryMoviePlayerView>(shared_from_this());
    m_player->onPlayedToEnd = [weak] {
        if (auto self = weak.lock()) {
            self->m_atEnd = true;
            self->showButton();
        }
    };
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->togglePlaying();
    });
    addGestureRecognizer(tap);
}

void GalleryMoviePlayerView::layoutSubviews()
{
    ui::View::layoutSubviews();
    m_player->setFrame(bounds());
    if (m_playButton)
        m_playButton->setCenter({ bounds().midX(), bounds().midY() });
}

void GalleryMoviePlayerView::togglePlaying()
{
    if (!m_player->hasMovie())
        return;
    if (m_player->isPlaying()) {
        m_player->pause();
        showButton();
        return;
    }
    if (m_atEnd) {
        // Cleared before play, so pausing midway and tapping again resumes from there instead of
        // rewinding.
        m_atEnd = false;
        m_player->seek(0);
    }
    m_player->play();
    m_playButton->setHidden(true);
}

void GalleryMoviePlayerView::showButton()
{
    if (m_playButton)
        m_playButton->setHidden(false);
}

void installGalleryMoviePlayer()
{
    DetailCollectionViewCell::setPlayerViewMaker([](const std::filesystem::path& movie, gfx::Rect frame) {
        return std::shared_ptr<ui::View>(GalleryMoviePlayerView::create(movie, frame));
    });
}

}
