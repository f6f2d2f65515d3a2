#pragma once
// MyView: a transparent view whose one animatable number is reported, frame by frame, to a closure.

#include "platform/ui/View.h"

#include <functional>
#include <optional>

namespace ui {
class PinchGestureRecognizer;
}

namespace orv {

/// Changing `animatedValue` inside an animation block animates it with the block's timing, and `changeClosure`
/// gets every presented value (the last being the new value); outside a block it gets the new value once. The
/// view draws nothing of its own, whatever a subclass draws; only its subviews show. Main thread only.
class MyView : public ui::View {
public:
    static std::shared_ptr<MyView> create(gfx::Rect frame = {});

    /// Does nothing until set; an empty closure is skipped.
    std::function<void(double)> changeClosure = [](double) {};

protected:
    explicit MyView(gfx::Rect frame);
    bool drawsContent() const final { return false; }
    void draw(gfx::GraphicsContext&, gfx::Rect) final { }
    void displayAnimatedValue(double value) override;
};

/// A black line one point high that lets touches through. Main thread only.
class HorizontalSeparatorLine : public ui::View {
public:
    static std::shared_ptr<HorizontalSeparatorLine> create(double width);

protected:
    explicit HorizontalSeparatorLine(double width);
};

struct AxisScale {
    double x;
    double y;
    bool operator==(const AxisScale&) const = default;
};

/// A pinch split into a horizontal and a vertical scale, its departure from 1 shared between the axes in proportion
/// to the fingers' horizontal and vertical distance in `view`; none with fewer than two touches or none apart.
std::optional<AxisScale> scale(const ui::PinchGestureRecognizer&, const ui::View* view);

}
