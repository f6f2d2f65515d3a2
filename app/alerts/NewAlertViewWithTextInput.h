#pragma once
// NewAlertViewWithTextInput: the title, message and text field a popup dialog carries as its content.

#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace orv {

class CustomTextField;
class StandardLabel;

/// A 300-point-wide content screen: the title (at most two lines), the message under it (left out on small phones)
/// and a text field, which asks for the keyboard when the content is built. The dialog's buttons read the field.
/// Main thread only.
class NewAlertViewWithTextInput : public ui::ViewController {
public:
    static std::shared_ptr<NewAlertViewWithTextInput> create(const std::string& title, const std::string& subTitle);

    const std::shared_ptr<CustomTextField>& inputLabel() const { return m_inputLabel; }
    const std::shared_ptr<StandardLabel>& headerlabel() const { return m_headerlabel; }
    const std::shared_ptr<StandardLabel>& subLabel() const { return m_subLabel; }

    static constexpr double contentWidth = 300;

protected:
    NewAlertViewWithTextInput() = default;

private:
    void build(const std::string& title, const std::string& subTitle);

    std::shared_ptr<CustomTextField> m_inputLabel;
    std::shared_ptr<StandardLabel> m_headerlabel;
    std::shared_ptr<StandardLabel> m_subLabel;
};

}
