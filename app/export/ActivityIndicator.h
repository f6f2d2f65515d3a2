#pragma once
// ActivityIndicator: five dots chasing one another around a circle while an export runs.

#include "platform/decl/AnyView.h"
#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace ui {
class DisplayLink;
}

namespace orv {

/// The dots of the indicator as a ui view: at rest (all at the top, rotation 0, scales 1 down to 0.2) until it
/// enters a window, then turning for good, one turn each 1.5 s. They draw in the given colour (black when none),
/// in the largest centred square. Main thread only.
class ActivityDots : public ui::View {
public:
    static std::shared_ptr<ActivityDots> create(gfx::Rect frame = {});

    /// The scale of dot `index` (0 to 4) at rest and at the end of a turn.
    static double calcScale(int index, bool isAnimating);
    /// The vertical offset of every dot from the centre of a square of the size: width / 10 − height / 2.
    static double calcYOffset(gfx::Size);
    /// How far dot `index` has come through its turn, 0 to 1, a time in seconds after the start.
    static double progress(int index, double secondsSinceStart);

    bool isAnimating() const { return m_start.has_value(); }
    void setColor(std::optional<gfx::Color>);
    /// Moves the animation to the time on the window clock (the display link calls it every frame).
    void setTime(double now);

protected:
    explicit ActivityDots(gfx::Rect frame);
    void didMoveToWindow() override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<gfx::Color> m_color;
    std::optional<double> m_start;
    double m_now { 0 };
    std::shared_ptr<ui::DisplayLink> m_link;
};

/// The busy indicator of the export sheets: the dots in the environment's foreground colour, in the largest
/// square of the proposal. Shown while an export runs; removing it is the only way it stops.
class ActivityIndicator : public decl::AnyView {
public:
    ActivityIndicator();
};

}
