#pragma once
// VideoOverlaysView: the layer exactly over the live picture: the format rectangle with the frame lines in it, and
// the composition guide on top.

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class FramelineMarkings;
class FramelinesHolder;
class ThirdsView;

/// Knows where the chosen format's image lies inside the picture view (the aspect view, which clips) and holds
/// what is drawn there: one frame-line holder per current set-up, re-created at every layout pass, and the
/// composition guide, the top-most view, which also carries the viewfinder's gestures. Main thread only.
class VideoOverlaysView : public ui::View {
public:
    /// Where the layer reads the format and the current set-ups; the defaults read the program's model and user
    /// store at every pass.
    struct Sources {
        std::function<double()> formatAspectRatio;
        std::function<std::vector<std::shared_ptr<FramelineMarkings>>()> currentFrameMarkings;
    };
    static Sources standardSources();

    static std::shared_ptr<VideoOverlaysView> create(gfx::Rect frame, Sources = standardSources());

    const std::shared_ptr<ui::View>& aspectCroppedView() const { return m_aspectCroppedView; }
    const std::vector<std::shared_ptr<FramelinesHolder>>& frameMarkings() const { return m_frameMarkings; }
    const std::shared_ptr<ThirdsView>& thirdsView() const { return m_thirdsView; }

    /// The layer's width over its height.
    double currentAspectRatio() const;
    /// Fits the aspect view to the format: the whole layer unless the two ratios differ by more than 0.03.
    void upateAspectRatio();
    /// Replaces the holders by fresh ones for the current set-ups and says whether any are drawn.
    void updateFrameMarkings();
    /// Applies the chosen guide: the whole aspect view for thirds, a centred 1.615 to 1 box otherwise.
    void upddateThirdsView();

protected:
    VideoOverlaysView(gfx::Rect frame, Sources);
    void build();
    void layoutSubviews() override;

private:
    Sources m_sources;
    std::shared_ptr<ui::View> m_aspectCroppedView;
    std::vector<std::shared_ptr<FramelinesHolder>> m_frameMarkings;
    std::shared_ptr<ThirdsView> m_thirdsView;
};

}
