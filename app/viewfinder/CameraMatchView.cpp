/*
 * Lays out a rounded, shadowed card with a small header above a large focal length and a title
 * beside it. All of it is placed once, in build, which create runs after construction, so the
 * label accessors are filled by the time a caller has the card. The lens label starts empty.
 */
#include "app/viewfinder/CameraMatchView.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

std::shared_ptr<CameraMatchView> CameraMatchView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<CameraMatchView>(new CameraMatchView(frame));
    view->build();
    return view;
}

CameraMatchView::CameraMatchView(gfx::Rect frame)
    : View(frame)
{
}

// Static, so the text can be made without a card.
std::string CameraMatchView::lensText(double millimetres)
{
    return roundTo(millimetres, 0) + "mm";
}

void CameraMatchView::build()
{
    double W = bounds().width();
    setBackgroundColor(darkerColor(universalGreyBack(), 0.2));
    setCornerRadius(5);
    addShadow(*this, gfx::Color::black(), 5, 0.5, { 2, 2 });
    m_header = StandardLabel::create({ 10, 5, W - 10, 15 }, 10, gfx::TextAlignment::left, "LENS MATCH for B Camera:");
    m_header->setTextColor(gfx::Color::white());
    addSubview(m_header);
    m_lensLabel = StandardLabel::create({ 10, 18, 70, 25 }, 20, gfx::TextAlignment::left, "");
    m_lensLabel->setTextColor(gfx::Color::white());
    addSubview(m_lensLabel);
    // Placed from the lens label's right edge, so that label must be made first. Its starting text
    // stays until it is replaced from outside.
    m_titleLabel = StandardLabel::create(
        { rightX(*m_lensLabel) + 5, 27, 150, 15 }, 10, gfx::TextAlignment::left, "LENS MATCH for B Camera");
    m_titleLabel->setTextColor(offWhite());
    addSubview(m_titleLabel);
}

}
