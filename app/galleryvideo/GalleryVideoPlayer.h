#pragma once
// GalleryVideoPlayer: a movie in the gallery's standard player: picture and sound, with its transport bar.

#include "platform/decl/AnyView.h"
#include "platform/ui/View.h"

#include <filesystem>
#include <memory>
#include <string>

namespace media {
class MoviePlayerView;
}
namespace ui {
class Button;
class Label;
class Slider;
}

namespace orv {

/// Shows the movie's first frame, paused, with a play mark in the middle and the transport bar along the bottom:
/// play/pause, the current time, the scrub bar and the movie's length. A tap on the picture or on the bar's button
/// plays (the mark goes) or pauses (the mark comes back); dragging the scrub bar shows the frame under the thumb
/// as it goes and goes on playing from there if it was playing. At the end it pauses on the last frame and play
/// starts it over. The movie's sound plays with it. A file that cannot be opened leaves the player black with its
/// mark and the bar saying "Cannot play this movie". Main thread only.
class GalleryVideoPlayer : public ui::View {
public:
    static std::shared_ptr<GalleryVideoPlayer> create(gfx::Rect frame = {});

    const std::filesystem::path& moviePath() const { return m_path; }
    /// Opens another movie; the same path again changes nothing.
    void setMoviePath(const std::filesystem::path&);
    const std::shared_ptr<media::MoviePlayerView>& player() const { return m_player; }
    void togglePlayback();
    /// The transport bar's parts.
    const std::shared_ptr<ui::Button>& playButton() const { return m_playButton; }
    const std::shared_ptr<ui::Slider>& scrubBar() const { return m_scrubBar; }
    const std::shared_ptr<ui::Label>& currentTimeLabel() const { return m_currentTime; }
    const std::shared_ptr<ui::Label>& lengthLabel() const { return m_length; }
    static constexpr double barHeight = 44;

protected:
    explicit GalleryVideoPlayer(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void updateMark();
    void updateTime();
    void buildTransport();

    std::filesystem::path m_path;
    std::shared_ptr<media::MoviePlayerView> m_player;
    std::shared_ptr<ui::View> m_playMark;
    std::shared_ptr<ui::View> m_bar;
    std::shared_ptr<ui::Button> m_playButton;
    std::shared_ptr<ui::Slider> m_scrubBar;
    std::shared_ptr<ui::Label> m_currentTime;
    std::shared_ptr<ui::Label> m_length;
    bool m_playingBeforeScrub { false };
};

/// A movie time as the transport shows it: "0:07", "12:30", "1:02:03"; negative and non-finite times read as 0.
std::string transportTimeText(double seconds);

/// The player in a declarative page, on the movie at the path; a new path reloads it.
decl::AnyView videoPlayer(const std::filesystem::path& moviePath);

}
