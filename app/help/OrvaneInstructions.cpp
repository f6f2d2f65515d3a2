/*
 * Supplies a coach-mark engine with the content of a guided tour. The engine asks for the number
 * of marks, then for the placing and the views of a mark by index; the same index selects the
 * control, its text and its highlighted words from the public lists. Fill those lists and set the
 * closures before start(), because they are read while the tour runs. Progress and the end are
 * passed on to the caller's closures.
 */
#include "app/help/OrvaneInstructions.h"

#include "app/foundation/ColorConversions.h"
#include "app/help/CoachMarksController.h"
#include "app/help/HelpCoachMarkBodyView.h"
#include "app/help/TransparentCoachMarkArrowView.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace orv {

std::shared_ptr<OrvaneInstructions> OrvaneInstructions::create()
{
    std::shared_ptr<OrvaneInstructions> tour(new OrvaneInstructions());
    tour->m_coachMarksController = CoachMarksController::create();
    tour->m_coachMarksController->overlayColor = colorByChangingAlphaTo(gfx::Color::black(), 0.6);
    tour->m_coachMarksController->overlayTakesTouches = true;
    // The data source is the tour's own shared pointer, which does not exist yet inside the
    // constructor, so the link is made here.
    tour->m_coachMarksController->dataSource = tour;
    return tour;
}

void OrvaneInstructions::addSkip()
{
    auto skip = ui::Button::create(gfx::Rect { 0, 0, 60, 30 });
    skip->setTitle("EXIT");
    skip->setTitleColor(gfx::Color::black());
    roundCorner(*skip, 5);
    setBackgroundColor(*skip, helpBlue());
    m_coachMarksController->skipView = skip;
}

void OrvaneInstructions::start()
{
    // The top-most screen is looked up at the time of the call, so present the screen to be
    // explained first.
    m_coachMarksController->start(getTopMostViewController());
}

int OrvaneInstructions::numberOfCoachMarks(CoachMarksController&)
{
    return int(coachMarksViews.size());
}

CoachMark OrvaneInstructions::coachMarkAt(CoachMarksController& controller, int index)
{
    // An index outside the list throws std::out_of_range, and the entry is dereferenced, so the
    // list must hold no null views.
    CoachMark mark = controller.makeCoachMark(*coachMarksViews.at(std::size_t(index)));
    // Only narrows the engine's width: 600 becomes 400, while 320 stays.
    mark.maxWidth = std::min(mark.maxWidth, 400.0);
    return mark;
}

std::pair<std::shared_ptr<ui::View>, std::shared_ptr<ui::View>> OrvaneInstructions::coachMarkViews(
    CoachMarksController&, int index, const CoachMark& mark)
{
    auto body = HelpCoachMarkBodyView::create();
    auto at = std::size_t(index);
    body->hintLabel()->setText(at < coachMarkText.size() ? coachMarkText[at] : std::string());
    body->hintLabel()->setTextColor(gfx::Color::black());
    if (coachMarksHilights && at < coachMarksHilights->size()) {
        // An empty word would match everywhere and colour nothing useful.
        std::vector<std::string> words;
        for (const auto& word : (*coachMarksHilights)[at]) {
            if (!word.empty())
                words.push_back(word);
        }
        hilightWords(*body->hintLabel(), words, gfx::Color::white());
    }
    std::shared_ptr<ui::View> arrow;
    // Without an orientation the arrow stays null and the body is returned alone.
    if (mark.arrowOrientation)
        arrow = TransparentCoachMarkArrowView::create(*mark.arrowOrientation);
    return { body, arrow };
}

void OrvaneInstructions::willShow(CoachMarksController&, int index)
{
    // The default closure does nothing, but a caller may assign an empty one, and calling that
    // would throw.
    if (willShowClosure)
        willShowClosure(index);
}

// Ignores the flag, so the closure runs alike for a tour that was skipped and one seen to its end.
void OrvaneInstructions::didEnd(CoachMarksController&, bool)
{
    if (finishedClosure)
        finishedClosure();
}

}
