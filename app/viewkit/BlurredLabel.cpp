// The blurred panel and its label.

#include "app/viewkit/BlurredLabel.h"

#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

namespace {

// What a label made by the ui layer starts with.
constexpr gfx::Color platformLabelTextColor = gfx::Color::black();

}

BlurredLabel::BlurredLabel(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<BlurredLabel> BlurredLabel::create(gfx::Rect frame, bool rounded)
{
    return create(frame, rounded, ui::BlurView::create({}, ui::BlurStyle::light));
}

std::shared_ptr<BlurredLabel> BlurredLabel::create(gfx::Rect frame, bool rounded, std::shared_ptr<ui::BlurView> blur)
{
    std::shared_ptr<BlurredLabel> panel(new BlurredLabel(frame));
    // The backdrop is attached before the label, so the label, added last, lies in front of the
    // blur.
    addBlurredBackGround(*panel, std::move(blur), rounded);
    // The label takes the panel's bounds, not its frame, because a subview is placed in its
    // parent's coordinates. It shows the placeholder while `text()` still returns an empty string.
    panel->m_label = StandardLabel::create(panel->bounds(), 15, gfx::TextAlignment::center, placeholder);
    panel->addSubview(panel->m_label);
    panel->m_label->setTextColor(gfx::Color::black());
    return panel;
}

void BlurredLabel::setText(std::string text)
{
    m_text = std::move(text);
    m_label->setText(m_text);
}

void BlurredLabel::setTextColor(std::optional<gfx::Color> color)
{
    // The optional is kept as given: after none is assigned, `textColor()` reports none although
    // the label is painted black.
    m_textColor = color;
    m_label->setTextColor(color.value_or(platformLabelTextColor));
}

}
