#pragma once
// SubmitBugView: the feedback form: a message and an e-mail address sent as a report to the feedback service.

#include "platform/core/Result.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orv {

class CustomTextField;
class StandardButton;

/// What one report carries to the feedback service.
struct FeedbackReport {
    std::string description;
    std::map<std::string, std::string> metadata;
};

/// A panel over a screen: an address field, a message and "SEND". An empty message or an address that is no
/// e-mail address shakes its field and sends nothing; a failed send leaves the form as it was, a successful one
/// closes it. Return in the message ends editing. Main thread only; the service may answer on any thread.
class SubmitBugView : public ui::View, public ui::TextViewDelegate {
public:
    /// Sends a report; the completion gets whether it arrived, on any thread.
    using Submission = std::function<void(FeedbackReport, std::function<void(bool, std::optional<pf::Error>)>)>;
    /// The transport the program installs for the feedback service; without one, or before the service's client
    /// has started, a send fails.
    static void setSubmission(Submission);

    static std::shared_ptr<SubmitBugView> create(gfx::Rect frame);

    const std::shared_ptr<CustomTextField>& email() const { return m_email; }
    const std::shared_ptr<ui::TextView>& textView() const { return m_textView; }
    const std::shared_ptr<ui::View>& everythingHolder() const { return m_everythingHolder; }
    const std::shared_ptr<StandardButton>& sendButton() const { return m_sendButton; }

    /// Checks the message, then the address, and sends the report.
    void submitBug();
    bool textViewShouldChange(ui::TextView&, ui::TextRange, const std::string& replacement) override;

protected:
    explicit SubmitBugView(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<CustomTextField> m_email;
    std::shared_ptr<ui::TextView> m_textView;
    std::shared_ptr<ui::View> m_everythingHolder;
    std::shared_ptr<StandardButton> m_sendButton;
};

}
