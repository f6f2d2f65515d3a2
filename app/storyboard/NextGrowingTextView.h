#pragma once
// NextGrowingTextView: a multi-line text field that grows line by line with its text up to a maximum number of
// lines, then scrolls, and tells its owner before and after each height change.

#include "app/storyboard/NextGrowingInternalTextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <memory>

namespace orv {

/// The outer scroll view's frame height is the visible height; the inner text view is always as tall as its whole
/// text. Heights are refitted after every text change and every width change. Main thread only.
class NextGrowingTextView : public ui::ScrollView {
public:
    /// The owner's callbacks; both do nothing until set.
    struct Delegates {
        std::function<void(double)> willChangeHeight = [](double) {};
        std::function<void(double)> didChangeHeight = [](double) {};
    };

    static std::shared_ptr<NextGrowingTextView> create(gfx::Rect frame);

    Delegates& delegates() { return *m_delegates; }
    const std::shared_ptr<NextGrowingInternalTextView>& textView() const { return m_textView; }

    int minNumberOfLines() const { return m_minNumberOfLines; }
    /// Stored as at least 1; recomputes the least height (no refit until the next text or width change).
    void setMinNumberOfLines(int);
    int maxNumberOfLines() const { return m_maxNumberOfLines; }
    void setMaxNumberOfLines(int);
    bool isAutomaticScrollToBottomEnabled() const { return m_isAutomaticScrollToBottomEnabled; }
    void setAutomaticScrollToBottomEnabled(bool enabled) { m_isAutomaticScrollToBottomEnabled = enabled; }
    bool disableAutomaticScrollToBottom() const { return !m_isAutomaticScrollToBottomEnabled; }
    bool isFlashScrollIndicatorsEnabled() const { return m_isFlashScrollIndicatorsEnabled; }
    void setFlashScrollIndicatorsEnabled(bool enabled) { m_isFlashScrollIndicatorsEnabled = enabled; }
    std::optional<gfx::AttributedString> placeholderAttributedText() { return m_textView->placeholderAttributedText(); }
    void setPlaceholderAttributedText(std::optional<gfx::AttributedString> text)
    {
        m_textView->setPlaceholderAttributedText(std::move(text));
    }
    double minHeight() const { return m_minHeight; }
    double maxHeight() const { return m_maxHeight; }

    bool becomeFirstResponder() { return m_textView->becomeFirstResponder(); }
    bool resignFirstResponder() { return m_textView->resignFirstResponder(); }
    bool isFirstResponder() const { return m_textView->isFirstResponder(); }
    gfx::Size intrinsicContentSize() const override;

    gfx::Size measureTextViewSize() const;
    gfx::Rect measureFrame(gfx::Size) const;
    void fitToScrollView();
    void scrollToBottom();
    void updateMinimumAndMaximumHeight();
    /// The height of a sample of n lines in the current font and insets.
    double simulateHeight(int lines);
    bool isFixingMenuPosition() const { return m_isFixingMenuPosition; }
    /// The edit menu is about to show: while this field is edited, a menu away from the field is shown again next
    /// to it, once.
    void willShowMenu(const pf::Notification&);

protected:
    explicit NextGrowingTextView(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void setup();

    std::shared_ptr<Delegates> m_delegates = std::make_shared<Delegates>();
    bool m_isAutomaticScrollToBottomEnabled { true };
    bool m_isFlashScrollIndicatorsEnabled { false };
    std::shared_ptr<NextGrowingInternalTextView> m_textView;
    int m_maxNumberOfLines { 3 };
    int m_minNumberOfLines { 1 };
    double m_maxHeight { 0 };
    double m_minHeight { 0 };
    gfx::Rect m_previousFrame;
    bool m_isFixingMenuPosition { false };
    pf::ObserverToken m_menuObserver;
};

}
