#pragma once
// SAVideoRangeSlider: the trimming control: a strip of a movie's frames, two trim handles, a scrubber and a bubble.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Control;
class GestureRecognizer;
class ImageView;
class Label;
}

namespace media {
class MovieReader;
class SampleBuffer;
}

namespace orv {

class SAResizibleBubble;
class SASliderLeft;
class SASliderRight;
class SAVideoRangeSliderDelegate;

/// Handle positions are in the control's own points, the scrubber's from the strip's left edge; times are seconds
/// of the movie. The strip's frames are decoded on the main thread when it is built. The delegate is held weakly.
/// Main thread only.
class SAVideoRangeSlider : public ui::View {
public:
    static std::shared_ptr<SAVideoRangeSlider> create(
        gfx::Rect frame, std::filesystem::path videoUrl, gfx::Color color);
    ~SAVideoRangeSlider() override;

    std::weak_ptr<SAVideoRangeSliderDelegate> delegate;

    double leftPosition { 0 };
    double scrubberPosition { 0 };
    double rightPosition { 0 };
    double fps { 24 };
    bool scrubbingHandles { false };

    /// Longest and shortest range in seconds, 0 for no limit. Setting one puts the handles at 0 and at the
    /// limit's place; before the movie's length is known it only clears the range to the whole strip.
    double maxGap() const { return m_maxGap; }
    void setMaxGap(double);
    double minGap() const { return m_minGap; }
    void setMinGap(double);

    const std::shared_ptr<ui::Label>& bubleText() const { return m_bubleText; }
    const std::shared_ptr<ui::View>& topBorder() const { return m_topBorder; }
    const std::shared_ptr<ui::View>& bottomBorder() const { return m_bottomBorder; }
    const std::shared_ptr<SAResizibleBubble>& popoverBubble() const { return m_popoverBubble; }
    const std::shared_ptr<SASliderLeft>& leftThumb() const { return m_leftThumb; }
    const std::shared_ptr<SASliderRight>& rightThumb() const { return m_rightThumb; }
    const std::shared_ptr<ui::View>& scrubber() const { return m_scrubber; }
    const std::shared_ptr<ui::View>& centerView() const { return m_centerView; }
    const std::shared_ptr<ui::Control>& bgView() const { return m_bgView; }
    double durationSeconds() const { return m_durationSeconds; }
    double frameWidth() const { return m_frameWidth; }

    double theLeftPosition() const;
    double theRightPosition() const;
    double theScrubberPosition() const;

    /// Shows another movie: handles to the full width, strip emptied and built again 0.5 s later.
    void updateWithVideoURL(const std::filesystem::path&);
    void setPopoverBubbleSize(double width, double height);
    /// Moves the scrubber to a playback time, unless a handle is being dragged.
    void positionScrubber(float seconds);
    void normaliseScrubberPosition();

    void handleLeftPan(ui::GestureRecognizer&);
    void handleRightPan(ui::GestureRecognizer&);
    void handleCenterPan(ui::GestureRecognizer&);
    void handleScrubberPan(ui::GestureRecognizer&);

    void resetPlayPosition();
    void resetColors();
    void hideBubble();
    void setTimeLabel();
    std::string trimDurationStr() const;
    std::string trimIntervalStr() const;
    void removeAllVideoFrames();
    /// Builds the strip: reads the movie's length, then one frame for each slot of a thumbnail's width.
    void getMovieFrames();
    /// The frame at a time scaled to the strip's height, in an image view of the image's size; none on failure.
    std::shared_ptr<ui::ImageView> getImageAtTime(double seconds);
    std::string timeToStr(double seconds) const;

protected:
    SAVideoRangeSlider(gfx::Rect frame, std::filesystem::path videoUrl);
    void build(gfx::Color);
    void layoutSubviews() override;

private:
    void reportScrub(double seconds);
    void reportTrim(bool required);
    bool outsideGaps() const;
    /// What every step of a handle or range drag ends with: the bubble shows the range; the end of the drag puts
    /// the scrubber at the range's start and fades the bubble.
    void endOfRangeStep(ui::GestureRecognizer&);
    std::shared_ptr<ui::ImageView> thumbnailOf(const media::SampleBuffer&) const;
    std::shared_ptr<ui::ImageView> frameAtOrBefore(
        media::MovieReader&, double seconds, media::SampleBuffer* pending) const;

    std::shared_ptr<ui::Label> m_bubleText;
    std::shared_ptr<ui::View> m_topBorder;
    std::shared_ptr<ui::View> m_bottomBorder;
    std::shared_ptr<ui::Control> m_bgView;
    std::shared_ptr<ui::View> m_centerView;
    std::shared_ptr<ui::View> m_scrubber;
    std::shared_ptr<ui::View> m_leftOverlay;
    std::shared_ptr<ui::View> m_rightOverlay;
    std::shared_ptr<SASliderLeft> m_leftThumb;
    std::shared_ptr<SASliderRight> m_rightThumb;
    std::shared_ptr<SAResizibleBubble> m_popoverBubble;
    std::filesystem::path m_videoUrl;
    double m_frameWidth { 0 };
    double m_durationSeconds { 0 };
    double m_maxGap { 0 };
    double m_minGap { 0 };
    /// Counts rebuilds, so a delayed rebuild for an earlier movie does nothing.
    int m_generation { 0 };

    static constexpr double sliderBordersSize = 1;
    static constexpr double bgViewBordersSize = 1;
};

}
