#pragma once
// AnimationView: an invisible driver that turns a view animation of a distance into one number a frame.

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace orv {

/// `distance` reads and writes the model value at once; inside an animation block the value on screen moves from
/// where it stands to the new one along the block's curve, and `update` gets it every frame, last with the new
/// value. Outside a block `update` gets the new value at once. Main thread only.
class AnimationView : public ui::View {
public:
    static std::shared_ptr<AnimationView> create(gfx::Rect frame = {});

    std::function<void(double)> update = [](double) {};
    double distance() const { return animatedValue(); }
    void setDistance(double value) { setAnimatedValue(value); }

protected:
    using ui::View::View;
    void displayAnimatedValue(double value) override;
};

}
