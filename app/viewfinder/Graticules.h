#pragma once
// Graticules: the tick scale of the exposure wheel, over the whole scrollable content.

#include "platform/ui/View.h"

#include <vector>

namespace orv {

/// Forty-one ticks from top to bottom: white ones over the middle half (the value range), long ones on its quarter
/// points, the longest and widest in the middle, and short dark-grey dots beyond the range. Transparent; drawn
/// once its frame is set. Main thread only.
class Graticules : public ui::View {
public:
    static std::shared_ptr<Graticules> create(gfx::Rect frame);

    struct Tick {
        double y { 0 };
        double length { 0 };
        double lineWidth { 1 };
        bool inRange { true };
        bool operator==(const Tick&) const = default;
    };
    /// The ticks of a scale of the given height, in drawing order.
    static std::vector<Tick> ticks(double height);

protected:
    explicit Graticules(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    bool drawsStrokes() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
