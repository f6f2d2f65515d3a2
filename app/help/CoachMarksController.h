#pragma once
// CoachMarksController: the tour engine that dims a screen, cuts out one control after another and shows each
// control's explanation beside it.

#include "app/help/CoachMark.h"

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Button;
class ViewController;
}

namespace orv {

class PartiallyTransparentView;

/// Runs one tour at a time over a screen's view. Marks come from the data source in order from 0; a tap on the
/// body, or on the dimming when `overlayTakesTouches`, shows the next one; after the last, or on the skip control,
/// the overlay goes and the data source hears of the end once. Holds its data source weakly. Main thread only.
class CoachMarksController : public std::enable_shared_from_this<CoachMarksController> {
public:
    static std::shared_ptr<CoachMarksController> create();

    std::weak_ptr<CoachMarksDataSource> dataSource;
    gfx::Color overlayColor { gfx::Color::black() };
    bool overlayTakesTouches { true };
    /// Shown at the top right for the whole tour when set; tapping it ends the tour.
    std::shared_ptr<ui::Button> skipView;

    /// A mark whose hole is the view's frame, seen in the coordinates of the screen the tour runs over.
    CoachMark makeCoachMark(const ui::View&) const;

    /// Starts over the controller's view; nothing when a tour is running or there are no marks.
    void start(const std::shared_ptr<ui::ViewController>&);
    void start(const std::shared_ptr<ui::View>& over);
    /// Ends the tour as the skip control would.
    void stop(bool skipped = false);
    bool isShown() const { return m_overlay != nullptr; }
    /// The mark on screen; -1 when none.
    int currentIndex() const { return m_index; }
    /// The overlay over the screen while a tour runs.
    const std::shared_ptr<ui::View>& overlay() const { return m_overlay; }
    const std::shared_ptr<ui::View>& currentBody() const { return m_body; }
    const std::shared_ptr<ui::View>& currentArrow() const { return m_arrow; }
    /// Moves to the next mark, or ends the tour after the last.
    void showNext();

private:
    CoachMarksController() = default;
    void show(int index);

    std::shared_ptr<ui::View> m_overlay;
    std::shared_ptr<PartiallyTransparentView> m_dimming;
    std::shared_ptr<ui::View> m_body;
    std::shared_ptr<ui::View> m_arrow;
    int m_index { -1 };
    int m_count { 0 };
};

}
