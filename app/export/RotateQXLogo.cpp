/*
 * Lays out a logo and a credit text side by side once, in the constructor, and then fits the
 * view's own width to them. Each step uses the edges set by the one before, so their order
 * matters.
 */
#include "app/export/RotateQXLogo.h"

#include "app/export/QXLogoBlack.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<RotateQXLogo> RotateQXLogo::create(gfx::Rect frame)
{
    return std::shared_ptr<RotateQXLogo>(new RotateQXLogo(frame));
}

RotateQXLogo::RotateQXLogo(gfx::Rect frame)
    : View(frame)
{
    double side = frame.height() - 4;
    m_logo = QXLogoBlack::create({ 0, 0, side, side });
    addSubview(m_logo);
    setCenterY(*m_logo, frame.height() / 2);
    setX(*m_logo, 2);

    m_label = StandardLabel::create(
        frame, 12, gfx::TextAlignment::center, std::string(creditTitle) + "\n" + makerWebAddress);
    addSubview(m_label);
    // This width is the limit for the text while it is measured; sizeToFit then shrinks the label
    // to what the lines need.
    setWidth(*m_label, frame.width() - width(*m_logo));
    m_label->setTextColor(gfx::Color::black());
    m_label->setNumberOfLines(0);
    m_label->sizeToFit();
    setHeight(*m_label, frame.height());
    setY(*m_label, 0);
    setX(*m_label, rightX(*m_logo) + 10);

    // With a height of 40 the logo spans x 2 to 38 and the label starts at 48, so the view ends at
    // 48 plus the text width.
    setWidth(*this, rightX(*m_label));
}

}
