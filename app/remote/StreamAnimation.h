#pragma once
// StreamAnimation: the teaser's picture of streaming: pulsing rings behind a framed picture with two small copies.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class PulsingRings;
class Unicorn;

/// The rings (8 pulses out to three quarters of the view's width, at half speed) run from creation. Main thread
/// only.
class StreamAnimation : public ui::View {
public:
    static std::shared_ptr<StreamAnimation> create(gfx::Rect frame);
    const std::shared_ptr<PulsingRings>& rings() const { return m_rings; }
    const std::shared_ptr<Unicorn>& picture() const { return m_picture; }
    /// A small picture, a quarter of the view's width wide, at the origin.
    virtual std::shared_ptr<Unicorn> addUnicorn();

protected:
    explicit StreamAnimation(gfx::Rect frame);
    void build();

private:
    std::shared_ptr<PulsingRings> m_rings;
    std::shared_ptr<Unicorn> m_picture;
};

}
