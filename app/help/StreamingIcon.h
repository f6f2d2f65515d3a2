#pragma once
// StreamingIcon: two device icons, one sliding in from the left while the other slides out to the right.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class PlainIcon;

/// Clips its icons and repeats the slide every 3 seconds for as long as it is in a window. Main thread only.
class StreamingIcon : public ui::View {
public:
    static std::shared_ptr<StreamingIcon> create(gfx::Rect frame);

    const std::shared_ptr<PlainIcon>& leftIcon() const { return m_leftIcon; }
    const std::shared_ptr<PlainIcon>& rightIcon() const { return m_rightIcon; }
    void animateAcross();

protected:
    explicit StreamingIcon(gfx::Rect frame);

private:
    std::shared_ptr<PlainIcon> m_leftIcon;
    std::shared_ptr<PlainIcon> m_rightIcon;
};

}
