#pragma once
// MailComposer: prepares a mail (recipients, subject, body, attachments) and hands it to the desktop's mail client.

#include "platform/ui/DesktopCommand.h"
#include "platform/ui/MessageSheet.h"

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class MailComposer;

enum class MailComposeResult { cancelled, saved, sent, failed };

struct MailAttachment {
    std::vector<std::uint8_t> data;
    std::string mimeType;
    std::string fileName;
};

/// Told once how the mail ended; it dismisses the composer. Held weakly.
class MailComposerDelegate {
public:
    virtual ~MailComposerDelegate() = default;
    virtual void mailComposerDidFinish(MailComposer&, MailComposeResult, std::optional<pf::Error>) = 0;
};

/// Present it like any screen (a form sheet saying where the mail goes). Once it is on screen the mail goes to the
/// desktop's mail client through xdg-email, attachments written to the temporary folder first: the result is
/// `sent` (handed over; the client sends it). Without xdg-email, or when it fails, the mail is written as an .eml
/// file (RFC 5322, MIME) into the outbox folder (Documents/Outbox in the program's home) and the result is `saved`.
/// `failed` comes with an error: a recipient that is not a plain address, or an outbox that cannot be written.
/// `cancel()` before that ends it as `cancelled`. The delegate is told; without one the composer dismisses itself.
/// Header texts are kept on one line and attachment names to a bare file name, so no text can add headers or write
/// outside the folders. Main thread only.
class MailComposer : public MessageSheet {
public:
    /// Called with the client's argument vector; answers with how it ended. The default runs it in the background.
    using Launcher = std::function<void(const std::vector<std::string>& argv, DesktopCommand::Completion)>;

    static std::shared_ptr<MailComposer> create();
    /// True when a mail can go somewhere: the mail client or the outbox folder.
    static bool canSendMail();

    void setToRecipients(std::vector<std::string> recipients) { m_to = std::move(recipients); }
    const std::vector<std::string>& toRecipients() const { return m_to; }
    void setSubject(std::string subject) { m_subject = std::move(subject); }
    const std::string& subject() const { return m_subject; }
    void setMessageBody(std::string body, bool isHTML)
    {
        m_body = std::move(body);
        m_bodyIsHTML = isHTML;
    }
    const std::string& messageBody() const { return m_body; }
    bool isBodyHTML() const { return m_bodyIsHTML; }
    void addAttachmentData(std::vector<std::uint8_t> data, std::string mimeType, std::string fileName);
    const std::vector<MailAttachment>& attachments() const { return m_attachments; }

    void setMailComposeDelegate(std::weak_ptr<MailComposerDelegate> delegate) { m_delegate = std::move(delegate); }
    /// Ends the mail as cancelled unless it has gone already.
    void cancel();

    /// The whole message as an .eml text, with CRLF line ends; `date` in seconds since 1970.
    std::string emlText(double date) const;

    /// Replaces how the mail client is started (tests, hosts); an empty launcher restores xdg-email.
    static void setLauncher(Launcher);
    /// Replaces the outbox folder; an empty path restores Documents/Outbox.
    static void setOutboxFolder(std::filesystem::path);
    static std::filesystem::path outboxFolder();

protected:
    MailComposer();
    void viewDidAppear(bool animated) override;

private:
    void send();
    void saveToOutbox(std::optional<pf::Error> reason);
    void finish(MailComposeResult, std::optional<pf::Error>);

    std::vector<std::string> m_to;
    std::string m_subject;
    std::string m_body;
    bool m_bodyIsHTML { false };
    std::vector<MailAttachment> m_attachments;
    std::weak_ptr<MailComposerDelegate> m_delegate;
    bool m_started { false };
    bool m_finished { false };
};

}
