#pragma once
// MessageSheet: a small form sheet that only says what is going on, base of the share sheet and the mail composer.

#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace ui {

class Label;

/// A white 420 × 120 form sheet with one centred, wrapping line of text. Main thread only.
class MessageSheet : public ViewController {
public:
    const std::string& message() const { return m_message; }
    void setMessage(std::string);

protected:
    explicit MessageSheet(std::string message);
    void viewDidLoad() override;

private:
    std::string m_message;
    std::shared_ptr<Label> m_label;
};

}
