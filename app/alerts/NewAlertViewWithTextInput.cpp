// The text-input content of popup dialogs.

#include "app/alerts/NewAlertViewWithTextInput.h"

#include "app/controls/CustomTextField.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

// The object is owned by a shared pointer before `build` runs, so the screen is complete when the
// caller gets it.
std::shared_ptr<NewAlertViewWithTextInput> NewAlertViewWithTextInput::create(
    const std::string& title, const std::string& subTitle)
{
    std::shared_ptr<NewAlertViewWithTextInput> content(new NewAlertViewWithTextInput());
    content->build(title, subTitle);
    return content;
}

void NewAlertViewWithTextInput::build(const std::string& title, const std::string& subTitle)
{
    auto& root = *view();
    // The height is a placeholder until the field has been placed.
    root.setFrame(gfx::Rect(0, 0, contentWidth, 0));

    // The title and message wrap within the side margins of 40 points.
    double textWidth = contentWidth - 80;
    m_headerlabel = StandardLabel::create(gfx::Rect(0, 0, textWidth, 20), 15, title);
    // The line limit must be set before `sizeToFit`, which measures with it; the text gets 300 -
    // 80 = 220 points.
    m_headerlabel->setNumberOfLines(2);
    m_headerlabel->sizeToFit();
    root.addSubview(m_headerlabel);
    setTop(*m_headerlabel, 20);
    horizontallyCenterInSuperView(*m_headerlabel);
    double y = bottomY(*m_headerlabel);

    m_subLabel = StandardLabel::create(gfx::Rect(0, 0, textWidth, 20), 12, subTitle);
    m_subLabel->setTextColor(gfx::Color::white());
    m_subLabel->setNumberOfLines(0);
    m_subLabel->sizeToFit();
    // On small phones the label exists but has no superview, so `subLabel()` is still non-null.
    // With the title's bottom at 40, the field's top is 50 there; elsewhere a message 30 tall
    // spans 50 to 80 and the field starts at 110.
    if (!isIphone6OrSmaller()) {
        root.addSubview(m_subLabel);
        setTop(*m_subLabel, y + 10);
        horizontallyCenterInSuperView(*m_subLabel);
        y = bottomY(*m_subLabel) + 30;
    } else {
        y += 10;
    }

    m_inputLabel = CustomTextField::create(gfx::Rect(0, 0, contentWidth - 40, 40));
    root.addSubview(m_inputLabel);
    horizontallyCenterInSuperView(*m_inputLabel);
    setTop(*m_inputLabel, y);
    m_inputLabel->setBorderStyle(ui::TextBorderStyle::roundedRect);
    m_inputLabel->setFont(uiFont(shell::defaultFont(12)));
    m_inputLabel->setTextColor(gfx::Color::white());
    m_inputLabel->becomeFirstResponder();

    // A field from 110 to 150 gives a height of 170, set on the view and announced to the
    // container.
    double contentHeight = bottomY(*m_inputLabel) + 20;
    setHeight(root, contentHeight);
    setPreferredContentSize({ contentWidth, contentHeight });
}

}
