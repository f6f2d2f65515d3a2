/*
 * Turns a composed message into either a command line for a mail program or an .eml file, and
 * reports one result. Control starts in viewDidAppear, which queues send; send checks the
 * recipients, picks a launcher and starts it, and falls back to saveToOutbox when there is none or
 * it fails. Each ending goes through finish, whose m_finished flag lets only the first one count.
 * The free helpers at the top make text fit for headers, file names and bodies, and emlText joins
 * their output. The launcher and outbox overrides are shared by all composers.
 */
#include "platform/ui/MailComposer.h"

#include "platform/ui/UniquePath.h"

#include "platform/core/Base64.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Environment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>

namespace ui {

namespace {

// A static inside the function is built on first use, so it is ready even for a call made during
// program start. It is returned by reference because setLauncher assigns through it; an empty
// function means no override.
MailComposer::Launcher& installedLauncher()
{
    static MailComposer::Launcher launcher;
    return launcher;
}

std::filesystem::path& installedOutbox()
{
    static std::filesystem::path folder;
    return folder;
}

/// Header values stay on their line: control characters (CR and LF above all) become spaces.
std::string oneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    // Read as unsigned char: where plain char is signed, UTF-8 bytes from 0x80 up would be
    // negative, pass the "< 0x20" test and be blanked.
    for (unsigned char c : text)
        line.push_back(c < 0x20 || c == 0x7f ? ' ' : char(c));
    return line;
}

/// The bytes in base64; in lines of 76 characters parted by CRLF when `wrapLines`, as a mail body's lines may be.
std::string base64(std::string_view bytes, bool wrapLines)
{
    auto whole = pf::base64Text(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!wrapLines)
        return whole;
    constexpr size_t lineLength = 76;
    // 100 bytes give 136 base64 characters, so one line of 76 and one of 60. The break goes before
    // each line but the first; the caller ends the last one.
    std::string out;
    out.reserve(whole.size() + whole.size() / lineLength * 2);
    for (size_t start = 0; start < whole.size(); start += lineLength) {
        if (start > 0)
            out += "\r\n";
        out += whole.substr(start, lineLength);
    }
    return out;
}

/// A header text as it may stand in a mail: plain ASCII as it is, anything else as UTF-8 encoded words.
std::string encodedHeader(std::string_view text)
{
    auto line = oneLine(text);
    if (std::ranges::all_of(line, [](unsigned char c) { return c < 0x80; }))
        return line;
    std::string out;
    size_t start = 0;
    while (start < line.size()) {
        // Never split a character between two words; a word holds at least one, however the text is formed.
        auto rest = std::string_view(line).substr(start);
        // 45 bytes become 60 base64 characters, 72 with the 12 of the markers, within the 75 an
        // encoded word may have. The second operand guarantees progress: with an empty prefix
        // alone, end would equal start and the loop would not finish.
        size_t end = start + std::max(pf::utf8Prefix(rest, 45).size(), pf::utf8NextCharacter(rest, 0));
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + base64(std::string_view(line).substr(start, end - start), false) + "?=";
        start = end;
    }
    return out;
}

/// A plain address: local part, "@", domain; nothing that could end the header, start an option or hide a second
/// recipient.
bool isPlainAddress(std::string_view address)
{
    // A leading "-" is refused because send passes addresses as bare arguments, where it would
    // read as an option.
    if (address.empty() || address.size() > 254 || address.front() == '-')
        return false;
    auto at = address.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size()
        || address.find('@', at + 1) != std::string_view::npos)
        return false;
    // Bytes from 0x80 up pass, so an address with non-ASCII letters is accepted.
    return std::ranges::none_of(address, [](unsigned char c) {
        return c <= 0x20 || c == 0x7f || std::string_view("<>()[],;:\"\\").find(char(c)) != std::string_view::npos;
    });
}

/// Only the last component of a name, without control characters or quotes; "attachment" when nothing is left.
std::string bareFileName(std::string_view name)
{
    // Both kinds of slash part folders, so "docs\a.pdf" and "../a.pdf" both give "a.pdf", while
    // "docs/" leaves nothing and becomes "attachment".
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name = name.substr(slash + 1);
    std::string bare;
    for (unsigned char c : name)
        bare.push_back(c < 0x20 || c == 0x7f || c == '"' ? '_' : char(c));
    if (bare.empty() || bare == "." || bare == "..")
        return "attachment";
    return bare;
}

// Accepts exactly type/subtype made of token characters, since the result goes unquoted into a
// header. "text/plain; charset=x" has a semicolon and a space, and "a/b/c" a second slash, so both
// become the generic binary type.
std::string plainMimeType(std::string_view type)
{
    auto tokenChar = [](unsigned char c) {
        return std::isalnum(c) || std::string_view("!#$&^_.+-").find(char(c)) != std::string_view::npos;
    };
    auto slash = type.find('/');
    bool valid = slash != std::string_view::npos && slash > 0 && slash + 1 < type.size()
        && std::ranges::all_of(type.substr(0, slash), tokenChar)
        && std::ranges::all_of(type.substr(slash + 1), tokenChar);
    return valid ? std::string(type) : "application/octet-stream";
}

// The date form of mail headers, in UTC to match the fixed "+0000". The names come from tables
// because they must be English whatever the locale. 0 gives "Thu, 01 Jan 1970 00:00:00 +0000";
// floor sends -0.5 to the second before it.
std::string mailDate(double secondsSince1970)
{
    static constexpr const char* days[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static constexpr const char* months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    std::time_t seconds = std::time_t(std::floor(secondsSince1970));
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} +0000", days[parts.tm_wday], parts.tm_mday,
        months[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// UTC as in mailDate, but with dots in the time, as a colon is not allowed in file names
// everywhere. Year first, so names sort by time: 0 gives "1970-01-01 00.00.00".
std::string fileStamp(double secondsSince1970)
{
    std::time_t seconds = std::time_t(std::floor(secondsSince1970));
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    return fmt::format("{}-{:02}-{:02} {:02}.{:02}.{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
        parts.tm_hour, parts.tm_min, parts.tm_sec);
}

/// The body with CRLF line ends, and whether it must travel as base64 (a line longer than mail allows).
std::pair<std::string, bool> mailBody(std::string_view body)
{
    std::string out;
    size_t lineLength = 0;
    bool tooLong = false;
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        // The CR of a CRLF pair is skipped and its LF writes the break, so a pair counts once; a
        // lone CR or LF becomes a full CRLF. "a\r\nb\rc" gives three lines.
        if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
            continue;
        if (c == '\n' || c == '\r') {
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        out.push_back(c);
        tooLong = tooLong || ++lineLength > 998;
    }
    return { out, tooLong };
}

}

std::shared_ptr<MailComposer> MailComposer::create()
{
    return std::shared_ptr<MailComposer>(new MailComposer());
}

MailComposer::MailComposer()
    : MessageSheet("Handing the mail to your mail program\u2026")
{
}

// The folder is created only when there is neither a launcher nor xdg-email, so asking can leave
// an empty outbox on disk.
bool MailComposer::canSendMail()
{
    if (installedLauncher() || DesktopCommand::find("xdg-email"))
        return true;
    return !pf::createDirectories(outboxFolder()).isError();
}

void MailComposer::setLauncher(Launcher launcher)
{
    installedLauncher() = std::move(launcher);
}

void MailComposer::setOutboxFolder(std::filesystem::path folder)
{
    installedOutbox() = std::move(folder);
}

std::filesystem::path MailComposer::outboxFolder()
{
    return installedOutbox().empty() ? pf::documentsFolder() / "Outbox" : installedOutbox();
}

void MailComposer::addAttachmentData(std::vector<std::uint8_t> data, std::string mimeType, std::string fileName)
{
    m_attachments.push_back({ std::move(data), std::move(mimeType), std::move(fileName) });
}

// Without attachments the body's content headers simply continue the mail's own header block; with
// them the body becomes the first part of a multipart message. Names and types were stored as
// given and are cleaned here.
std::string MailComposer::emlText(double date) const
{
    auto [body, bodyAsBase64] = mailBody(m_body);
    std::string bodyType = m_bodyIsHTML ? "text/html; charset=utf-8" : "text/plain; charset=utf-8";
    auto bodyPart = [&, body = body, bodyAsBase64 = bodyAsBase64] {
        std::string part = "Content-Type: " + bodyType + "\r\n";
        part += bodyAsBase64 ? "Content-Transfer-Encoding: base64\r\n\r\n" + base64(body, true)
                             : "Content-Transfer-Encoding: 8bit\r\n\r\n" + body;
        // The closing CRLF puts the boundary that may follow at the start of a line, where it has
        // to stand to be recognised.
        return part + "\r\n";
    };

    std::vector<std::string> to;
    for (const auto& address : m_to)
        to.push_back(oneLine(address));
    std::string text = "Date: " + mailDate(date) + "\r\n";
    text += "To: " + fmt::format("{}", fmt::join(to, ", ")) + "\r\n";
    text += "Subject: " + encodedHeader(m_subject) + "\r\n";
    text += "MIME-Version: 1.0\r\nX-Unsent: 1\r\n";
    if (m_attachments.empty())
        return text + bodyPart();

    // Derived from the content, so the same mail gives the same text again within one run. The "_"
    // is not in the base64 alphabet, so an encoded part cannot contain the boundary.
    std::string boundary = fmt::format("=_mail_{:016x}", std::hash<std::string> {}(m_subject + m_body));
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    text += "--" + boundary + "\r\n" + bodyPart();
    for (const auto& attachment : m_attachments) {
        auto name = encodedHeader(bareFileName(attachment.fileName));
        text += "--" + boundary + "\r\n";
        text += "Content-Type: " + plainMimeType(attachment.mimeType) + "; name=\"" + name + "\"\r\n";
        text += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        text += "Content-Transfer-Encoding: base64\r\n\r\n";
        text += base64(
            std::string_view(reinterpret_cast<const char*>(attachment.data.data()), attachment.data.size()), true);
        text += "\r\n";
    }
    return text + "--" + boundary + "--\r\n";
}

void MailComposer::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The view can appear more than once, for example after another screen covered it; the mail
    // must go out once.
    if (m_started)
        return;
    m_started = true;
    std::weak_ptr<MailComposer> weakSelf = std::static_pointer_cast<MailComposer>(shared_from_this());
    // send can finish at once, say on a bad address, and so dismiss the sheet; queued, that
    // happens after the appearance callback has returned. The weak pointer lets a composer dropped
    // meanwhile go.
    pf::DispatchQueue::main().async([weakSelf] {
        if (auto self = weakSelf.lock())
            self->send();
    });
}

// Before the queued send runs, this stops it. A launch already under way goes on, but its answer
// is ignored.
void MailComposer::cancel()
{
    finish(MailComposeResult::cancelled, std::nullopt);
}

void MailComposer::send()
{
    if (m_finished)
        return;
    // All recipients are checked before anything is written or started, so one bad address leaves
    // no files behind.
    for (const auto& address : m_to) {
        if (!isPlainAddress(address)) {
            finish(MailComposeResult::failed,
                pf::Error { pf::ErrorCode::invalidArgument,
                    fmt::format("\u201c{}\u201d is not a mail address", oneLine(address)) });
            return;
        }
    }
    Launcher launcher = installedLauncher();
    if (!launcher && DesktopCommand::find("xdg-email"))
        launcher = [](const std::vector<std::string>& argv, DesktopCommand::Completion done) {
            DesktopCommand::runInBackground(argv, false, std::move(done), AtProgramEnd::leftRunning);
        };
    if (!launcher) {
        saveToOutbox(std::nullopt);
        return;
    }

    std::vector<std::string> argv { "xdg-email", "--utf8", "--subject", oneLine(m_subject), "--body", m_body };
    if (!m_attachments.empty()) {
        auto folder = firstFreePath(pf::temporaryFolder(), "Mail attachments");
        if (auto made = pf::createDirectories(folder); made.isError()) {
            saveToOutbox(made.error());
            return;
        }
        // Each file is written before the next path is looked for, so two attachments of the same
        // name do not end up on one path.
        for (const auto& attachment : m_attachments) {
            auto path = firstFreePath(folder, bareFileName(attachment.fileName));
            if (auto written = pf::writeFile(path, attachment.data); written.isError()) {
                saveToOutbox(written.error());
                return;
            }
            argv.push_back("--attach");
            argv.push_back(path.string());
        }
    }
    // Recipients go last, as plain arguments after the options.
    argv.insert(argv.end(), m_to.begin(), m_to.end());

    std::weak_ptr<MailComposer> weakSelf = std::static_pointer_cast<MailComposer>(shared_from_this());
    launcher(argv, [weakSelf](pf::Result<CommandOutcome> outcome) {
        auto self = weakSelf.lock();
        // The answer may come after cancel or after the composer is gone; it must then neither
        // report again nor save a copy.
        if (!self || self->m_finished)
            return;
        if (!outcome.isError() && outcome.value().exitStatus == 0) {
            self->finish(MailComposeResult::sent, std::nullopt);
            return;
        }
        self->saveToOutbox(outcome.isError()
                ? outcome.error()
                : pf::Error { pf::ErrorCode::io,
                    fmt::format("the mail program ended with status {}", outcome.value().exitStatus) });
    });
}

// The reason goes only to the console: once the file is written, the delegate gets `saved` without
// an error. An error reaches it only when the outbox itself fails.
void MailComposer::saveToOutbox(std::optional<pf::Error> reason)
{
    if (reason)
        pf::console("The mail program could not take the mail (" + reason->message + "); saving it instead");
    auto folder = outboxFolder();
    if (auto made = pf::createDirectories(folder); made.isError()) {
        finish(MailComposeResult::failed, made.error());
        return;
    }
    // One reading of the clock serves both the file name and the Date header, so they agree. The
    // atomic write keeps a half-written mail from showing up in the outbox.
    double now = pf::currentTimeSince1970();
    auto path = firstFreePath(folder, "Mail " + fileStamp(now) + ".eml");
    if (auto written = pf::writeFileAtomically(path, std::string_view(emlText(now))); written.isError()) {
        finish(MailComposeResult::failed, written.error());
        return;
    }
    pf::console("Mail saved as " + path.string());
    finish(MailComposeResult::saved, std::nullopt);
}

void MailComposer::finish(MailComposeResult result, std::optional<pf::Error> error)
{
    if (m_finished)
        return;
    // Set before the delegate is called, so a delegate that calls cancel() from its callback comes
    // back here and returns.
    m_finished = true;
    // Keeps the composer alive through the callback, in which the delegate may drop the last
    // reference to it.
    auto self = shared_from_this();
    if (auto delegate = m_delegate.lock())
        delegate->mailComposerDidFinish(*this, result, std::move(error));
    else if (presentingViewController())
        dismiss(true);
}

}
