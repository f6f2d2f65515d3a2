#pragma once
// MovieEditor: plays a gallery shot's movie above the range slider and trims it in place or into a new shot.

#include "app/videoedit/SAVideoRangeSliderDelegate.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace media {
class MoviePlayerView;
}

namespace pf {
class DispatchQueue;
}

namespace ui {
class ActivityIndicatorView;
}

namespace orv {

class GalleryHandler;
class GalleryMoviePlayerProtocol;
class PhotoMetadata;
class SAVideoRangeSlider;

/// The picture fills the editor but for the slider's 50 points and a 5-point gap at the bottom; a tap on it plays
/// or pauses. The first layout with a shot loads its movie; the slider follows 0.1 s later. A trim is cut off the
/// main thread into a file of its own and replaces the shot's movie (or becomes a new shot's) only when complete;
/// a failed cut changes nothing and is reported on the console. Work it started keeps it alive until done; the
/// delegate is held weakly. Main thread only.
class MovieEditor : public ui::View, public SAVideoRangeSliderDelegate {
public:
    static std::shared_ptr<MovieEditor> create(gfx::Rect frame = {});
    ~MovieEditor() override;

    static constexpr double sliderHeight = 50;

    std::weak_ptr<GalleryMoviePlayerProtocol> delegate;
    const std::shared_ptr<PhotoMetadata>& meta() const { return m_meta; }
    /// The shot to edit; loaded at the next layout, which this asks for.
    void setMeta(std::shared_ptr<PhotoMetadata>);
    /// The handler that clones shots and writes thumbnails; empty: the shared model's.
    void setGalleryHandler(std::shared_ptr<GalleryHandler>);
    /// Where trims are cut; empty: the global background queue.
    void setWorkQueue(std::shared_ptr<pf::DispatchQueue> queue) { m_workQueue = std::move(queue); }

    const std::shared_ptr<media::MoviePlayerView>& playBackView() const { return m_playBackView; }
    const std::shared_ptr<SAVideoRangeSlider>& mySAVideoRangeSlider() const { return m_slider; }
    const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return m_spinner; }
    bool isPlaying() const { return m_isPlaying; }
    /// The length in seconds of the latest trim's range.
    std::optional<double> newDuration() const { return m_newDuration; }
    /// True from a trim's start until its file step has run.
    bool isBusy() const { return m_busy; }

    void playMovieAtPath(const std::filesystem::path&);
    void loadupSlider(const std::filesystem::path&);
    void reloadMovie(const std::filesystem::path&);
    void togglePlaying();
    void stopVideoIfNeccessary();

    /// Cuts the slider's range: true replaces the shot's movie, false saves the range as a new shot, which the
    /// editor then goes on editing.
    void trimVideo(bool overwrite);
    /// The frame under the scrubber becomes the shot's thumbnail.
    void makeKeyFrameHere();
    /// Puts the title card before the shot's movie through the gallery handler.
    void createPreRoll();

    void addSpinner();
    void stopSpinner();

    void trimButtonRequired(bool) override;
    void scrubbedToTime(float seconds) override;

protected:
    explicit MovieEditor(gfx::Rect frame);
    void layoutSubviews() override;

private:
    std::shared_ptr<MovieEditor> self();
    std::shared_ptr<GalleryHandler> handler() const;
    void observeTime(double seconds);
    void saveTempFile(bool overwrite, bool cut, double start, double length);
    void duplicateMovie(double start, double length);

    std::shared_ptr<media::MoviePlayerView> m_playBackView;
    std::shared_ptr<SAVideoRangeSlider> m_slider;
    std::shared_ptr<ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<PhotoMetadata> m_meta;
    std::shared_ptr<GalleryHandler> m_handler;
    std::shared_ptr<pf::DispatchQueue> m_workQueue;
    std::optional<double> m_newDuration;
    bool m_isPlaying { false };
    bool m_loading { false };
    bool m_busy { false };
};

}
