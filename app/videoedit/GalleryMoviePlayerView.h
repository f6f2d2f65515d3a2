#pragma once
// GalleryMoviePlayerView: the movie player of the gallery's detail cell, with a play button the user starts it by.

#include "platform/ui/View.h"

#include <filesystem>
#include <memory>

namespace media {
class MoviePlayerView;
}

namespace orv {

class PlainIcon;

/// The movie's picture fitted over black, paused on its first frame, with a play button in the middle while it is
/// paused; a tap anywhere on the view plays or pauses. It plays once: at the end it waits on the last frame with
/// the button back, and the next tap starts over. A movie that cannot be opened leaves the view black, without a
/// button. Main thread only.
class GalleryMoviePlayerView : public ui::View {
public:
    static std::shared_ptr<GalleryMoviePlayerView> create(const std::filesystem::path& movie, gfx::Rect frame);

    static constexpr double playButtonSize = 60;

    const std::shared_ptr<media::MoviePlayerView>& player() const { return m_player; }
    const std::shared_ptr<PlainIcon>& playButton() const { return m_playButton; }
    void togglePlaying();

protected:
    explicit GalleryMoviePlayerView(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void build(const std::filesystem::path& movie);
    void showButton();

    std::shared_ptr<media::MoviePlayerView> m_player;
    std::shared_ptr<PlainIcon> m_playButton;
    bool m_atEnd { false };
};

/// Gives every gallery detail cell this player for its movies; the program calls it once at launch.
void installGalleryMoviePlayer();

}
