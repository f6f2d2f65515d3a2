#pragma once
// LittleAlert: the small banner that rises from the bottom edge to say a shot has arrived.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace orv {

class StandardLabel;

/// "IMAGE RECEIVED" (or another short text, in capitals) on the accent colour, on two lines where one does not hold
/// it. animateIn() rises by its own height in 0.5 s, stays 2 s, falls back in 1 s and removes itself. Main thread
/// only.
class LittleAlert : public ui::View {
public:
    static std::shared_ptr<LittleAlert> create(gfx::Rect frame, const std::string& text = "Image Received");
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    void animateIn();

protected:
    LittleAlert(gfx::Rect frame, const std::string& text);

private:
    std::shared_ptr<StandardLabel> m_label;
};

}
