#pragma once
// OrvaneInstructions: the program's coach-mark tour over a list of a screen's controls.

#include "app/help/CoachMark.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class CoachMarksController;

/// Callers fill the lists (one text, and when given one list of highlighted words, per view), may add the "EXIT"
/// control, and start the tour over the top-most screen. The screen dims at alpha 0.6 and a tap on it, or on the
/// body, moves on. A mark without a text shows an empty body. The caller keeps the tour alive while it runs.
/// Main thread only.
class OrvaneInstructions : public CoachMarksDataSource, public std::enable_shared_from_this<OrvaneInstructions> {
public:
    static std::shared_ptr<OrvaneInstructions> create();

    std::vector<std::shared_ptr<ui::View>> coachMarksViews;
    std::vector<std::string> coachMarkText;
    /// Words of each mark's text shown in white (the first occurrence of each).
    std::optional<std::vector<std::vector<std::string>>> coachMarksHilights;
    /// Callers may give one orientation per mark; the engine chooses its own.
    std::vector<CoachMark::ArrowOrientation> coachMarksArrowPosition;
    std::function<void(int)> willShowClosure = [](int) {};
    std::function<void()> finishedClosure = [] {};

    const std::shared_ptr<CoachMarksController>& coachMarksController() const { return m_coachMarksController; }

    /// Gives the tour an "EXIT" control that ends it; call before `start()`.
    void addSkip();
    /// Over the application's top-most screen; nothing when there is none.
    void start();

    int numberOfCoachMarks(CoachMarksController&) override;
    CoachMark coachMarkAt(CoachMarksController&, int index) override;
    std::pair<std::shared_ptr<ui::View>, std::shared_ptr<ui::View>> coachMarkViews(
        CoachMarksController&, int index, const CoachMark&) override;
    void willShow(CoachMarksController&, int index) override;
    void didEnd(CoachMarksController&, bool skipped) override;

private:
    OrvaneInstructions() = default;

    std::shared_ptr<CoachMarksController> m_coachMarksController;
};

}
