// NextGrowingTextView: measuring, fitting and the line-count heights.

#include "app/storyboard/NextGrowingTextView.h"

#include "platform/ui/EditMenu.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <limits>

namespace orv {

// Keeps an inner text view at full text height inside a scroll view whose own frame is held
// between two limits. The limits come from simulateHeight, which measures sample text in the real
// text view. Text changes lead to fitToScrollView, and font or inset changes first recompute the
// limits through updateMinimumAndMaximumHeight. The fit resizes the inner view, the content and
// the outer frame, and reports to the owner through the shared delegates.
NextGrowingTextView::NextGrowingTextView(gfx::Rect frame)
    : ScrollView(frame)
    , m_previousFrame(frame)
{
}

std::shared_ptr<NextGrowingTextView> NextGrowingTextView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<NextGrowingTextView>(new NextGrowingTextView(frame));
    // Qualified because this class's own setup hides the base one. The text view must exist before
    // the second setup, which configures it.
    view->ScrollView::setup();
    view->m_textView = NextGrowingInternalTextView::create({ 0, 0, frame.width(), frame.height() });
    view->setup();
    return view;
}

void NextGrowingTextView::setup()
{
    std::weak_ptr<NextGrowingTextView> observer = std::static_pointer_cast<NextGrowingTextView>(shared_from_this());
    m_menuObserver = pf::NotificationCenter::defaultCenter().addObserver(
        ui::EditMenu::willShowMenuNotification, [observer](const pf::Notification& notification) {
            if (auto view = observer.lock())
                view->willShowMenu(notification);
        });
    m_textView->setTextContainerInset({ 4, 0, 4, 0 });
    m_textView->setFont(gfx::Font::systemFont(16));
    m_textView->setBackgroundColor(gfx::Color::clear());
    addSubview(m_textView);
    // The callbacks are still empty here, so the inset and font changes above triggered no fit,
    // and this one call computes the limits for both.
    updateMinimumAndMaximumHeight();
    std::weak_ptr<NextGrowingTextView> weak = std::static_pointer_cast<NextGrowingTextView>(shared_from_this());
    m_textView->didChange = [weak] {
        if (auto view = weak.lock())
            view->fitToScrollView();
    };
    m_textView->didUpdateHeightDependencies = [weak] {
        if (auto view = weak.lock())
            view->updateMinimumAndMaximumHeight();
    };
}

void NextGrowingTextView::setMinNumberOfLines(int lines)
{
    m_minNumberOfLines = std::max(1, lines);
    // Text swaps inside simulateHeight refit the field before this assignment, so the new limit
    // first counts at the next fit.
    m_minHeight = simulateHeight(m_minNumberOfLines);
}

void NextGrowingTextView::setMaxNumberOfLines(int lines)
{
    m_maxNumberOfLines = std::max(1, lines);
    m_maxHeight = simulateHeight(m_maxNumberOfLines);
}

gfx::Size NextGrowingTextView::measureTextViewSize() const
{
    // The unlimited height makes the text view report what its whole text needs at the current
    // width, with no cap from the visible frame.
    gfx::Size fit = m_textView->sizeThatFits({ bounds().width(), std::numeric_limits<double>::infinity() });
    return { fit.width, std::max(fit.height, m_minHeight) };
}

gfx::Rect NextGrowingTextView::measureFrame(gfx::Size size) const
{
    double h = size.height;
    // With limits of 20 and 60, a height of 45 stays 45, 90 becomes 60, and an empty text gives
    // 20. A maximum of 0 means that none has been computed yet, so nothing is capped.
    if (h < m_minHeight || m_textView->text().empty())
        h = m_minHeight;
    else if (m_maxHeight > 0 && h > m_maxHeight)
        h = m_maxHeight;
    gfx::Rect current = frame();
    return { current.minX(), current.minY(), current.width(), h };
}

void NextGrowingTextView::fitToScrollView()
{
    // Taken before the content size and frame change below, since both enter the comparison.
    bool atEnd = contentOffset().y == contentSize().height - frame().height();
    gfx::Size size = measureTextViewSize();
    gfx::Rect old = frame();
    m_textView->setFrame({ 0, 0, bounds().width(), size.height });
    setContentSize({ bounds().width(), size.height });
    gfx::Rect fitted = measureFrame(size);
    // The first callback runs only when the height differs and before the frame changes;
    // didChangeHeight below runs at every fit, even with an equal height.
    if (old.height() != fitted.height())
        m_delegates->willChangeHeight(fitted.height());
    // The scroll indicators are drawn only while scrolling here, so there is nothing further to flash.
    setFrame(fitted);
    if (atEnd)
        scrollToBottom();
    m_delegates->didChangeHeight(frame().height());
}

void NextGrowingTextView::scrollToBottom()
{
    if (m_isAutomaticScrollToBottomEnabled)
        return;
    setContentOffset({ contentOffset().x, contentSize().height - frame().height() });
}

void NextGrowingTextView::updateMinimumAndMaximumHeight()
{
    m_minHeight = simulateHeight(m_minNumberOfLines);
    m_maxHeight = simulateHeight(m_maxNumberOfLines);
    // The fits during the two measurements ran before both limits were in place, so a last one
    // applies them to the real text.
    fitToScrollView();
}

// Three lines give the sample "-\n|W|\n|W|". Once setup has installed the callbacks, each setText
// here also runs fitToScrollView, so the owner can receive height reports during a measurement.
// Font and insets stay untouched, which keeps updateMinimumAndMaximumHeight from being triggered
// again.
double NextGrowingTextView::simulateHeight(int lines)
{
    std::string kept = m_textView->text();
    std::string sample = "-";
    for (int i = 1; i < lines; ++i)
        sample += "\n|W|";
    m_textView->setHidden(true);
    m_textView->setText(sample);
    double height = measureTextViewSize().height;
    m_textView->setText(kept);
    m_textView->setHidden(false);
    return height;
}

gfx::Size NextGrowingTextView::intrinsicContentSize() const
{
    return measureFrame(measureTextViewSize()).size;
}

void NextGrowingTextView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (m_previousFrame.width() != bounds().width()) {
        // Stored before the fit, so a layout pass caused by the fit finds equal widths and does
        // not start another one.
        m_previousFrame = frame();
        fitToScrollView();
    }
}

void NextGrowingTextView::willShowMenu(const pf::Notification& notification)
{
    auto menu = std::static_pointer_cast<ui::EditMenu>(notification.object);
    auto parent = superview();
    if (!menu || menu != ui::EditMenu::shared() || !parent || m_isFixingMenuPosition || !m_textView->isFirstResponder()
        || !window())
        return;
    // frame() is in the parent's coordinates and has to be converted before it can be compared
    // with the menu's frame. A menu that already touches the field is left where it is.
    auto inWindow = parent->convertRectTo(frame(), window());
    if (inWindow.intersects(menu->menuFrame()))
        return;
    // The target is read before the menu is hidden, so that the same one can be passed on when it
    // is shown again. The flag makes a notification sent by that second showing return early.
    auto target = menu->target();
    m_isFixingMenuPosition = true;
    menu->hideMenu();
    menu->showMenu(*parent, frame(), target);
    m_isFixingMenuPosition = false;
}

}
