#pragma once
// MoviePlayerView: a view that plays a movie file on the window clock, pictures and sound, once or looping.

#include "platform/core/Result.h"
#include "platform/ui/View.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace ui {
class DisplayLink;
}

namespace media {

class MovieReader;
class SoundOutput;

/// Shows one movie's frames, fitted to its bounds with the aspect kept (letterboxed over the background). Time
/// runs on the window clock while playing: every window tick shows the frame due at the current movie time. A
/// looping player starts over at the end without a gap; a player that plays once pauses on its last frame and
/// runs `onPlayedToEnd`. Frames are decoded on the main thread as they fall due, so it suits the short clips and
/// gallery movies it serves. A movie with sound plays it through a sound output (see makeSoundOutput()), resampled
/// to 48 kHz and decoded on the background queue while the first frame shows (a movie played before that starts
/// silent and the sound joins in step); the sound follows the picture: whenever what is heard strays from the movie
/// time by more than half a frame, the sound is moved back under the picture. Without a sound device the movie plays
/// silently. Main thread only.
class MoviePlayerView : public ui::View {
public:
    static std::shared_ptr<MoviePlayerView> create(gfx::Rect frame = {});
    ~MoviePlayerView() override;

    /// Opens the movie and shows its first frame, paused at time 0. A failure leaves the player empty.
    pf::Result<void> load(const std::filesystem::path&);
    /// Shows nothing and stops.
    void unload();
    bool hasMovie() const;
    const std::filesystem::path& moviePath() const { return m_path; }

    void play();
    void pause();
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_looping; }
    void setLooping(bool looping) { m_looping = looping; }

    /// Shows the last frame at or before the time, clamped to the movie; playing goes on from there. A jump lands
    /// through the key frame before the time, so it costs at most one group of pictures.
    void seek(double seconds);
    double currentTime() const { return m_time; }
    /// Seconds; 0 while empty. Until the player has reached the last frame once this is the container's length,
    /// which may end at the last frame's start rather than its end.
    double duration() const { return m_duration; }
    /// The presentation time of the frame on show.
    double shownFrameTime() const { return m_shownTime; }
    /// The frame on show, empty while there is none.
    const gfx::Image* shownFrame() const;

    /// Whether the movie has a sound track that plays (false without a device to play it on, and while it is
    /// still being decoded).
    bool hasSound() const;
    /// Waits for the sound track's decoding, if it is still going on, and takes the sound device.
    void awaitSound();
    /// The movie time of the sound being heard now; the movie time when there is no sound.
    double soundTime() const;
    static constexpr int soundSampleRate = 48000;

    /// Runs when a player that plays once reaches the end (after it paused there).
    std::function<void()> onPlayedToEnd;
    /// Runs on every tick while playing, with the movie time.
    std::function<void(double seconds)> onTime;

protected:
    explicit MoviePlayerView(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect dirty) override;

private:
    void step(double elapsed);
    void showFrameAt(double seconds);
    bool decodeNext();

    void openSound();
    /// Takes the decoded sound once it is there; with `wait`, waits for it.
    void adoptSound(bool wait);
    void closeSound();
    /// Puts the sound under the picture when it strayed, or `force`d.
    void syncSound(bool force);

    struct Frame;
    struct Sound;
    struct PendingSound;
    std::filesystem::path m_path;
    std::shared_ptr<PendingSound> m_pending;
    std::shared_ptr<Sound> m_sound;
    std::shared_ptr<SoundOutput> m_output;
    std::unique_ptr<MovieReader> m_reader;
    std::unique_ptr<Frame> m_shown;
    std::unique_ptr<Frame> m_next;
    std::shared_ptr<ui::DisplayLink> m_link;
    double m_duration { 0 };
    double m_time { 0 };
    double m_lastDecoded { -1 };
    double m_interval { 1.0 / 24 };
    double m_shownTime { 0 };
    bool m_playing { false };
    bool m_looping { false };
    bool m_atEnd { false };
};

}
