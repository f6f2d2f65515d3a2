// NextGrowingInternalTextView: the change callbacks and the placeholder.

#include "app/storyboard/NextGrowingInternalTextView.h"

namespace orv {

// Funnels typed and programmatic text changes into one callback, and font or inset changes into
// another, so that an owner can remeasure. The view is its own delegate: typing arrives in
// textViewDidChange, while the setters call the base class and then the callback themselves. Both
// text paths also refresh the placeholder label, which layoutSubviews places inside the text
// insets.
NextGrowingInternalTextView::NextGrowingInternalTextView(gfx::Rect frame)
    : TextView(frame)
{
}

std::shared_ptr<NextGrowingInternalTextView> NextGrowingInternalTextView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<NextGrowingInternalTextView>(new NextGrowingInternalTextView(frame));
    // Typed changes reach textViewDidChange only through this assignment. It needs
    // shared_from_this, so it has to follow the construction above.
    view->delegate = std::static_pointer_cast<NextGrowingInternalTextView>(view->shared_from_this());
    view->placeholderDisplayLabel();
    return view;
}

const std::shared_ptr<ui::Label>& NextGrowingInternalTextView::placeholderDisplayLabel()
{
    if (!m_placeholderDisplayLabel) {
        m_placeholderDisplayLabel = ui::Label::create();
        m_placeholderDisplayLabel->setNumberOfLines(0);
        m_placeholderDisplayLabel->setAdjustsFontSizeToFitWidth(true);
        m_placeholderDisplayLabel->setMinimumScaleFactor(0.4);
        addSubview(m_placeholderDisplayLabel);
    }
    return m_placeholderDisplayLabel;
}

std::optional<gfx::AttributedString> NextGrowingInternalTextView::placeholderAttributedText()
{
    return placeholderDisplayLabel()->attributedText();
}

void NextGrowingInternalTextView::setPlaceholderAttributedText(std::optional<gfx::AttributedString> text)
{
    placeholderDisplayLabel()->setAttributedText(std::move(text));
    // The label's frame is computed from its text in layoutSubviews, so a new placeholder needs
    // another layout pass.
    setNeedsLayout();
}

void NextGrowingInternalTextView::setText(std::string text)
{
    // The callback comes after the base call, so a listener that measures the view sees the new
    // text.
    TextView::setText(std::move(text));
    didChange();
    updatePlaceholder();
}

void NextGrowingInternalTextView::setAttributedText(std::optional<gfx::AttributedString> text)
{
    TextView::setAttributedText(std::move(text));
    didChange();
    updatePlaceholder();
}

void NextGrowingInternalTextView::setFont(gfx::Font font)
{
    TextView::setFont(std::move(font));
    didUpdateHeightDependencies();
}

void NextGrowingInternalTextView::setTextContainerInset(gfx::EdgeInsets inset)
{
    TextView::setTextContainerInset(inset);
    didUpdateHeightDependencies();
}

void NextGrowingInternalTextView::textViewDidChange(ui::TextView&)
{
    updatePlaceholder();
    didChange();
}

void NextGrowingInternalTextView::updatePlaceholder()
{
    placeholderDisplayLabel()->setHidden(!text().empty());
}

void NextGrowingInternalTextView::layoutSubviews()
{
    TextView::layoutSubviews();
    gfx::EdgeInsets inset = textContainerInset();
    gfx::Rect r = bounds().inset(inset);
    gfx::Size fit = placeholderDisplayLabel()->sizeThatFits(r.size);
    // With bounds of 200 by 40 and insets of 4 above and below and 0 at the sides, the label
    // starts at (5, 4) and is at most 32 high. The member can be used directly because the call
    // above has made the label if it was missing.
    m_placeholderDisplayLabel->setFrame({ inset.left + 5, inset.top, fit.width, std::min(fit.height, r.height()) });
}

}
