/*
 * Shows one message in a form sheet, keeping the text in a string so that it can be set before the
 * label exists and copied to it in viewDidLoad.
 */
#include "platform/ui/MessageSheet.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

MessageSheet::MessageSheet(std::string message)
    : m_message(std::move(message))
{
    setModalPresentationStyle(ModalPresentationStyle::formSheet);
    setPreferredContentSize({ 420, 120 });
}

void MessageSheet::viewDidLoad()
{
    auto& root = view();
    root->setBackgroundColor(gfx::Color::white());
    m_label = Label::create(root->bounds().insetBy(20, 20));
    // Both flexible sizes keep the 20-point margins when the sheet is resized.
    m_label->setAutoresizingMask(flexibleWidth | flexibleHeight);
    m_label->setNumberOfLines(0);
    m_label->setTextAlignment(gfx::TextAlignment::center);
    m_label->setText(m_message);
    root->addSubview(m_label);
}

void MessageSheet::setMessage(std::string message)
{
    m_message = std::move(message);
    if (m_label)
        m_label->setText(m_message);
}

}
