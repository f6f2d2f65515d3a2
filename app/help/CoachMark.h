#pragma once
// CoachMark: one step of a coach-mark tour, and what the tour engine asks of the object that fills it.

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <utility>

namespace orv {

/// One step: the hole cut out of the dimming (in the overlay's coordinates), the widest the body may be and the
/// side of the body the arrow sits on: `top` puts the body below the hole with the arrow pointing up at it.
struct CoachMark {
    enum class ArrowOrientation { top, bottom };
    gfx::Rect cutOutPath;
    double maxWidth { 350 };
    std::optional<ArrowOrientation> arrowOrientation;
};

class CoachMarksController;

/// Fills a tour: its length, each mark and each mark's body and arrow. Main thread only.
class CoachMarksDataSource {
public:
    virtual ~CoachMarksDataSource() = default;
    virtual int numberOfCoachMarks(CoachMarksController&) = 0;
    virtual CoachMark coachMarkAt(CoachMarksController&, int index) = 0;
    /// The body, which moves the tour on when tapped, and the arrow, or none.
    virtual std::pair<std::shared_ptr<ui::View>, std::shared_ptr<ui::View>> coachMarkViews(
        CoachMarksController&, int index, const CoachMark&)
        = 0;
    /// Before each mark is shown.
    virtual void willShow(CoachMarksController&, int /*index*/) { }
    /// Once, when the last mark was passed or the skip control was tapped.
    virtual void didEnd(CoachMarksController&, bool /*skipped*/) { }
};

}
