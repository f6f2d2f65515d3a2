#pragma once
// NextGrowingInternalTextView: the text view inside a growing text view, always as tall as its whole text, with a
// placeholder shown while it is empty.

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <functional>
#include <memory>
#include <optional>

namespace orv {

/// Every change of its text, typed or set, runs `didChange`; every change of its font or insets runs
/// `didUpdateHeightDependencies`. Main thread only.
class NextGrowingInternalTextView : public ui::TextView, public ui::TextViewDelegate {
public:
    static std::shared_ptr<NextGrowingInternalTextView> create(gfx::Rect frame);

    std::function<void()> didChange = [] {};
    std::function<void()> didUpdateHeightDependencies = [] {};

    /// Made on first use.
    const std::shared_ptr<ui::Label>& placeholderDisplayLabel();
    std::optional<gfx::AttributedString> placeholderAttributedText();
    void setPlaceholderAttributedText(std::optional<gfx::AttributedString>);

    void setText(std::string);
    void setAttributedText(std::optional<gfx::AttributedString>);
    void setFont(gfx::Font);
    void setTextContainerInset(gfx::EdgeInsets);

    /// The placeholder shows exactly while the text is empty.
    void updatePlaceholder();

    void textViewDidChange(ui::TextView&) override;

protected:
    explicit NextGrowingInternalTextView(gfx::Rect frame);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_placeholderDisplayLabel;
};

}
