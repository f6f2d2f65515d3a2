// HTTP through the module that makes web exchanges with libcurl, with verification on and secrets kept out of error
// texts. A request sent blocks on its caller's thread; the ones sent asynchronously go out from one thread of the
// client, which drives them together in one session of the module, so many at once cost one thread.
#include "platform/net/HttpClient.h"

#include "platform/net/WebExchangeInternal.h"

#include "platform/core/ConditionVariable.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/LoadedLibrary.h"
#include "platform/core/PercentCoding.h"
#include "platform/core/Thread.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace net {

namespace {

// The module lies beside this library, in the build as where it is installed.
const char inThisLibrary = 0;

// A call into the module that makes web exchanges; null, said once, when the module cannot be loaded.
template <typename Function> Function* webExchange(const char* name)
{
    return reinterpret_cast<Function*>(pf::loadedSymbol(
        pf::moduleBeside(&inThisLibrary, ORV_WEB_EXCHANGE_MODULE).c_str(), name, "no web service can be reached"));
}

// Set once the program ends its background work: exchanges under way break off, and no new one begins.
std::atomic<bool> programEnding { false };

// The exchanges one client has under way at once; the requests after them wait their turn in order.
constexpr size_t exchangesAtOnce = 8;

// How long the client's thread waits with nothing under way before it looks again; every new request, the end of
// the client and the end of the program wake it sooner.
constexpr int idleWaitMilliseconds = 60000;

// A header line, or nothing when the name or value could split the request (a line break or a colon in the name).
std::optional<std::string> headerLine(const std::pair<std::string, std::string>& header)
{
    const auto& [name, value] = header;
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos
        || value.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return name + ": " + value;
}

// The host of a URL, for error texts: everything between "//" and the next "/", ":" or "?".
std::string hostOf(const std::string& url)
{
    auto start = url.find("//");
    start = start == std::string::npos ? 0 : start + 2;
    auto end = url.find_first_of("/:?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

pf::Error endingError(const std::string& host)
{
    return pf::Error { pf::ErrorCode::cancelled, fmt::format("request to {}: the program is ending", host) };
}

// One request on its way: what goes out, the reply coming in and where it goes. Never moved once set up, since the
// module holds its address.
struct Exchange {
    HttpRequest request;
    bool checkStatus { false };
    HttpClient::Poster poster;
    HttpClient::Completion completion;

    std::string host;
    std::string url;
    std::vector<std::string> headerLines;
    std::vector<const char*> headerPointers;
    OrvWebRequest web;
    HttpResponse response;
    bool overflowed { false };

    Exchange() = default;
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    ~Exchange() { wipe(); }

    // Wipes the copies that carried the query and the headers before anything else can see them.
    void wipe()
    {
        std::fill(url.begin(), url.end(), '\0');
        for (auto& line : headerLines)
            std::fill(line.begin(), line.end(), '\0');
    }

    // Tells the completion, through the poster when there is one.
    void deliver(pf::Result<HttpResponse> result)
    {
        if (!completion)
            return;
        if (poster)
            poster([completion = std::move(completion), result = std::move(result)]() mutable {
                completion(std::move(result));
            });
        else
            completion(std::move(result));
    }
};

// Too long a reply ends the exchange, so an endless one never fills memory.
bool receiveBody(void* context, const char* data, size_t size)
{
    auto& exchange = *static_cast<Exchange*>(context);
    if (exchange.response.body.size() + size > exchange.request.maximumReplyBytes) {
        exchange.overflowed = true;
        return false;
    }
    exchange.response.body.append(data, size);
    return true;
}

bool exchangeProgress(void* context, int64_t received, int64_t toReceive, int64_t sent, int64_t toSend)
{
    if (programEnding.load())
        return false;
    const auto& request = static_cast<const Exchange*>(context)->request;
    if (request.onUploadProgress && toSend > 0)
        request.onUploadProgress(sent, toSend);
    if (request.onDownloadProgress && received > 0)
        request.onDownloadProgress(received, toReceive);
    return true;
}

// Sets the exchange up for the module; the error when the request cannot be sent.
std::optional<pf::Error> prepare(Exchange& exchange)
{
    const auto& request = exchange.request;
    exchange.host = hostOf(request.url);
    const auto& host = exchange.host;
    if (!request.url.starts_with("https://") && !request.url.starts_with("http://"))
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("request to {}: only http and https are supported", host) };
    if (programEnding.load())
        return endingError(host);
    for (const auto& header : request.headers) {
        auto line = headerLine(header);
        if (!line)
            return pf::Error { pf::ErrorCode::invalidArgument,
                fmt::format("request to {}: a header name or value holds a line break", host) };
        exchange.headerLines.push_back(std::move(*line));
    }
    if (request.method.empty() || request.method.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("request to {}: no such method", host) };

    exchange.url = HttpClient::requestUrl(request);
    for (const auto& line : exchange.headerLines)
        exchange.headerPointers.push_back(line.c_str());
    auto& web = exchange.web;
    web.url = exchange.url.c_str();
    web.method = request.method.c_str();
    web.withBody = request.method != "GET" || !request.body.empty();
    web.headerLines = exchange.headerPointers.data();
    web.headerCount = exchange.headerPointers.size();
    web.body = request.body.data();
    web.bodySize = request.body.size();
    web.timeoutMilliseconds = static_cast<long>(request.timeoutSeconds * 1000);
    web.receive = receiveBody;
    web.progress = exchangeProgress;
    web.context = &exchange;
    return std::nullopt;
}

// What the finished exchange gives its caller.
pf::Result<HttpResponse> resultOf(Exchange& exchange, const OrvWebResult& result)
{
    exchange.wipe();
    const auto& host = exchange.host;
    if (exchange.overflowed)
        return pf::Error { pf::ErrorCode::malformed,
            fmt::format("the reply from {} is larger than {} bytes; it was cut off", host,
                exchange.request.maximumReplyBytes) };
    if (result.outcome == OrvWebOutcome::brokenOff && programEnding.load())
        return endingError(host);
    if (result.outcome != OrvWebOutcome::answered) {
        auto kind = result.outcome == OrvWebOutcome::timedOut ? pf::ErrorCode::timedOut : pf::ErrorCode::unavailable;
        return pf::Error { kind, fmt::format("request to {} failed: {}", host, result.cause) };
    }
    exchange.response.status = result.status;
    long status = result.status;
    if (exchange.checkStatus && (status < 200 || status >= 300))
        return pf::Error { pf::ErrorCode::unavailable,
            fmt::format("request to {} answered with status {}", host, status) };
    return std::move(exchange.response);
}

pf::Error libraryMissing(const std::string& host, const std::string& why)
{
    return pf::Error { pf::ErrorCode::unavailable, fmt::format("request to {} failed: {}", host, why) };
}

// The module's calls for sessions, looked up (the module loaded) with the first session, so that a client that
// never sends anything, or only requests refused unsent, never loads it.
struct SessionCalls {
    decltype(&orv_web_session_new) make;
    decltype(&orv_web_session_add) add;
    decltype(&orv_web_session_remove) remove;
    decltype(&orv_web_session_run) run;
    decltype(&orv_web_session_wake) wake;
    decltype(&orv_web_session_free) release;

    bool complete() const { return make && add && remove && run && wake && release; }
};

const SessionCalls& sessionCalls()
{
    static const SessionCalls calls { webExchange<decltype(orv_web_session_new)>("orv_web_session_new"),
        webExchange<decltype(orv_web_session_add)>("orv_web_session_add"),
        webExchange<decltype(orv_web_session_remove)>("orv_web_session_remove"),
        webExchange<decltype(orv_web_session_run)>("orv_web_session_run"),
        webExchange<decltype(orv_web_session_wake)>("orv_web_session_wake"),
        webExchange<decltype(orv_web_session_free)>("orv_web_session_free") };
    return calls;
}

}

// The requests given to the client and the one thread that sends them.
struct HttpClient::Impl : std::enable_shared_from_this<Impl> {
    pf::Mutex mutex;
    pf::ConditionVariable changed;
    // The requests given, not yet under way.
    std::deque<std::unique_ptr<Exchange>> waiting ORV_GUARDED_BY(mutex);
    // The client is gone; what was given is sent, then the thread ends.
    bool closing ORV_GUARDED_BY(mutex) { false };
    // The module's session the thread drives, made (the module loaded) for the first request that is sent, not the
    // first one given, which may be refused unsent; freed by the thread as it ends.
    OrvWebSession* session ORV_GUARDED_BY(mutex) { nullptr };
    // Whether the session was made or tried, and why there is none.
    bool sessionTried ORV_GUARDED_BY(mutex) { false };
    std::string noSession ORV_GUARDED_BY(mutex);
    pf::Thread thread ORV_GUARDED_BY(mutex);

    // Ends a wait of the thread.
    void wake() ORV_REQUIRES(mutex)
    {
        if (session)
            sessionCalls().wake(session);
        changed.notifyAll();
    }

    void give(std::unique_ptr<Exchange> exchange)
    {
        pf::MutexLocker lock(mutex);
        // The program ends: background work given now is dropped, as the dispatch queues drop theirs. Under the
        // lock, so a request is either dropped or among those the end breaks off.
        if (programEnding.load() || closing)
            return;
        waiting.push_back(std::move(exchange));
        if (thread.joinable())
            wake();
        else
            thread = pf::Thread("orv.http", [self = shared_from_this()] { self->drive(); });
    }

    // Hands the thread back to be joined, once it has been told to end.
    pf::Thread close()
    {
        pf::MutexLocker lock(mutex);
        closing = true;
        wake();
        return std::move(thread);
    }

    // The session, made the first time; null, with `why`, when the module cannot make one.
    OrvWebSession* madeSession(std::string& why) ORV_REQUIRES(mutex)
    {
        if (!sessionTried) {
            sessionTried = true;
            noSession = "the HTTP library could not start";
            session = sessionCalls().complete() ? sessionCalls().make(noSession) : nullptr;
        }
        why = noSession;
        return session;
    }

    // The thread's body: the waiting requests put under way as places free up, the session moved on, the finished
    // ones told.
    void drive()
    {
        std::map<std::uint64_t, std::unique_ptr<Exchange>> underWay;
        std::uint64_t lastTag = 0;
        std::vector<std::pair<std::unique_ptr<Exchange>, pf::Result<HttpResponse>>> finished;
        OrvWebSession* driven = nullptr;
        for (;;) {
            bool ending = false;
            {
                pf::MutexLocker lock(mutex);
                // Without a session there is nothing to move on: the thread waits for a request or an end.
                if (!driven)
                    changed.wait(lock,
                        [&]() ORV_REQUIRES(mutex) { return !waiting.empty() || closing || programEnding.load(); });
                ending = programEnding.load();
                while (!waiting.empty() && (ending || underWay.size() < exchangesAtOnce)) {
                    auto exchange = std::move(waiting.front());
                    waiting.pop_front();
                    if (auto refused = prepare(*exchange)) {
                        finished.emplace_back(std::move(exchange), std::move(*refused));
                        continue;
                    }
                    std::string cause;
                    OrvWebSession* into = madeSession(cause);
                    if (into && sessionCalls().add(into, exchange->web, ++lastTag, cause)) {
                        underWay.emplace(lastTag, std::move(exchange));
                        continue;
                    }
                    finished.emplace_back(std::move(exchange), libraryMissing(exchange->host, cause));
                }
                driven = session;
            }
            if (ending) {
                // The program ends: what is under way is broken off, and told so.
                for (auto& [tag, exchange] : underWay) {
                    sessionCalls().remove(driven, tag);
                    exchange->wipe();
                    auto host = exchange->host;
                    finished.emplace_back(std::move(exchange), endingError(host));
                }
                underWay.clear();
            }
            for (auto& [exchange, result] : finished)
                exchange->deliver(std::move(result));
            finished.clear();
            {
                pf::MutexLocker lock(mutex);
                if ((closing || ending) && waiting.empty() && underWay.empty()) {
                    session = nullptr;
                    break;
                }
            }
            if (!driven)
                continue;
            sessionCalls().run(driven, underWay.empty() ? idleWaitMilliseconds : 1000,
                [&](std::uint64_t tag, const OrvWebResult& result) {
                    auto found = underWay.find(tag);
                    if (found == underWay.end())
                        return;
                    auto outcome = resultOf(*found->second, result);
                    finished.emplace_back(std::move(found->second), std::move(outcome));
                    underWay.erase(found);
                });
        }
        if (driven)
            sessionCalls().release(driven);
    }
};

namespace {

// The clients alive, for the end of the program; the ones gone are let go as clients are made.
struct LiveClients {
    pf::Mutex mutex;
    std::vector<std::weak_ptr<void>> clients ORV_GUARDED_BY(mutex); // Each a client's Impl.
};

LiveClients& liveClients()
{
    static auto* live = new LiveClients; // Never torn down: the end of the program still reads it.
    return *live;
}

}

std::shared_ptr<HttpClient> HttpClient::create()
{
    return std::shared_ptr<HttpClient>(new HttpClient);
}

// The module is loaded with the first request, not with the client, which the program makes at launch.
HttpClient::HttpClient()
    : m_impl(std::make_shared<Impl>())
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        pf::DispatchQueue::whenFinishingBackgroundWork([] {
            programEnding.store(true);
            std::vector<std::weak_ptr<void>> clients;
            {
                pf::MutexLocker lock(liveClients().mutex);
                clients = liveClients().clients;
            }
            for (const auto& weak : clients) {
                if (auto impl = std::static_pointer_cast<Impl>(weak.lock())) {
                    auto thread = impl->close(); // Joined as it goes out of scope.
                }
            }
        });
    });
    pf::MutexLocker lock(liveClients().mutex);
    std::erase_if(liveClients().clients, [](const std::weak_ptr<void>& client) { return client.expired(); });
    liveClients().clients.push_back(m_impl);
}

// What was given is sent before the client's thread ends; destroyed on that thread (from a completion), the thread
// is let go, to be joined once it returns.
HttpClient::~HttpClient()
{
    // Joined as it goes out of scope, or let go when this is its own thread.
    auto thread = m_impl->close();
}

std::string HttpClient::requestUrl(const HttpRequest& request)
{
    std::string url = request.url;
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : request.query) {
        url += separator;
        url += escapeComponent(name) + "=" + escapeComponent(value);
        separator = '&';
    }
    return url;
}

std::string HttpClient::escapeComponent(const std::string& text)
{
    return pf::percentEncoded(text);
}

std::string HttpClient::unescapeComponent(const std::string& text, bool plusIsSpace)
{
    std::string source = text;
    if (plusIsSpace)
        std::replace(source.begin(), source.end(), '+', ' ');
    // A bare "%" (not followed by two digits) is no escape: such a text is taken as written.
    auto decoded = pf::percentDecoded(source);
    return decoded ? std::move(*decoded) : source;
}

std::string HttpClient::formEncode(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string text;
    for (const auto& [name, value] : fields) {
        if (!text.empty())
            text += '&';
        text += escapeComponent(name) + "=" + escapeComponent(value);
    }
    return text;
}

namespace {

// The request sent on the calling thread, its status checked when asked.
pf::Result<HttpResponse> sentNow(const HttpRequest& request, bool checkStatus)
{
    Exchange exchange;
    exchange.request = request;
    exchange.checkStatus = checkStatus;
    if (auto refused = prepare(exchange))
        return std::move(*refused);
    static auto* const exchangeNow = webExchange<decltype(orv_web_exchange)>("orv_web_exchange");
    if (!exchangeNow)
        return libraryMissing(exchange.host, "the HTTP library could not start");
    OrvWebResult result;
    exchangeNow(exchange.web, result);
    return resultOf(exchange, result);
}

}

pf::Result<HttpResponse> HttpClient::get(const HttpRequest& request)
{
    return sentNow(request, true);
}

pf::Result<HttpResponse> HttpClient::send(const HttpRequest& request)
{
    return sentNow(request, false);
}

void HttpClient::getAsync(HttpRequest request, Poster poster, Completion completion)
{
    startWorker(std::move(request), std::move(poster), std::move(completion), true);
}

void HttpClient::sendAsync(HttpRequest request, Poster poster, Completion completion)
{
    startWorker(std::move(request), std::move(poster), std::move(completion), false);
}

void HttpClient::startWorker(HttpRequest request, Poster poster, Completion completion, bool checkStatus)
{
    auto exchange = std::make_unique<Exchange>();
    exchange->request = std::move(request);
    exchange->checkStatus = checkStatus;
    exchange->poster = std::move(poster);
    exchange->completion = std::move(completion);
    m_impl->give(std::move(exchange));
}

}
