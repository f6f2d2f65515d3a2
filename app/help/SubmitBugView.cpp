/*
 * Lays out a feedback form with an address field, a message box and a send button, and turns its
 * contents into a report. Pressing the button checks the message, then the address, and passes the
 * report to a submission function shared by all forms. That function answers through a completion,
 * which removes the form on success and leaves it open on failure.
 */
#include "app/help/SubmitBugView.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/CustomTextField.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/StringHelpers.h"
#include "app/help/CornerCloseButton.h"
#include "app/shell/FeedbackReporter.h"
#include "app/shell/Model.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Console.h"

namespace orv {

namespace {

// The function-local static starts out empty, and an empty function makes `submitBug` take its
// failure path, so `setSubmission` has to run before a report can go out.
SubmitBugView::Submission& submission()
{
    static SubmitBugView::Submission s_submission;
    return s_submission;
}

/// One character of the newline set: what the Return key types.
bool isSingleLineBreak(const std::string& text)
{
    // The whole replacement must equal one mark, so "\n" matches while pasted text such as
    // "one\ntwo" does not and keeps its break.
    for (const char* mark : { "\n", "\r", "\r\n", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9" }) {
        if (text == mark)
            return true;
    }
    return false;
}

}

void SubmitBugView::setSubmission(Submission send)
{
    submission() = std::move(send);
}

SubmitBugView::SubmitBugView(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<SubmitBugView> SubmitBugView::create(gfx::Rect frame)
{
    std::shared_ptr<SubmitBugView> form(new SubmitBugView(frame));
    // `build` calls `shared_from_this`, which needs an owning `shared_ptr` to exist already, so
    // this work cannot move into the constructor.
    form->build();
    return form;
}

void SubmitBugView::build()
{
    setBackgroundColor(universalGreyBack());
    m_everythingHolder = ui::View::create({ 0, 0, deviceUsefulWidth(), deviceUsefulHeight() });
    m_everythingHolder->setBackgroundColor(universalGreyBack());
    m_everythingHolder->setClipsToBounds(true);
    addSubview(m_everythingHolder);
    if (isIphoneX())
        setX(*m_everythingHolder, 40);

    // The button closures are kept by views inside this form; a strong reference in them would
    // form a cycle and the form would never be freed.
    std::weak_ptr<SubmitBugView> weak = std::static_pointer_cast<SubmitBugView>(shared_from_this());
    addCornerCloseButton(*this, [weak] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });

    double holderWidth = orv::width(*m_everythingHolder);
    gfx::Color fieldBack = colorByChangingAlphaTo(gfx::Color::white(), 0.1);
    m_email = CustomTextField::create({ 20, 60, holderWidth - 40, 40 });
    m_email->setPlaceholder("Email Address");
    m_email->setBackgroundColor(fieldBack);
    roundCorner(*m_email, 5);
    m_email->setClearButtonMode(ui::ClearButtonMode::whileEditing);
    m_email->setTextColor(gfx::Color::white());
    m_everythingHolder->addSubview(m_email);

    // Each row is placed from the bottom of the one above: the address field ends at 60 + 40 =
    // 100, the message box runs from 120 to 200 and the button starts at 210.
    m_textView = ui::TextView::create({ 20, bottomY(*m_email) + 20, holderWidth - 40, 80 });
    m_textView->setFont(uiFont(shell::defaultFont(12)));
    m_textView->setText("");
    m_textView->delegate = std::static_pointer_cast<SubmitBugView>(shared_from_this());
    m_textView->setBackgroundColor(fieldBack);
    m_textView->setTextColor(gfx::Color::white());
    roundCorner(*m_textView, 5);
    m_everythingHolder->addSubview(m_textView);

    m_sendButton = StandardButton::create({ 0, 0, 80, 30 }, "SEND", appColor());
    m_everythingHolder->addSubview(m_sendButton);
    setY(*m_sendButton, bottomY(*m_textView) + 10);
    m_sendButton->setStandardButtonType(StandardButton::StandArdButtonType::outlined);
    setRightX(*m_sendButton, rightX(*m_textView));
    m_sendButton->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            self->submitBug();
    });
    makeRounded(*m_sendButton);
}

// A lone line break closes the keyboard and is refused, so it never enters the message; every
// other edit goes through.
bool SubmitBugView::textViewShouldChange(ui::TextView& view, ui::TextRange, const std::string& replacement)
{
    if (isSingleLineBreak(replacement)) {
        view.resignFirstResponder();
        return false;
    }
    return true;
}

void SubmitBugView::submitBug()
{
    // Only the first field that fails is shaken, and nothing is sent until both pass.
    std::string message = m_textView->text();
    if (message.empty()) {
        shake(*m_textView);
        return;
    }
    std::string address = m_email->text();
    if (!isValidEmail(address)) {
        shake(*m_email);
        return;
    }
    auto model = shell::Model::sharedInstance();
    // Without a model the device text is empty and the report still goes out.
    std::string device = model ? model->appNameAndVersionNumberDisplayString() : std::string();
    FeedbackReport report;
    report.description = message + " \nSent by: " + address + " \n" + device;
    report.metadata["DeviceInfo"] = device;

    std::weak_ptr<SubmitBugView> weak = std::static_pointer_cast<SubmitBugView>(shared_from_this());
    // On failure the fields keep their text, so the user can press the button again.
    auto completion = [weak](bool success, std::optional<pf::Error>) {
        if (!success) {
            pf::console("Feedback submission failed.");
            return;
        }
        // Views belong to the main thread, so the removal is queued there whichever thread the
        // completion is called on.
        mainThread([weak] {
            if (auto self = weak.lock())
                fadeOutAndRemove(self);
        });
    };
    // With no function set or the reporter not started, the same completion is called directly, so
    // this case ends like a failed send.
    if (!submission() || !shell::FeedbackReporter::shared().isStarted()) {
        completion(false, pf::Error { pf::ErrorCode::notConfigured, "The feedback service is not configured." });
        return;
    }
    submission()(std::move(report), completion);
}

}
