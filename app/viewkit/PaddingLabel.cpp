// The padded label's inset drawing and sizes.

#include "app/viewkit/PaddingLabel.h"

namespace orv {

PaddingLabel::PaddingLabel(gfx::Rect frame)
    : StandardLabel(frame)
{
}

std::shared_ptr<PaddingLabel> PaddingLabel::create(gfx::Rect frame)
{
    // The constructor is protected, so std::make_shared could not reach it and the object is made
    // with new here.
    std::shared_ptr<PaddingLabel> label(new PaddingLabel(frame));
    label->setup();
    return label;
}

std::shared_ptr<PaddingLabel> PaddingLabel::create(gfx::Rect frame, double fontSize, const std::string& title)
{
    auto label = create(frame);
    label->configure(fontSize, gfx::TextAlignment::center, &title);
    return label;
}

void PaddingLabel::leftAndRightOnly()
{
    m_padding = { 5, 10, 5, 10 };
}

void PaddingLabel::drawText(gfx::GraphicsContext& context, gfx::Rect rect)
{
    // The rectangle is shrunk first, so the base class lays out and aligns the text within the
    // margin.
    StandardLabel::drawText(context, rect.inset(m_padding));
}

// Sizing to fit (which asks this) adds 5 points beyond the margin each way.
gfx::Size PaddingLabel::sizeThatFits(gfx::Size size) const
{
    gfx::Size text = StandardLabel::sizeThatFits(size);
    // With the default margin, text measured at 80 by 20 gives 105 by 45, as 80 + 10 + 10 + 5 and
    // 20 + 10 + 10 + 5.
    return { text.width + m_padding.left + m_padding.right + 5, text.height + m_padding.top + m_padding.bottom + 5 };
}

gfx::Size PaddingLabel::intrinsicContentSize() const
{
    // The call names the base class, so this class's own sizeThatFits, with its margin and extra 5
    // points, is not applied on top. A label of several lines is measured at its current width, so
    // the result depends on its bounds.
    gfx::Size text = StandardLabel::sizeThatFits({ numberOfLines() == 1 ? 0 : bounds().width(), 0 });
    return { text.width + m_padding.left + m_padding.right, text.height + m_padding.top + m_padding.bottom };
}

}
