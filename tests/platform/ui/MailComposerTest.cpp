/*
 * Runs the mail composer with a launcher that records its arguments instead of starting a mail
 * program, and checks the message text the composer writes. send() presents a composer and lets
 * time pass; the composer calls the launcher, and the delegate stores the result and dismisses the
 * screen. The tests then look at the recorded launches, the stored results and the outbox folder.
 * Results pile up within a test, so a test that sends more than once clears them before the next
 * send. The launcher and the outbox folder are static settings, which the fixture resets after
 * each test.
 */
#include "platform/ui/MailComposer.h"

#include "platform/ui/Application.h"

#include "platform/core/FileSystem.h"

#include "tests/platform/ui/ScreenFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>

using test::LoggingScreen;
using Strings = std::vector<std::string>;

namespace {

// Both lists grow together, so the same index in each belongs to the same finished mail.
class RecordingMailDelegate : public ui::MailComposerDelegate {
public:
    std::vector<ui::MailComposeResult> results;
    std::vector<std::optional<pf::Error>> errors;
    void mailComposerDidFinish(
        ui::MailComposer& composer, ui::MailComposeResult result, std::optional<pf::Error> error) override
    {
        results.push_back(result);
        errors.push_back(std::move(error));
        // Closing the screen is left to the delegate here. send() relies on it when it expects
        // nothing to be presented any more.
        composer.dismiss(true);
    }
};

// The view carries its length, so zero bytes inside the text survive, and a char such as '\xff'
// becomes 255 whatever the sign of char.
std::vector<std::uint8_t> bytes(std::string_view text)
{
    return { text.begin(), text.end() };
}

// The temporary home is a member, so it exists before SetUp runs and goes away only after
// TearDown, which covers every file a test writes.
struct MailComposerTest : test::ScreenFixture {
    test::TempHome home;
    std::shared_ptr<LoggingScreen> root = LoggingScreen::create("root", log);
    std::shared_ptr<RecordingMailDelegate> delegate = std::make_shared<RecordingMailDelegate>();
    std::vector<Strings> launches;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        ui::Application::shared().setRootViewController(root);
    }
    void TearDown() override
    {
        // The installed launcher holds a pointer to this fixture. Left in the static setting, it
        // would outlive the fixture and be called by a later test.
        ui::MailComposer::setLauncher({});
        ui::MailComposer::setOutboxFolder({});
        ScreenFixture::TearDown();
    }
    /// A launcher that records the client's arguments and ends with the given status (or fails to start).
    void installClient(std::optional<int> status)
    {
        // The status is captured by value, because the launcher runs long after installClient has
        // returned.
        ui::MailComposer::setLauncher([this, status](const Strings& argv, ui::DesktopCommand::Completion done) {
            // Recorded before the outcome is chosen, so a client that fails to start still counts
            // as a launch attempt.
            launches.push_back(argv);
            // This asks whether a status is present, not whether it is nonzero: 0 is a client that
            // ran and succeeded, 3 one that ran and failed, and an empty value one that never
            // started.
            if (status)
                done(ui::CommandOutcome { *status, {} });
            else
                done(pf::Error { pf::ErrorCode::unavailable, "xdg-email is not installed" });
        });
    }
    std::shared_ptr<ui::MailComposer> bugReport()
    {
        auto mail = ui::MailComposer::create();
        mail->setToRecipients({ "support@example.com" });
        mail->setSubject("Bug Report for Orvane Pro");
        mail->setMessageBody("", false);
        mail->addAttachmentData(bytes("Reported FOVs: FOV 69.4\n"), "text/plain", "Device Info");
        mail->setMailComposeDelegate(delegate);
        return mail;
    }
    // It returns void because the ASSERT macros need that. A failed one leaves only this function,
    // and the calling test goes on.
    void send(const std::shared_ptr<ui::MailComposer>& mail)
    {
        ASSERT_TRUE(root->present(mail, true));
        // Time for the animated presentation, the launch and the animated dismissal to finish.
        run(1.0);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        // Counts all results since the last clear, so a second send in the same test fails here
        // unless the list was emptied.
        ASSERT_EQ(delegate->results.size(), 1U) << "the delegate is told once";
    }
    // A folder that cannot be listed gives an empty list, so an outbox that was never created
    // counts as empty.
    std::vector<std::filesystem::path> outbox() const
    {
        auto names = pf::listDirectory(ui::MailComposer::outboxFolder());
        std::vector<std::filesystem::path> paths;
        if (!names.isError())
            for (const auto& name : names.value())
                paths.push_back(ui::MailComposer::outboxFolder() / name);
        return paths;
    }
};

}

TEST_F(MailComposerTest, TheMailClientGetsTheMessageAndItsAttachment)
{
    installClient(0);
    EXPECT_TRUE(ui::MailComposer::canSendMail());
    send(bugReport());
    EXPECT_EQ(delegate->results[0], ui::MailComposeResult::sent);
    ASSERT_EQ(launches.size(), 1U);
    const auto& argv = launches[0];
    EXPECT_EQ(argv[0], "xdg-email");
    // The recipient has to be the last argument, while options are looked up by name and their
    // value is read from the element after them.
    EXPECT_EQ(argv.back(), "support@example.com");
    auto subject = std::ranges::find(argv, "--subject");
    ASSERT_NE(subject, argv.end());
    EXPECT_EQ(*(subject + 1), "Bug Report for Orvane Pro");
    auto attach = std::ranges::find(argv, "--attach");
    ASSERT_NE(attach, argv.end());
    // The client receives a path, not the data. The file must therefore exist on disk under the
    // name given to the attachment, and it can still be read after the client has ended.
    std::filesystem::path attachment = *(attach + 1);
    EXPECT_EQ(attachment.filename(), "Device Info");
    EXPECT_TRUE(attachment.string().starts_with(home.path().string())) << "written inside the program's home";
    EXPECT_EQ(pf::readTextFile(attachment).value(), "Reported FOVs: FOV 69.4\n");
    // A mail handed to the client leaves no second copy behind.
    EXPECT_TRUE(outbox().empty());
}

TEST_F(MailComposerTest, WithoutAMailClientTheMailIsSavedAsEml)
{
    installClient(std::nullopt);
    send(bugReport());
    EXPECT_EQ(delegate->results[0], ui::MailComposeResult::saved);
    auto saved = outbox();
    ASSERT_EQ(saved.size(), 1U);
    EXPECT_EQ(saved[0].extension(), ".eml");
    auto text = pf::readTextFile(saved[0]).value();
    EXPECT_NE(text.find("To: support@example.com\r\n"), std::string::npos);
    EXPECT_NE(text.find("Subject: Bug Report for Orvane Pro\r\n"), std::string::npos);
    EXPECT_NE(text.find("Content-Type: text/plain; name=\"Device Info\""), std::string::npos);
    EXPECT_NE(text.find("UmVwb3J0ZWQgRk9WczogRk9WIDY5LjQK"), std::string::npos) << "the attachment, in base64";

    // A client that fails also ends in the outbox, next to the first mail.
    installClient(3);
    // The first result has to go, or the count of one in send() would fail.
    delegate->results.clear();
    send(bugReport());
    EXPECT_EQ(delegate->results[0], ui::MailComposeResult::saved);
    // Both mails have the same subject and content, so the second must get a file name of its own
    // instead of replacing the first.
    EXPECT_EQ(outbox().size(), 2U);
}

// An attachment travels in base64 with its padding, in lines of 76 characters that a last short line ends, and
// exactly 76 characters make one line with no empty one after it.
TEST_F(MailComposerTest, AttachmentsAreBase64InLinesOfSeventySixCharacters)
{
    // Sixty bytes are three more than a line holds: 57 bytes make 76 characters, and the other 3
    // make the short line of 4.
    std::string sixtyBytes;
    for (int value = 0; value < 60; ++value)
        sixtyBytes.push_back(char(value));
    // Three bytes become four characters, so 57 bytes are 19 groups and exactly 76 characters.
    std::string fullLine; // Fifty-seven "x", in base64.
    for (int group = 0; group < 19; ++group)
        fullLine += "eHh4";
    struct Case {
        std::string data;
        std::string encoded;
        const char* why;
    };
    const Case cases[] = {
        { "a", "YQ==", "two padding characters" },
        { "ab", "YWI=", "one padding character" },
        { "abc", "YWJj", "no padding" },
        { std::string("\xff\xfe\0", 3), "//4A", "high bytes and a zero" },
        { std::string(57, 'x'), fullLine, "exactly one full line" },
        { sixtyBytes, "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\r\nOTo7",
            "a full line and a short one" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto mail = ui::MailComposer::create();
        mail->addAttachmentData(bytes(c.data), "application/octet-stream", "data");
        // The argument is the time written into the message. A fixed 0 keeps the text independent
        // of the clock.
        auto text = mail->emlText(0);
        const std::string start = "Content-Transfer-Encoding: base64\r\n\r\n";
        // Searching from the end finds the attachment's header even if an earlier part is sent in
        // base64 too.
        auto at = text.rfind(start);
        ASSERT_NE(at, std::string::npos);
        at += start.size();
        // The next part boundary starts with two hyphens, which base64 never contains, so the
        // match cannot fall inside the data. An empty line before the boundary would stay in the
        // compared text and fail the test.
        auto end = text.find("\r\n--", at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(text.substr(at, end - at), c.encoded);
    }
}

TEST_F(MailComposerTest, OutsideTextCannotAddHeadersOrLeaveTheFolder)
{
    auto mail = ui::MailComposer::create();
    mail->setToRecipients({ "a@example.com" });
    mail->setSubject("Hi\r\nBcc: everyone@example.com");
    mail->setMessageBody("line one\nline two", false);
    mail->addAttachmentData(bytes("x"), "text/plain\r\nX-Evil: 1", "../../etc/passwd");
    auto text = mail->emlText(0);
    // The search includes the line break: the words may stay within the subject, but they must not
    // begin a header line.
    EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(text.find("X-Evil"), std::string::npos);
    // A content type with a line break is replaced as a whole by the general binary type, and the
    // file name is cut to its last path component.
    EXPECT_NE(text.find("Content-Type: application/octet-stream; name=\"passwd\""), std::string::npos);
    EXPECT_NE(text.find("Date: Thu, 01 Jan 1970 00:00:00 +0000\r\n"), std::string::npos);
    // The body was given with a bare "\n"; mail text needs "\r\n".
    EXPECT_NE(text.find("line one\r\nline two"), std::string::npos);

    auto accented = ui::MailComposer::create();
    accented->setSubject("Orvane Question \u00e9t\u00e9");
    EXPECT_NE(accented->emlText(0).find("Subject: =?UTF-8?B?"), std::string::npos);

    // A subject that is not UTF-8 (a run of stray continuation bytes after a word's worth of letters) is still
    // written, in encoded words of at most 75 characters each.
    auto damaged = ui::MailComposer::create();
    // An encoded word has 10 characters before its data and 2 after, so 75 leaves room for 60
    // base64 characters, or 45 bytes. The 45 letters fill the first word exactly, and the next one
    // starts among continuation bytes, where no character begins that a split could be moved back
    // to.
    damaged->setSubject(std::string(45, 'a') + std::string(100, '\x80'));
    auto damagedText = damaged->emlText(0);
    auto subjectAt = damagedText.find("Subject: ");
    ASSERT_NE(subjectAt, std::string::npos);
    auto subjectEnd = damagedText.find("\r\n", subjectAt);
    // A line break followed by a space continues the header, so the loop moves on until it meets a
    // break that really ends the subject.
    while (subjectEnd != std::string::npos && damagedText.compare(subjectEnd, 3, "\r\n ") == 0)
        subjectEnd = damagedText.find("\r\n", subjectEnd + 3);
    // Nine is the length of "Subject: ".
    std::string subject = damagedText.substr(subjectAt + 9, subjectEnd - subjectAt - 9);
    for (std::size_t at = 0; at != std::string::npos;) {
        auto next = subject.find("\r\n ", at);
        // With no further break, npos as the length takes the rest of the text, and the same value
        // then ends the loop.
        auto word = subject.substr(at, next == std::string::npos ? next : next - at);
        EXPECT_LE(word.size(), 75u) << word;
        EXPECT_TRUE(word.starts_with("=?UTF-8?B?")) << word;
        at = next == std::string::npos ? next : next + 3;
    }

    struct Case {
        const char* address;
        const char* why;
    };
    const Case refused[] = {
        { "--help", "an option for the mail program" },
        { "a@b.com, c@d.com", "a second recipient hidden in one" },
        { "a@b.com\r\nBcc: x@y.com", "a header break" },
        { "nobody", "no domain" },
    };
    // The client would succeed if asked, so a failed result can only come from the check of the
    // address.
    installClient(0);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        delegate->results.clear();
        delegate->errors.clear();
        auto bad = ui::MailComposer::create();
        bad->setToRecipients({ c.address });
        bad->setMailComposeDelegate(delegate);
        send(bad);
        EXPECT_EQ(delegate->results[0], ui::MailComposeResult::failed);
        // An ASSERT, because the next line reads the error and needs one to be there.
        ASSERT_TRUE(delegate->errors[0]);
        EXPECT_EQ(delegate->errors[0]->code, pf::ErrorCode::invalidArgument);
    }
    EXPECT_TRUE(launches.empty()) << "nothing reached the mail program";
}

TEST_F(MailComposerTest, CancelBeforeSendingAndNoDelegate)
{
    installClient(0);
    auto mail = bugReport();
    ASSERT_TRUE(root->present(mail, false));
    // Cancelled before any time passes, so the send has not started yet. The mail itself is
    // complete, which leaves the cancel as the only reason for the empty launch list.
    mail->cancel();
    run(1.0);
    // Comparing the whole list also shows that no second result follows the cancel.
    EXPECT_EQ(delegate->results, std::vector<ui::MailComposeResult> { ui::MailComposeResult::cancelled });
    EXPECT_TRUE(launches.empty());

    auto alone = ui::MailComposer::create();
    ASSERT_TRUE(root->present(alone, false));
    run(1.0);
    EXPECT_EQ(root->presentedViewController(), nullptr) << "without a delegate it closes itself";
}
