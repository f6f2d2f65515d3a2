// The feedback form: the checks before a send, the report it sends, what a failed and a successful send do, and
// Return in the message.

#include "app/controls/CustomTextField.h"
#include "app/controls/StandardButton.h"
#include "app/help/SubmitBugView.h"
#include "app/shell/FeedbackReporter.h"
#include "platform/ui/TextView.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <thread>

using namespace orv;

namespace {

// Tests the feedback form with its submission replaced by a function that records each report in
// sent and keeps the completion in answer, so a test decides when and how a send ends. The
// constructor also restarts the shared reporter, and the destructor undoes both, because they are
// shared by all forms and the function points into the fixture. A test fills in the fields, sends
// by a tap or by submitBug(), then calls answer and advances the clock to let the form react.
// answer is empty until the first send.
struct FeedbackFormTest : test::ScreensFixture {
    test::TempHome home;
    std::vector<FeedbackReport> sent;
    std::function<void(bool, std::optional<pf::Error>)> answer;

    FeedbackFormTest()
    {
        shell::FeedbackReporter::shared().reset();
        shell::FeedbackReporter::shared().start("token");
        SubmitBugView::setSubmission(
            [this](FeedbackReport report, std::function<void(bool, std::optional<pf::Error>)> done) {
                sent.push_back(std::move(report));
                answer = std::move(done);
            });
    }
    ~FeedbackFormTest() override
    {
        SubmitBugView::setSubmission({});
        shell::FeedbackReporter::shared().reset();
    }
    std::shared_ptr<SubmitBugView> openForm() { return show(SubmitBugView::create(root->bounds()), 1); }
};

TEST_F(FeedbackFormTest, AnEmptyMessageOrAMalformedAddressSendsNothing)
{
    auto form = openForm();
    struct Case {
        const char* message;
        const char* address;
        bool messageShakes;
        bool addressShakes;
        const char* why;
    };
    // The message is checked before the address, so the second case, wrong in both, shakes only
    // the message.
    const Case cases[] = {
        { "", "someone@example.com", true, false, "no message" },
        { "", "not an address", true, false, "with both wrong only the message shakes" },
        { "It broke", "", false, true, "no address" },
        { "It broke", "@example.com", false, true, "nothing before the at sign" },
        { "It broke", "someone@", false, true, "nothing after it" },
        { "It broke", "some one@example.com", false, true, "a space" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // One form serves all cases, so a shake left from the case before would be taken for this
        // one's.
        form->textView()->removeAllAnimations();
        form->email()->removeAllAnimations();
        form->textView()->setText(c.message);
        form->email()->setText(c.address);
        form->submitBug();
        EXPECT_EQ(form->textView()->animation("shake") != nullptr, c.messageShakes);
        EXPECT_EQ(form->email()->animation("shake") != nullptr, c.addressShakes);
    }
    // One check after the loop covers all the cases, since sent is never cleared.
    EXPECT_TRUE(sent.empty());
}

TEST_F(FeedbackFormTest, AReportCarriesTheMessageAddressAndDevice)
{
    auto form = openForm();
    form->textView()->setText(" ");
    form->email()->setText("someone@localhost");
    tapView(*form->sendButton());
    ASSERT_EQ(sent.size(), 1u) << "a single space is a message and a one-label domain an address";
    const auto& report = sent[0];
    ASSERT_TRUE(report.metadata.count("DeviceInfo"));
    // The first of the two leading spaces is the message itself; the second belongs to the text
    // that joins it to the address.
    EXPECT_EQ(report.description, "  \nSent by: someone@localhost \n" + report.metadata.at("DeviceInfo"));

    test::ConsoleCapture console;
    answer(false, pf::Error { pf::ErrorCode::unavailable, "offline" });
    advance(1);
    EXPECT_EQ(console.lines(), std::vector<std::string> { "Feedback submission failed." });
    EXPECT_EQ(form->superview(), root) << "a failed send keeps the form and its text";
    EXPECT_EQ(form->textView()->text(), " ");

    advance(0.5);
    tapView(*form->sendButton());
    ASSERT_EQ(sent.size(), 2u) << "sending again makes a new report";
    // The thread gets its own copy of the completion and does not touch the fixture's member.
    auto done = answer;
    // This answer comes from another thread, unlike the failed one. The join makes sure it has
    // been given before the clock moves, and the advance leaves time for the form to close.
    std::thread([done] { done(true, std::nullopt); }).join();
    advance(1);
    EXPECT_EQ(form->superview(), nullptr) << "a successful send closes the form";
}

TEST_F(FeedbackFormTest, WithoutAStartedClientASendFails)
{
    // Undoes the constructor's start while the submission function stays installed. As sent
    // remains empty, the client is checked before anything is handed over, and the outcome matches
    // a failed send.
    shell::FeedbackReporter::shared().reset();
    auto form = openForm();
    form->textView()->setText("It broke");
    form->email()->setText("someone@example.com");
    test::ConsoleCapture console;
    form->submitBug();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(console.lines(), std::vector<std::string> { "Feedback submission failed." });
    EXPECT_EQ(form->superview(), root);
}

TEST_F(FeedbackFormTest, ReturnInTheMessageEndsEditingWithoutALineBreak)
{
    auto form = openForm();
    auto& message = *form->textView();
    message.becomeFirstResponder();
    advance(0.1);
    message.insertText("Hello");
    // A line break inserted alone is taken as Return: it ends editing and is not added to the
    // text. One inside a longer text is let through, as the last check shows.
    message.insertText("\n");
    EXPECT_EQ(message.text(), "Hello");
    EXPECT_FALSE(message.isFirstResponder());
    EXPECT_TRUE(form->textViewShouldChange(message, {}, "two\nlines")) << "pasted text keeps its line breaks";
    saveScreenshot("feedback-form");
}

}
