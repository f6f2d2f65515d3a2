#pragma once
// TextBox: a rounded box holding a label whose font is fitted to the box, never above 100 points.

#include "app/viewkit/StandardLabel.h"

#include "platform/ui/View.h"

#include <string>

namespace orv {

/// The label is inset by `leftPadding` on all four sides; every layout refits the font. Main thread only.
class TextBox : public ui::View {
public:
    static std::shared_ptr<TextBox> create(gfx::Rect frame, const std::string& text);

    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    double leftPadding() const { return m_leftPadding; }
    /// Relays the label and refits its font to the box.
    void resizeForText();

protected:
    explicit TextBox(gfx::Rect frame);
    void layoutSubviews() override { resizeForText(); }

private:
    std::shared_ptr<StandardLabel> m_label;
    double m_leftPadding { 5 };
};

}
