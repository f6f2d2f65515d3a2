#pragma once
// StreamHelp: the "Did you know?" panel about streaming: the animation on the left, the explanation on the right.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;
class StreamAnimation;

/// A tap anywhere fades the panel out and removes it. Main thread only.
class StreamHelp : public ui::View {
public:
    static constexpr const char* text = "Did you know?\n\nOrvane Stream can help you safely collaborate at a "
                                        "distance by broadcasting the screen of this device to other Orvane Pro "
                                        "users nearby.";
    static std::shared_ptr<StreamHelp> create(gfx::Rect frame);
    const std::shared_ptr<StreamAnimation>& animation() const { return m_animation; }
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }

protected:
    explicit StreamHelp(gfx::Rect frame);
    void build();

private:
    std::shared_ptr<StreamAnimation> m_animation;
    std::shared_ptr<StandardLabel> m_label;
};

}
