#pragma once
// TouchesHand: a clear view painting one of the hand pictures over its whole bounds.

#include "platform/ui/View.h"

namespace orv {

/// Writing `type` repaints; the colours show at the next repaint. Main thread only.
class TouchesHand : public ui::View {
public:
    enum class FingerType { pinch, twoFingers, oneFinger };

    static std::shared_ptr<TouchesHand> create(gfx::Rect frame, FingerType type);

    FingerType type() const { return m_type; }
    void setType(FingerType);
    gfx::Color handColor = gfx::Color::white();
    gfx::Color gestureCOlor;

protected:
    TouchesHand(gfx::Rect frame, FingerType type);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    FingerType m_type { FingerType::oneFinger };
};

}
