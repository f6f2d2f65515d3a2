#pragma once
// StoryBoardView: a transparent board marking one camera move with arrows against its edges or in its corners.

#include "app/storyboard/ArrowElement.h"

#include "platform/ui/View.h"

#include <string>
#include <vector>

namespace orv {

/// Rebuilt from scratch (every subview removed) whenever its colour or move is written and at every layout pass,
/// so it is complete as soon as it is made, also off screen. Touches pass through it. Main thread only.
class StoryBoardView : public ui::View {
public:
    enum class StoryboardType {
        dollyIn,
        dollyOut,
        zoomIn,
        zoomOut,
        panRight,
        panLeft,
        tiltUp,
        tiltDown,
        craneDown,
        craneUp
    };
    static const std::vector<StoryboardType>& allCases();
    static std::string title(StoryboardType);

    static std::shared_ptr<StoryBoardView> create(gfx::Rect frame, StoryboardType, gfx::Color color);

    const gfx::Color& currentColor() const { return m_currentColor; }
    void setCurrentColor(gfx::Color);
    StoryboardType storyboardType() const { return m_storyboardType; }
    void setStoryboardType(StoryboardType);

    /// Removes every subview and builds the arrows of the current move for the current size and colour.
    void updateStoryBoard();
    /// A square holder of a sixth of the height at the origin, holding one turned element; no move uses it.
    std::shared_ptr<ui::View> longArrow(double degrees, ArrowElement::ArrowType);

protected:
    explicit StoryBoardView(gfx::Rect frame);
    void layoutSubviews() override { updateStoryBoard(); }

private:
    void zoom(ArrowElement::ArrowType);
    void pan(bool left);
    void dolly(bool out);
    void crane(bool down);
    void tilt(bool up);
    std::shared_ptr<ArrowElement> element(gfx::Rect, ArrowElement::ArrowType);
    std::shared_ptr<ui::View> holder(gfx::Size, ArrowElement::ArrowType);

    gfx::Color m_currentColor;
    StoryboardType m_storyboardType { StoryboardType::dollyIn };
};

}
