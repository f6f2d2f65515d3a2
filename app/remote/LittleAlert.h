#pragma once
// LittleAlert: the small banner that rises from the bottom edge to say a shot has arrived.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// "IMAGE RECEIVED" on the accent colour. animateIn() rises by its own height in 0.5 s, stays 2 s, falls back in
/// 1 s and removes itself. Main thread only.
class LittleAlert : public ui::View {
public:
    static std::shared_ptr<LittleAlert> create(gfx::Rect frame);
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    void animateIn();

protected:
    explicit LittleAlert(gfx::Rect frame);

private:
    std::shared_ptr<StandardLabel> m_label;
};

}
