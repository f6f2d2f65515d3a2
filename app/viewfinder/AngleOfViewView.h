#pragma once
// AngleOfViewView: a dark plate that flashes a horizontal and a vertical angle of view for about a second.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// Transparent, and so untouchable, until it is given angles. Each call schedules its own fade-out a second later,
/// and a pending one is never cancelled. Main thread only.
class AngleOfViewView : public ui::View {
public:
    static std::shared_ptr<AngleOfViewView> create(gfx::Rect frame);

    const std::shared_ptr<StandardLabel>& hLabel() const { return m_hLabel; }
    const std::shared_ptr<StandardLabel>& vLabel() const { return m_vLabel; }

    /// Degrees, shown to one decimal place.
    void updateLabels(double h, double v);

protected:
    explicit AngleOfViewView(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<StandardLabel> m_hLabel;
    std::shared_ptr<StandardLabel> m_vLabel;
};

}
