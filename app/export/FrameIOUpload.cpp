/*
 * Drives a chain of HTTP calls in which the stored settings decide what comes next: nextStep()
 * looks for an access token, an account and a project in that order and starts the step for the
 * first one absent, or connects when all are there. The sign-in, account and project steps store
 * their result and lead back to nextStep(). A successful connection starts the asset creation and
 * the heartbeat; the creation's answer gives the addresses that uploadTasks() sends the parts to.
 * Callbacks hold the client weakly, so pending work does not keep it alive, and m_mutex guards the
 * state shared between threads.
 */
#include "app/export/FrameIOUpload.h"

#include "app/foundation/DiskStatus.h"
#include "app/foundation/Dispatch.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/ServiceKeys.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/core/Random.h"
#include "platform/core/Timer.h"
#include "platform/core/UserDefaults.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace orv {

namespace {

using shell::GlobalSettings;

const char* const s_scope = "offline device.connect asset.create";
const char* const s_callbackScheme = "com.zentrova.OrvanePro://";
constexpr double s_heartBeatSeconds = 300;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An address the client may send to: http or https with a host.
bool isValidAddress(const std::string& url)
{
    for (std::string_view scheme : { "https://", "http://" }) {
        if (url.starts_with(scheme))
            return url.size() > scheme.size() && url[scheme.size()] != '/';
    }
    return false;
}

// The identifier this installation gives the service, made once and kept in the settings.
std::string installationIdentifier()
{
    auto defaults = pf::UserDefaults::standard();
    if (auto stored = defaults->string("reviewServiceDeviceID"); stored && !stored->empty())
        return *stored;
    auto uuid = pf::newUUIDString();
    defaults->set("reviewServiceDeviceID", pf::PropertyList(uuid));
    // discard: a setting not written stays pending; the store retries it and tells the user
    (void)defaults->synchronize();
    return uuid;
}

void logError(const pf::Error& error)
{
    pf::console(error.message);
}

}

FrameIOServices FrameIOServices::fromSettings()
{
    FrameIOServices services;
    services.initialAddress = environment("ORVANE_REVIEW_SERVICE_API");
    // Request paths such as "v2/assets" are appended without a separator, so the base has to end
    // in a slash.
    if (!services.initialAddress.empty() && !services.initialAddress.ends_with('/'))
        services.initialAddress += '/';
    std::string signInHost = environment("ORVANE_REVIEW_SERVICE_SIGN_IN");
    if (!signInHost.empty() && !signInHost.ends_with('/'))
        signInHost += '/';
    services.signIn.clientId = shell::serviceKey(shell::OutsideService::reviewService);
    services.signIn.clientSecret = "";
    // Without a host both addresses stay empty rather than becoming a bare path, and
    // isConfigured() relies on that to notice the missing setting.
    services.signIn.authorizeUrl = signInHost.empty() ? "" : signInHost + "oauth2/auth";
    services.signIn.accessTokenUrl = signInHost.empty() ? "" : signInHost + "oauth2/token";
    services.signIn.responseType = "code";
    services.deviceIdentifier = installationIdentifier();
    return services;
}

std::shared_ptr<FrameIOUpload> FrameIOUpload::create(FrameIOServices services)
{
    auto client = std::shared_ptr<FrameIOUpload>(new FrameIOUpload(std::move(services)));
    if (!client->isConfigured()) {
        pf::console("The review service is not configured: its client identifier, API address or sign-in address "
                    "is not set.");
        return client;
    }
    // The chain starts here and not in the constructor because its callbacks use weak_from_this(),
    // which is empty until a shared_ptr owns the object.
    client->refreshAccessToken();
    return client;
}

// Members are initialised in their declared order, and the later two need those before them:
// m_http reads m_services, and the default sign-in client is built on m_http so that both share
// one HTTP client.
FrameIOUpload::FrameIOUpload(FrameIOServices services)
    : m_services(std::move(services))
    , m_http(m_services.http ? m_services.http : net::HttpClient::create())
    , m_oauthClient(
          m_services.oauthClient ? m_services.oauthClient : net::OAuth2Client::create(m_services.signIn, m_http))
{
}

FrameIOUpload::~FrameIOUpload()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

bool FrameIOUpload::isConfigured() const
{
    // The sign-in address stands for the token address as well, since fromSettings() derives both
    // from the same host.
    return !m_services.initialAddress.empty() && !m_services.signIn.clientId.empty()
        && !m_services.signIn.authorizeUrl.empty();
}

net::OAuth2Client::Parameters FrameIOUpload::parameters() const
{
    auto parameters = m_oauthClient->configuration();
    parameters["device_id"] = m_services.deviceIdentifier;
    return parameters;
}

void FrameIOUpload::storeCredential(const net::OAuth2Credential& credential) const
{
    GlobalSettings::accessToken().set(credential.accessToken);
    GlobalSettings::refreshToken().set(credential.refreshToken);
}

void FrameIOUpload::nextStep()
{
    // The settings are read afresh on each call, so the method can follow any step. With a token
    // and an account but no project, for example, it lists that account's projects.
    if (!GlobalSettings::accessToken().get()) {
        fullLogin();
        return;
    }
    auto account = GlobalSettings::frameIOAccountID().get();
    if (!account) {
        {
            // The lock ends before the fetch, because a fetch that finds no token goes on to
            // fullLogin(), which takes m_mutex itself.
            pf::MutexLocker lock(m_mutex);
            m_currentrequest = RequestType::accounts;
        }
        fetchAccounts();
        return;
    }
    auto project = GlobalSettings::frameIOProjectID().get();
    if (!project) {
        {
            pf::MutexLocker lock(m_mutex);
            m_currentrequest = RequestType::listProjects;
        }
        fetchProjects(*account);
        return;
    }
    connectToProject(*project);
}

// announcement is kept as a bare pointer until after the delay, so it has to be a string literal
// or otherwise outlive the request; null prints nothing.
net::OAuth2Client::Completion FrameIOUpload::credentialHandler(const char* announcement)
{
    // New tokens are kept and the chain goes on a second later; a failure is said and ends the chain.
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    return [weak, announcement](pf::Result<net::OAuth2Credential> result) {
        auto self = weak.lock();
        if (!self)
            return;
        if (result.isError()) {
            pf::console(result.error().message + " " + pf::errorCodeName(result.error().code));
            return;
        }
        self->storeCredential(result.value());
        delay(1, [weak, announcement] {
            if (announcement)
                pf::console(announcement);
            if (auto self = weak.lock())
                self->nextStep();
        });
    };
}

void FrameIOUpload::fullLogin()
{
    // The challenge is derived from the verifier, so the later token exchange can prove that the
    // same client began the sign-in. If any of the three values cannot be made, the chain ends
    // here without a message.
    auto verifier = net::OAuth2Client::makeCodeVerifier();
    if (!verifier)
        return;
    auto challenge = net::OAuth2Client::makeCodeChallenge(*verifier);
    if (!challenge)
        return;
    auto state = net::OAuth2Client::makeState();
    if (!state)
        return;
    std::string callback = std::string(s_callbackScheme) + FrameIOcallBackString + "/";
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    auto handle = m_oauthClient->authorize(
        callback, s_scope, *state, *challenge, "S256", *verifier, parameters(), credentialHandler(nullptr));
    // authorize() is called before the lock is taken. A new sign-in replaces the handle of the one
    // before.
    pf::MutexLocker lock(m_mutex);
    m_handler = handle;
}

void FrameIOUpload::refreshAccessToken()
{
    auto refreshToken = GlobalSettings::refreshToken().get();
    if (!refreshToken || refreshToken->empty()) {
        fullLogin();
        return;
    }
    m_oauthClient->renewAccessToken(*refreshToken, parameters(), credentialHandler("got refreshed tokens"));
}

std::optional<net::HttpRequest> FrameIOUpload::preparedRequest(
    const std::string& method, const std::string& path, const char* badAddress, bool signInWithoutToken)
{
    // The token is checked before the address, so with both wanting only the token is reported.
    // Callers take an empty result as the end of their step.
    auto request = authorizedRequest(method, path);
    if (!request) {
        pf::console("Error: No access Token");
        if (signInWithoutToken)
            fullLogin();
        return std::nullopt;
    }
    if (!isValidAddress(request->url)) {
        pf::console(badAddress);
        return std::nullopt;
    }
    return request;
}

std::optional<net::HttpRequest> FrameIOUpload::authorizedRequest(
    const std::string& method, const std::string& path) const
{
    auto token = GlobalSettings::accessToken().get();
    if (!token)
        return std::nullopt;
    net::HttpRequest request { m_services.initialAddress + path };
    request.method = method;
    request.headers = { { "Authorization", "Bearer " + *token } };
    return request;
}

namespace {

// Looks at the transport only: an answer with status 404 passes, and the callers judge the status
// themselves. isGet merely adds a line to the console.
bool answerPasses(const pf::Result<net::HttpResponse>& answer, bool isGet)
{
    if (answer.isError()) {
        if (isGet)
            pf::console("Error: error calling GET");
        logError(answer.error());
        return false;
    }
    // Every answer of our HTTP client carries its body, empty or not, so the "Error: Did not receive data" case of
    // a transport that can answer without one does not arise here: an empty body goes on to the status check.
    return true;
}

}

namespace {

// The answer to a listing: a refused one renews the tokens, a single record is chosen at once, and several are
// offered in a picker on the main thread.
template <class Record>
void handleListing(const std::weak_ptr<FrameIOUpload>& weak, const pf::Result<net::HttpResponse>& answer,
    std::optional<std::vector<Record>> (*decode)(const std::string&),
    const shell::UserDefaultOptional<std::string>& chosen, void (FrameIOUpload::*show)(std::vector<Record>))
{
    auto self = weak.lock();
    if (!self || !answerPasses(answer, true))
        return;
    if (!isSuccessfulStatus(answer.value().status)) {
        // A successful renewal leads back to nextStep(), which finds the same setting still absent
        // and asks for the listing again.
        self->refreshAccessToken();
        pf::console("Error: HTTP request failed");
        return;
    }
    auto records = decode(answer.value().body);
    if (!records)
        return;
    if (records->size() == 1) {
        // The choice is stored first, or nextStep() would find it absent and fetch the same list
        // again.
        chosen.set(records->front().id);
        self->nextStep();
        return;
    }
    // Reached with no record or with several; an empty list is dropped later by offerChoice(). The
    // lambda is mutable so that the records can be moved out of it.
    mainThread([weak, show, records = std::move(*records)]() mutable {
        if (auto self = weak.lock())
            (self.get()->*show)(std::move(records));
    });
}

}

void FrameIOUpload::fetchAccounts()
{
    auto request = preparedRequest("GET", "v2/devices/accounts", "Error: cannot create URL", true);
    if (!request)
        return;
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    m_http->sendAsync(std::move(*request), nullptr, [weak](pf::Result<net::HttpResponse> answer) {
        handleListing(weak, answer, decodeFrameIOAccounts, GlobalSettings::frameIOAccountID(),
            &FrameIOUpload::showAccountsPicker);
    });
}

void FrameIOUpload::fetchProjects(const std::string& account)
{
    pf::console("getting projects list");
    auto request
        = preparedRequest("GET", "v2/devices/accounts/" + net::HttpClient::escapeComponent(account) + "/projects",
            "Error: cannot create Projects URL", true);
    if (!request)
        return;
    pf::console(request->url);
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    m_http->sendAsync(std::move(*request), nullptr, [weak](pf::Result<net::HttpResponse> answer) {
        handleListing(weak, answer, decodeFrameIOProjects, GlobalSettings::frameIOProjectID(),
            &FrameIOUpload::showProjectsPicker);
    });
}

void FrameIOUpload::offerChoice(const std::string& title, std::vector<std::string> rows, std::vector<std::string> ids,
    const shell::UserDefaultOptional<std::string>& chosen)
{
    // An empty list offers nothing to choose: the chain stops here, as it does without a screen to show it on.
    if (ids.empty() || !m_services.showPicker)
        return;
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    // The picker reports a row number, which is turned into an identifier by position, so rows and
    // ids must run in parallel. chosen is captured by reference and used when the user answers, so
    // it has to outlive the picker. With three ids, 0 to 2 are accepted; another number leaves the
    // setting alone.
    m_services.showPicker(title, rows, [weak, ids = std::move(ids), &chosen](int index) {
        auto self = weak.lock();
        if (!self || index < 0 || index >= static_cast<int>(ids.size()))
            return;
        chosen.set(ids[static_cast<size_t>(index)]);
        self->nextStep();
    });
}

void FrameIOUpload::showAccountsPicker(std::vector<FrameIOAccount> accounts)
{
    std::vector<std::string> rows;
    std::vector<std::string> ids;
    for (const auto& account : accounts) {
        rows.push_back(account.display_name);
        ids.push_back(account.id);
    }
    offerChoice("Choose your Account", std::move(rows), std::move(ids), GlobalSettings::frameIOAccountID());
}

void FrameIOUpload::showProjectsPicker(std::vector<FrameIOProject> projects)
{
    std::vector<std::string> rows;
    std::vector<std::string> ids;
    for (const auto& project : projects) {
        rows.push_back(project.name);
        ids.push_back(project.id);
    }
    offerChoice("Choose your Project", std::move(rows), std::move(ids), GlobalSettings::frameIOProjectID());
}

void FrameIOUpload::connectToProject(const std::string& project_id)
{
    pf::console("connecting to Project");
    auto request
        = preparedRequest("POST", "v2/devices/connect?project_id=" + net::HttpClient::escapeComponent(project_id),
            "Error: cannot create Projects URL", true);
    if (!request)
        return;
    request->timeoutSeconds = 60;
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    m_http->sendAsync(std::move(*request), nullptr, [weak](pf::Result<net::HttpResponse> answer) {
        auto self = weak.lock();
        if (!self || !answerPasses(answer, false))
            return;
        // After a successful renewal nextStep() comes back here, as long as account and project
        // are still stored.
        if (!isSuccessfulStatus(answer.value().status)) {
            self->refreshAccessToken();
            pf::console("Error: HTTP request failed");
            return;
        }
        // uploadImage() does not wait for its answer, so the heartbeat begins while the upload
        // runs, and it begins even if there is no file to send.
        self->uploadImage();
        self->startHeartBeat();
    });
}

void FrameIOUpload::startHeartBeat()
{
    // Timers live on the main run loop. The client owns its heartbeat, so the heartbeat only refers back to it: it
    // stops when the client's owner lets the client go.
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    pf::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // A second connection, for example after a renewal, would otherwise leave two timers
        // beating.
        if (self->m_timer)
            self->m_timer->invalidate();
        self->m_timer = pf::Timer::scheduled(s_heartBeatSeconds, pf::Timer::Repeats::yes, [weak](pf::Timer&) {
            if (auto self = weak.lock())
                self->heartBeat();
        });
    });
}

void FrameIOUpload::heartBeat()
{
    auto request = preparedRequest("GET", "v2/devices/me", "Error: cannot create URL", true);
    if (!request)
        return;
    request->timeoutSeconds = 60;
    // The callback needs nothing of the client. A transport error is printed; the status is not
    // looked at, so a refused heartbeat changes nothing.
    m_http->sendAsync(std::move(*request), nullptr, [](pf::Result<net::HttpResponse> answer) {
        if (answer.isError()) {
            pf::console("Error: error calling GET");
            logError(answer.error());
        }
    });
}

void FrameIOUpload::printPrettyJsonString(const std::string& data) const
{
    // An answer can carry tokens and upload addresses: only its size and its top-level names are said.
    auto json = nlohmann::json::parse(data, nullptr, false);
    std::string names;
    // The limit is tested before a name is added, so the text can pass 200 characters by one last
    // name. The 13-byte body {"a":1,"b":2} gives "answer of 13 bytes with a, b".
    if (json.is_object())
        for (auto it = json.begin(); it != json.end() && names.size() < 200; ++it)
            names += (names.empty() ? "" : ", ") + it.key();
    pf::console(fmt::format("answer of {} bytes{}", data.size(),
        json.is_discarded() ? " (not JSON)"
            : names.empty() ? std::string()
                            : " with " + names));
}

void FrameIOUpload::uploadImage()
{
    auto file = m_services.uploadFile.empty() ? pf::Bundle::main()->pathForResource("images/chimp.jpg")
                                              : m_services.uploadFile;
    std::error_code missing;
    if (file.empty() || !std::filesystem::exists(file, missing))
        return;
    // Taken once and used twice: the service is told this size, and the parts are later built with
    // the same figure.
    auto size = static_cast<int64_t>(fileSize(file));
    // Unlike the other requests, a missing token here starts no sign-in.
    auto request = preparedRequest("POST", "v2/assets", "Error: cannot create the asset URL", false);
    if (!request)
        return;
    request->timeoutSeconds = 60;
    request->headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request->headers.emplace_back("Cache-Control", "no-cache");
    request->body = net::HttpClient::formEncode(
        { { "name", "chimp.jpg" }, { "filetype", "image/jpg" }, { "filesize", std::to_string(size) } });
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    m_http->sendAsync(std::move(*request), nullptr, [weak, file, size](pf::Result<net::HttpResponse> answer) {
        auto self = weak.lock();
        if (!self || !answerPasses(answer, false))
            return;
        // A refusal here does not renew the tokens, unlike in the listings and the connection.
        if (!isSuccessfulStatus(answer.value().status)) {
            pf::console("Error: HTTP request failed");
            return;
        }
        auto instructions = decodeFrameIOUploadURLs(answer.value().body);
        if (!instructions)
            return;
        std::vector<UploadPart> parts;
        auto count = static_cast<int64_t>(instructions->upload_urls.size());
        bool complete = true;
        // Each part is given its index from 0 and the total count: three addresses give 0, 1 and 2
        // of 3. An unusable address ends the loop; its message counts from 1.
        for (int64_t index = 0; index < count; ++index) {
            const auto& url = instructions->upload_urls[static_cast<size_t>(index)];
            if (!isValidAddress(url)) {
                pf::console("Error: cannot create the upload URL of part " + std::to_string(index + 1));
                complete = false;
                break;
            }
            parts.emplace_back(url, file, index, count, size, "image/jpg");
        }
        {
            // Stored before uploadTasks(), which reads the parts back through uploadParts(). The
            // block frees the mutex first, as that read takes it again.
            pf::MutexLocker lock(self->m_mutex);
            self->m_uploadInstructions = std::move(*instructions);
            self->m_uploadParts = std::move(parts);
        }
        // The parts made before a bad address stay readable, but nothing is sent unless all
        // addresses passed and there is at least one.
        if (complete && count > 0)
            self->uploadTasks();
    });
}

void FrameIOUpload::uploadTasks()
{
    auto token = GlobalSettings::accessToken().get();
    if (!token) {
        pf::console("Error: No access Token");
        fullLogin();
        return;
    }
    std::weak_ptr<FrameIOUpload> weak = weak_from_this();
    auto poster = [](std::function<void()> work) { pf::DispatchQueue::main().async(std::move(work)); };
    // uploadParts() returns a copy, so the mutex is not held while the data is read and the
    // requests are sent. The requests do not wait for one another's answers, so parts can finish
    // in a different order.
    for (const auto& part : uploadParts()) {
        auto request = part.buildURLRequest();
        request.headers.emplace_back("Authorization", "Bearer " + *token);
        auto bytes = part.retrieveData();
        // An unreadable part stops the loop: parts already handed over go on, later ones are not
        // sent.
        if (bytes.isError()) {
            pf::console("Could not upload data");
            return;
        }
        request.body = std::move(bytes.value());
        // Progress is reported on the sending thread and handed to the main thread, as the delegate expects.
        request.onUploadProgress = [weak](int64_t sent, int64_t total) {
            pf::DispatchQueue::main().async([weak, sent, total] {
                if (auto self = weak.lock())
                    self->didSendBodyData(sent, total);
            });
        };
        m_http->sendAsync(std::move(request), poster, [weak](pf::Result<net::HttpResponse> answer) {
            if (auto self = weak.lock())
                self->didCompleteWithError(answer.isError() ? std::optional(answer.error()) : std::nullopt);
        });
    }
}

void FrameIOUpload::didSendBodyData(int64_t totalBytesSent, int64_t totalBytesExpectedToSend)
{
    if (totalBytesExpectedToSend <= 0)
        return;
    // The delegate is copied under the lock and called after it, so it may call setDelegate() from
    // its own method, and the copy keeps it alive during the call.
    std::shared_ptr<FrameIOProtocol> delegate;
    {
        pf::MutexLocker lock(m_mutex);
        delegate = m_delegate;
    }
    // The casts keep the fraction: 256 of 1024 bytes gives 0.25, where integer division would give
    // 0.
    if (delegate)
        delegate->uploadProgress(static_cast<double>(totalBytesSent) / static_cast<double>(totalBytesExpectedToSend));
}

// Runs once per part, so three parts that end without an error give three uploadFinished() calls;
// a failure is printed and not passed to the delegate.
void FrameIOUpload::didCompleteWithError(const std::optional<pf::Error>& error)
{
    if (error) {
        logError(*error);
        return;
    }
    std::shared_ptr<FrameIOProtocol> delegate;
    {
        pf::MutexLocker lock(m_mutex);
        delegate = m_delegate;
    }
    if (delegate)
        delegate->uploadFinished();
    pf::console("All finished");
}

void FrameIOUpload::setDelegate(std::shared_ptr<FrameIOProtocol> delegate)
{
    pf::MutexLocker lock(m_mutex);
    m_delegate = std::move(delegate);
}

FrameIOUpload::RequestType FrameIOUpload::currentrequest() const
{
    pf::MutexLocker lock(m_mutex);
    return m_currentrequest;
}

std::vector<UploadPart> FrameIOUpload::uploadParts() const
{
    pf::MutexLocker lock(m_mutex);
    return m_uploadParts;
}

// Empty until an asset creation has been answered with a readable list. It is set even if an
// address in it was unusable, so it can hold more entries than uploadParts().
std::optional<FrameIOUploadURLs> FrameIOUpload::uploadInstructions() const
{
    pf::MutexLocker lock(m_mutex);
    return m_uploadInstructions;
}

}
