// TextBox: the label and the font fitting.

#include "app/storyboard/TextBox.h"

#include "app/foundation/StringLayout.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

// Holds a label inside a rounded box and chooses the largest font that suits it, again at each
// layout pass, so resizing the box is enough to resize the text.
TextBox::TextBox(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<TextBox> TextBox::create(gfx::Rect frame, const std::string& text)
{
    auto box = std::shared_ptr<TextBox>(new TextBox(frame));
    roundCorner(*box, 5);
    box->m_label = StandardLabel::create(frame, 100, gfx::TextAlignment::center);
    box->m_label->setAdjustsFontSizeToFitWidth(true);
    box->m_label->setNumberOfLines(0);
    box->addSubview(box->m_label);
    box->m_label->setText(text);
    setOrigin(*box->m_label, { box->m_leftPadding, box->m_leftPadding });
    box->resizeForText();
    return box;
}

void TextBox::resizeForText()
{
    // Both insets come off each side: a box of 200 by 100 leaves the label 190 by 90.
    setWidth(*m_label, width(*this) - 2 * m_leftPadding);
    setHeight(*m_label, height(*this) - 2 * m_leftPadding);
    m_label->setNumberOfLines(0);
    // Starting again from 100 lets the text grow back when the box is enlarged; empty text simply
    // stays at this size.
    m_label->fontSize(100);
    if (!m_label->text().empty()) {
        double size
            = fontSizeWithFont(m_label->text(), m_label->font(), m_label->frame().size, m_label->minimumScaleFactor());
        m_label->fontSize(size);
    }
}

}
