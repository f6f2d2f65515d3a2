#pragma once
// FrameIOUpload: the client of the outside review service: sign-in, account and project choice, device
// connection with a heartbeat, and the upload of a file in parts.

#include "app/export/FrameIORecords.h"
#include "app/export/UploadPart.h"
#include "app/shell/SettingWrappers.h"
#include "platform/core/Mutex.h"
#include "platform/net/OAuth2Client.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class Timer;
}

namespace orv {

/// Told of the part uploads, on the main thread.
class FrameIOProtocol {
public:
    virtual ~FrameIOProtocol() = default;
    /// The share of one part's bytes sent so far, 0 to 1.
    virtual void uploadProgress(double fraction) = 0;
    /// One part's transfer ended without a transport error.
    virtual void uploadFinished() = 0;
};

/// What the client talks to. fromSettings() reads the configuration of this installation: the client identifier
/// (the review-service key of the service keys), the API base (ORVANE_REVIEW_SERVICE_API) and the sign-in host
/// (ORVANE_REVIEW_SERVICE_SIGN_IN); with any of them empty the client says it is not configured and does nothing.
struct FrameIOServices {
    /// The API base, ending with "/".
    std::string initialAddress;
    net::OAuth2Configuration signIn;
    std::shared_ptr<net::HttpClient> http;
    /// Made from `signIn` when empty; its page presenter is the caller's to set.
    std::shared_ptr<net::OAuth2Client> oauthClient;
    /// Shows a list with "DONE" and "CANCEL" over the top-most screen and calls back with the chosen row; false when
    /// there is no screen to show it on.
    std::function<bool(const std::string& title, const std::vector<std::string>& rows, std::function<void(int)>)>
        showPicker;
    /// The file the upload sends; the bundle's "images/chimp.jpg" when empty.
    std::filesystem::path uploadFile;
    /// This installation's identifier for the service ("device_id").
    std::string deviceIdentifier;

    static FrameIOServices fromSettings();
};

/// Creating the client starts its chain: renewal (or sign-in), account, project, connection, upload. The lasting
/// state is the tokens in the keychain and the chosen account and project in the settings. Answers are handled on
/// the HTTP client's threads; pickers, timers and the delegate run on the main thread. Thread-safe.
class FrameIOUpload : public std::enable_shared_from_this<FrameIOUpload> {
public:
    enum class RequestType {
        accounts,
        listProjects,
        connectToProject,
        identity,
        heartBeat,
    };

    static std::shared_ptr<FrameIOUpload> create(FrameIOServices = FrameIOServices::fromSettings());
    ~FrameIOUpload();
    FrameIOUpload(const FrameIOUpload&) = delete;
    FrameIOUpload& operator=(const FrameIOUpload&) = delete;

    /// The sign-in client's configuration and "device_id".
    net::OAuth2Client::Parameters parameters() const;
    /// Starts the one step the stored state calls for.
    void nextStep();
    void fullLogin();
    void refreshAccessToken();

    void fetchAccounts();
    void showAccountsPicker(std::vector<FrameIOAccount>);
    void fetchProjects(const std::string& account);
    void showProjectsPicker(std::vector<FrameIOProject>);

    void connectToProject(const std::string& project_id);
    /// One heartbeat every 300 seconds from now, for as long as the client lives; a heartbeat already running is
    /// replaced.
    void startHeartBeat();
    void heartBeat();
    /// Says an answer's size and top-level names on the console, never its values (tokens, addresses).
    void printPrettyJsonString(const std::string& data) const;

    void uploadImage();
    void uploadTasks();
    /// The part transfers' reports, on the main thread.
    void didSendBodyData(int64_t totalBytesSent, int64_t totalBytesExpectedToSend);
    void didCompleteWithError(const std::optional<pf::Error>&);

    /// Held strongly.
    void setDelegate(std::shared_ptr<FrameIOProtocol>);
    RequestType currentrequest() const;
    std::vector<UploadPart> uploadParts() const;
    std::optional<FrameIOUploadURLs> uploadInstructions() const;
    net::OAuth2Client& oauthClient() const { return *m_oauthClient; }
    const std::string& initialAddress() const { return m_services.initialAddress; }

private:
    explicit FrameIOUpload(FrameIOServices);
    bool isConfigured() const;
    std::optional<net::HttpRequest> authorizedRequest(const std::string& method, const std::string& path) const;
    // The request with its token, or none after saying why (and signing in when asked).
    std::optional<net::HttpRequest> preparedRequest(
        const std::string& method, const std::string& path, const char* badAddress, bool signInWithoutToken);
    void offerChoice(const std::string& title, std::vector<std::string> rows, std::vector<std::string> ids,
        const shell::UserDefaultOptional<std::string>& chosen);
    void storeCredential(const net::OAuth2Credential&) const;
    net::OAuth2Client::Completion credentialHandler(const char* announcement);

    const FrameIOServices m_services;
    std::shared_ptr<net::HttpClient> m_http;
    std::shared_ptr<net::OAuth2Client> m_oauthClient;

    mutable pf::Mutex m_mutex;
    RequestType m_currentrequest ORV_GUARDED_BY(m_mutex) { RequestType::accounts };
    std::vector<UploadPart> m_uploadParts ORV_GUARDED_BY(m_mutex);
    std::optional<FrameIOUploadURLs> m_uploadInstructions ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<FrameIOProtocol> m_delegate ORV_GUARDED_BY(m_mutex);
    std::optional<net::OAuth2Client::Handle> m_handler ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<pf::Timer> m_timer; // Main thread only.
};

}
