/*
 * Keeps the kind, colour and shadow of the guide and turns them into one child view on each layout
 * pass. The old child is dropped first, so nothing has to be updated in place and guides never
 * pile up.
 */
#include "app/viewfinder/ThirdsView.h"

#include "app/viewfinder/LinedThirdsView.h"
#include "app/viewfinder/SnailView.h"

#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"

namespace orv {

std::shared_ptr<ThirdsView> ThirdsView::create(gfx::Rect frame)
{
    return std::shared_ptr<ThirdsView>(new ThirdsView(frame));
}

ThirdsView::ThirdsView(gfx::Rect frame)
    : View(frame)
{
}

void ThirdsView::setThirdsType(ThirdsType type)
{
    ORV_ASSERT_MAIN_THREAD();
    m_thirdsType = type;
    layoutSubviews();
}

void ThirdsView::layoutSubviews()
{
    empty(*this);
    switch (m_thirdsType) {
    case ThirdsType::none:
        return;
    case ThirdsType::thirds:
    case ThirdsType::thirdsDotted: {
        auto lines = LinedThirdsView::create(bounds(), m_color, m_thirdsType == ThirdsType::thirdsDotted);
        lines->setColor(m_color);
        lines->setLineShadow(m_lineShadow);
        addSubview(lines);
        return;
    }
    default:
        break;
    }
    // The golden and squares kinds share this figure; the flag says whether the spiral is drawn,
    // and the orientation is added below as a transform.
    auto figure = SnailView::create(bounds(), snail(m_thirdsType), m_color);
    figure->setColor(m_color);
    switch (m_thirdsType) {
    case ThirdsType::goldenFlipped:
    case ThirdsType::squaresFlipped:
        flipHorizontally(*figure);
        break;
    case ThirdsType::goldenUpsideDown:
    case ThirdsType::squaresUpsideDown:
        flipVertically(*figure);
        break;
    case ThirdsType::goldenMirrored:
    case ThirdsType::squaresMirrored:
        mirror(*figure);
        break;
    default:
        break;
    }
    // The shadow falls the same way on the picture however the figure is turned.
    if (auto shadow = m_lineShadow) {
        // The figure's transform also turns its shadow, so the offset is turned back beforehand.
        // With x negated, (1, 1) is handed over as (-1, 1) and lands as (1, 1). This must follow
        // the flip.
        shadow->offset = figure->transform().inverted().applyToVector(shadow->offset);
        figure->setLineShadow(shadow);
    }
    addSubview(figure);
}

}
