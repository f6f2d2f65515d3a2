#pragma once
// FramelinesHolder: one saved frame-line set-up laid over a picture: its shading, frame lines and centre marker.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace orv {

class BasicFrameLines;
class CenterCross;
class FramelineMarkings;
class ShadedCutOut;

/// Its bounds are the picture. Works out where the set-up's frame lies from its aspect ratio (against the camera's
/// picture ratio), scaling and offsets, and stacks the shading, the frame lines and the centre marker over the
/// picture. Every refresh saves the set-up, so editors store each change at once. It has no layout pass of its own:
/// a resize takes effect at the next refresh. Main thread only.
class FramelinesHolder : public ui::View {
public:
    /// Over a picture whose width over height is `pictureAspectRatio` (the current camera's, desqueezed).
    static std::shared_ptr<FramelinesHolder> create(
        gfx::Rect frame, std::shared_ptr<FramelineMarkings>, double pictureAspectRatio);
    /// Over the picture of the current camera set-up of the program's model.
    static std::shared_ptr<FramelinesHolder> create(gfx::Rect frame, std::shared_ptr<FramelineMarkings>);

    double aspectRatio() const { return m_aspectRatio; }
    const std::shared_ptr<FramelineMarkings>& markings() const { return m_markings; }
    /// Draws the other set-up, and saves it.
    void setMarkings(std::shared_ptr<FramelineMarkings>);
    const std::shared_ptr<BasicFrameLines>& frameLines() const { return m_frameLines; }
    const std::shared_ptr<ShadedCutOut>& shadedCutOut() const { return m_shadedCutOut; }
    const std::shared_ptr<CenterCross>& centerCross() const { return m_centerCross; }

    /// The frame of the frame-line view: the fitted, scaled and offset frame inset by 1 point. A set-up whose stored
    /// ratio is not a positive number has no frame; nothing of it is drawn, and its record is left as it is.
    gfx::Rect rectForFrameLines() const;
    /// The offset of the frame from the centre, in points.
    gfx::Point linesOffset() const;
    /// The rectangle the shading leaves clear: the frame lines' current size at the offset centre.
    gfx::Rect innerRect() const;
    /// Where the frame stands in the free space of each axis, "0%" at the left (top), "100%" at the right (bottom);
    /// a frame with no free space on an axis reads "50%" there.
    std::string horizontalPercentage() const;
    std::string verticalPercentage() const;

    /// Saves the set-up, then lays out and redraws the three layers from it.
    void updateFrameLines();

protected:
    FramelinesHolder(gfx::Rect frame, std::shared_ptr<FramelineMarkings>, double pictureAspectRatio);

private:
    void build();
    bool hasUsableRatio() const;

    double m_aspectRatio { 1 };
    std::shared_ptr<FramelineMarkings> m_markings;
    std::shared_ptr<BasicFrameLines> m_frameLines;
    std::shared_ptr<ShadedCutOut> m_shadedCutOut;
    std::shared_ptr<CenterCross> m_centerCross;
};

}
