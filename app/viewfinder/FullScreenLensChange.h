#pragma once
// FullScreenLensChange: the focal-length readout of the full-screen viewfinder, bold white text with a dark shadow.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace orv {

class StandardLabel;

/// Shows exactly the text its host writes, right-aligned so its end stays at the right edge; "32mm" until then.
/// Main thread only.
class FullScreenLensChange : public ui::View {
public:
    static std::shared_ptr<FullScreenLensChange> create(gfx::Rect frame);

    const std::shared_ptr<StandardLabel>& lensLabel() const { return m_lensLabel; }
    const std::string& lensMM() const { return m_lensMM; }
    /// Shown at once.
    void setLensMM(std::string);

protected:
    explicit FullScreenLensChange(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<StandardLabel> m_lensLabel;
    std::string m_lensMM { "32mm" };
};

}
