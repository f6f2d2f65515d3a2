#pragma once
// FeedbackReporter: the feedback-report client: its start with the service's token, its switches, and the product
// metadata sent with every report.

#include <map>
#include <string>

namespace shell {

/// One per program, `shared()`. Reports themselves are sent by the feedback form; this holds what they carry. The
/// token is never printed. Main thread only.
class FeedbackReporter {
public:
    using Metadata = std::map<std::string, std::string>;

    static FeedbackReporter& shared();
    FeedbackReporter(const FeedbackReporter&) = delete;
    FeedbackReporter& operator=(const FeedbackReporter&) = delete;

    /// Starts with the access token; an empty token leaves the client stopped and says once that reports are not
    /// configured. Starting again is harmless.
    void start(const std::string& token);
    bool isStarted() const { return m_started; }
    bool isShakeToReportEnabled() const { return m_shakeToReport; }
    void setShakeToReportEnabled(bool enabled) { m_shakeToReport = enabled; }
    bool capturesConsoleLog() const { return m_consoleLog; }
    void setCapturesConsoleLog(bool enabled) { m_consoleLog = enabled; }

    /// Replaces the entry under the key.
    void setProductMetadata(const std::string& key, Metadata);
    const std::map<std::string, Metadata>& productMetadata() const { return m_productMetadata; }

    /// Back to a stopped client without metadata (tests).
    void reset();

private:
    FeedbackReporter() = default;

    bool m_started { false };
    bool m_saidNotConfigured { false };
    bool m_shakeToReport { true };
    bool m_consoleLog { true };
    std::map<std::string, Metadata> m_productMetadata;
};

}
