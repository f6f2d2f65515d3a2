#pragma once
// GalleryVideoPlayer: a movie in the gallery's standard player, which a tap plays and pauses.

#include "platform/decl/AnyView.h"
#include "platform/ui/View.h"

#include <filesystem>
#include <memory>

namespace media {
class MoviePlayerView;
}

namespace orv {

/// Shows the movie's first frame, paused, with a play mark in the middle; a tap anywhere plays it (the mark goes)
/// or pauses it (the mark comes back). At the end it pauses on the last frame and a tap plays it from the start.
/// A file that cannot be opened leaves the player black with its mark. Main thread only.
class GalleryVideoPlayer : public ui::View {
public:
    static std::shared_ptr<GalleryVideoPlayer> create(gfx::Rect frame = {});

    const std::filesystem::path& moviePath() const { return m_path; }
    /// Opens another movie; the same path again changes nothing.
    void setMoviePath(const std::filesystem::path&);
    const std::shared_ptr<media::MoviePlayerView>& player() const { return m_player; }
    void togglePlayback();

protected:
    explicit GalleryVideoPlayer(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void updateMark();

    std::filesystem::path m_path;
    std::shared_ptr<media::MoviePlayerView> m_player;
    std::shared_ptr<ui::View> m_playMark;
};

/// The player in a declarative page, on the movie at the path; a new path reloads it.
decl::AnyView videoPlayer(const std::filesystem::path& moviePath);

}
