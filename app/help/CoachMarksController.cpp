/*
 * Lays a dimmed overlay over a screen and steps through the marks its data source describes.
 * `start` builds the overlay and calls `show`, which moves the hole and swaps the body and arrow;
 * taps lead to `showNext`, which shows the following mark or calls `stop`. A non-null `m_overlay`
 * is what marks a tour as running. The tap handlers hold the controller weakly, so its owner has
 * to keep it alive for the length of the tour.
 */
#include "app/help/CoachMarksController.h"

#include "app/animation/ViewMotion.h"
#include "app/help/PartiallyTransparentView.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace orv {

namespace {

/// Room between the hole and the arrow, and around the overlay's edges.
constexpr double gap = 2;
constexpr double margin = 10;

}

std::shared_ptr<CoachMarksController> CoachMarksController::create()
{
    return std::shared_ptr<CoachMarksController>(new CoachMarksController());
}

// The hole is measured against the overlay, so `coachMarkAt` is the place to call this; before
// `start` has built the overlay, the conversion gets null as its target.
CoachMark CoachMarksController::makeCoachMark(const ui::View& view) const
{
    CoachMark mark;
    const ui::View* into = m_overlay ? m_overlay.get() : nullptr;
    mark.cutOutPath = view.convertRectTo(view.bounds(), into);
    return mark;
}

void CoachMarksController::start(const std::shared_ptr<ui::ViewController>& controller)
{
    if (controller)
        start(controller->view());
}

void CoachMarksController::start(const std::shared_ptr<ui::View>& over)
{
    auto source = dataSource.lock();
    if (!over || !source || m_overlay)
        return;
    m_count = source->numberOfCoachMarks(*this);
    if (m_count <= 0)
        return;
    m_overlay = ui::View::create(over->bounds());
    m_dimming = PartiallyTransparentView::create(m_overlay->bounds(), {});
    m_dimming->setBackgroundColor(overlayColor);
    m_overlay->addSubview(m_dimming);
    over->addSubview(m_overlay);

    std::weak_ptr<CoachMarksController> weak = weak_from_this();
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock(); self && self->overlayTakesTouches)
            self->showNext();
    });
    m_dimming->addGestureRecognizer(tap);

    if (skipView) {
        skipView->sizeToFit();
        auto frame = skipView->frame();
        // A button that fits in 45 by 18 becomes 65 by 30, and in an overlay 400 points wide it
        // sits at x 315, y 20.
        frame.size.width = std::max(frame.size.width + 20, 60.0);
        frame.size.height = std::max(frame.size.height, 30.0);
        frame.origin = { m_overlay->bounds().size.width - frame.size.width - margin - 10, margin + 10 };
        skipView->setFrame(frame);
        skipView->addAction(
            ui::touchUpInside,
            [weak](ui::Control&, ui::ControlEvent) {
                if (auto self = weak.lock())
                    self->stop(true);
            },
            ui::ActionKey { this, "skip" });
        m_overlay->addSubview(skipView);
    }
    fadeInFromInvisible(*m_overlay);
    show(0);
}

void CoachMarksController::showNext()
{
    if (!m_overlay)
        return;
    if (m_index + 1 >= m_count) {
        stop(false);
        return;
    }
    show(m_index + 1);
}

void CoachMarksController::show(int index)
{
    auto source = dataSource.lock();
    if (!source) {
        stop(false);
        return;
    }
    m_index = index;
    source->willShow(*this, index);
    // The data source may call `stop` from `willShow`, which clears the overlay and dimming used
    // below.
    if (!m_overlay)
        return;
    if (m_body)
        m_body->removeFromSuperview();
    if (m_arrow)
        m_arrow->removeFromSuperview();

    CoachMark mark = source->coachMarkAt(*this, index);
    gfx::Rect hole = mark.cutOutPath;
    double overlayWidth = m_overlay->bounds().size.width;
    double overlayHeight = m_overlay->bounds().size.height;
    // The body goes on the roomier side of the hole.
    double midY = hole.origin.y + hole.size.height / 2;
    // In an overlay 800 points high, a hole at y 100 that is 40 high has its middle at 120, so the
    // body goes below: a 10-point arrow starts at 146 and the body at 156. The side is set before
    // `coachMarkViews` so that the source can choose a matching arrow.
    mark.arrowOrientation
        = midY < overlayHeight / 2 ? CoachMark::ArrowOrientation::top : CoachMark::ArrowOrientation::bottom;
    // The hole is cut 4 points larger on each side; the 4 in the arrow positions below allows for
    // that.
    m_dimming->setTransparentParts({ TransparentPart { hole.insetBy(-4, -4), 5 } });

    auto [body, arrow] = source->coachMarkViews(*this, index, mark);
    m_body = body;
    m_arrow = arrow;
    if (!m_body)
        return;

    double bodyWidth = std::min(mark.maxWidth, overlayWidth - 2 * margin);
    double bodyHeight = m_body->sizeThatFits({ bodyWidth, overlayHeight }).height;
    double arrowHeight = m_arrow ? m_arrow->frame().size.height : 0;
    double midX = hole.origin.x + hole.size.width / 2;
    // Centres the body on the hole but keeps it inside the margins: 350 points wide for a hole
    // centred at 380 in a 400-point overlay, it would start at 205 and is held to 40. The inner
    // `max` keeps the upper bound from falling below the lower, which `std::clamp` requires.
    double bodyX = std::clamp(midX - bodyWidth / 2, margin, std::max(margin, overlayWidth - bodyWidth - margin));
    double bodyY = 0;
    if (*mark.arrowOrientation == CoachMark::ArrowOrientation::top) {
        double arrowY = hole.origin.y + hole.size.height + 4 + gap;
        bodyY = arrowY + arrowHeight;
        if (m_arrow)
            m_arrow->setFrame(
                { midX - m_arrow->frame().size.width / 2, arrowY, m_arrow->frame().size.width, arrowHeight });
    } else {
        double arrowBottom = hole.origin.y - 4 - gap;
        bodyY = arrowBottom - arrowHeight - bodyHeight;
        if (m_arrow)
            m_arrow->setFrame({ midX - m_arrow->frame().size.width / 2, arrowBottom - arrowHeight,
                m_arrow->frame().size.width, arrowHeight });
    }
    m_body->setFrame({ bodyX, bodyY, bodyWidth, bodyHeight });
    m_overlay->addSubview(m_body);
    if (m_arrow)
        m_overlay->addSubview(m_arrow);
    // The body and arrow were just added on top, so the skip control is raised again to stay
    // uncovered.
    if (skipView)
        m_overlay->bringSubviewToFront(skipView);

    if (auto control = std::dynamic_pointer_cast<ui::Control>(m_body)) {
        std::weak_ptr<CoachMarksController> weak = weak_from_this();
        control->addAction(
            ui::touchUpInside,
            [weak](ui::Control&, ui::ControlEvent) {
                if (auto self = weak.lock())
                    self->showNext();
            },
            ui::ActionKey { this, "next" });
    }
}

void CoachMarksController::stop(bool skipped)
{
    if (!m_overlay)
        return;
    // The local reference keeps the overlay until it is detached. The members are cleared before
    // `didEnd`, so a second `stop` returns early and the data source can start another tour from
    // that call.
    auto overlay = m_overlay;
    m_overlay.reset();
    m_dimming.reset();
    m_body.reset();
    m_arrow.reset();
    m_index = -1;
    if (skipView)
        skipView->removeFromSuperview();
    overlay->removeFromSuperview();
    if (auto source = dataSource.lock())
        source->didEnd(*this, skipped);
}

}
