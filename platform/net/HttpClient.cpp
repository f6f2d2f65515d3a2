// HTTP over libcurl with verification on and secrets kept out of error texts.
#include "platform/net/HttpClient.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/PercentCoding.h"
#include "platform/core/Thread.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace net {

namespace {

void ensureCurlStarted()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    std::string* body;
    size_t limit;
    bool overflowed { false };
};

// Returning less than was given makes curl end the transfer, so an endless reply never fills memory.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto& sink = *static_cast<BodySink*>(target);
    if (sink.body->size() + size * count > sink.limit) {
        sink.overflowed = true;
        return 0;
    }
    sink.body->append(data, size * count);
    return size * count;
}

// Set once the program ends its background work: exchanges under way break off, and no new one begins.
std::atomic<bool> programEnding { false };

int transferProgress(void* target, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
{
    if (programEnding.load())
        return 1;
    const auto& request = *static_cast<const net::HttpRequest*>(target);
    if (request.onUploadProgress && upTotal > 0)
        request.onUploadProgress(static_cast<int64_t>(upNow), static_cast<int64_t>(upTotal));
    if (request.onDownloadProgress && downNow > 0)
        request.onDownloadProgress(static_cast<int64_t>(downNow), static_cast<int64_t>(downTotal));
    return 0;
}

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

}

struct HttpClient::Impl {
    struct Worker {
        pf::Thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex;
    // Guarded by mutex.
    std::vector<Worker> workers;

    // Joins every worker but the caller's own thread (which a completion may be running on): that one is let go,
    // to be joined once it returns.
    static void join(std::vector<Worker>& workers)
    {
        for (auto& worker : workers)
            worker.thread = pf::Thread();
    }

    // Joins the workers whose requests have finished, so that a long run does not keep their threads.
    void reapFinished()
    {
        std::erase_if(workers, [](Worker& worker) {
            if (!worker.done->load())
                return false;
            worker.thread.join();
            return true;
        });
    }
};

namespace {

// The clients alive, for the end of the program; the ones gone are let go as clients are made.
struct LiveClients {
    std::mutex mutex;
    std::vector<std::weak_ptr<void>> clients; // Each a client's Impl. Guarded by mutex.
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

// libcurl starts with the first request, not with the client, which the program makes at launch.
HttpClient::HttpClient()
    : m_impl(std::make_shared<Impl>())
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        pf::DispatchQueue::whenFinishingBackgroundWork([] {
            programEnding.store(true);
            std::vector<std::weak_ptr<void>> clients;
            {
                std::lock_guard lock(liveClients().mutex);
                clients = liveClients().clients;
            }
            for (const auto& weak : clients) {
                auto impl = std::static_pointer_cast<Impl>(weak.lock());
                if (!impl)
                    continue;
                std::vector<Impl::Worker> workers;
                {
                    std::lock_guard lock(impl->mutex);
                    workers = std::move(impl->workers);
                }
                Impl::join(workers);
            }
        });
    });
    std::lock_guard lock(liveClients().mutex);
    std::erase_if(liveClients().clients, [](const std::weak_ptr<void>& client) { return client.expired(); });
    liveClients().clients.push_back(m_impl);
}

HttpClient::~HttpClient()
{
    std::vector<Impl::Worker> workers;
    {
        std::lock_guard lock(m_impl->mutex);
        workers = std::move(m_impl->workers);
    }
    Impl::join(workers);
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

pf::Result<HttpResponse> HttpClient::get(const HttpRequest& request)
{
    auto reply = send(request);
    if (reply.isError())
        return reply;
    long status = reply.value().status;
    if (status < 200 || status >= 300)
        return pf::Error { pf::ErrorCode::unavailable,
            fmt::format("request to {} answered with status {}", hostOf(request.url), status) };
    return reply;
}

pf::Result<HttpResponse> HttpClient::send(const HttpRequest& request)
{
    std::string host = hostOf(request.url);
    if (!request.url.starts_with("https://") && !request.url.starts_with("http://"))
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("request to {}: only http and https are supported", host) };

    if (programEnding.load())
        return pf::Error { pf::ErrorCode::cancelled, fmt::format("request to {}: the program is ending", host) };
    ensureCurlStarted();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return pf::Error { pf::ErrorCode::unavailable, "the HTTP library could not start" };

    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    for (const auto& header : request.headers) {
        auto line = headerLine(header);
        if (!line)
            return pf::Error { pf::ErrorCode::invalidArgument,
                fmt::format("request to {}: a header name or value holds a line break", host) };
        headers.reset(curl_slist_append(headers.release(), line->c_str()));
        std::fill(line->begin(), line->end(), '\0');
    }
    if (request.method.empty() || request.method.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("request to {}: no such method", host) };

    std::string url = requestUrl(request);
    HttpResponse response;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    if (request.method == "GET" && request.body.empty()) {
        curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl.get(), CURLOPT_POST, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        if (request.method != "POST")
            curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (headers)
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // Progress is always watched: the end of the program breaks the exchange off there.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, transferProgress);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &request);
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Orvane");
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    BodySink sink { &response.body, request.maximumReplyBytes };
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);

    CURLcode code = curl_easy_perform(curl.get());
    // Wipe the copy that carried the query before anything else can see it.
    std::fill(url.begin(), url.end(), '\0');
    if (sink.overflowed)
        return pf::Error { pf::ErrorCode::malformed,
            fmt::format("the reply from {} is larger than {} bytes; it was cut off", host, request.maximumReplyBytes) };
    if (code == CURLE_ABORTED_BY_CALLBACK && programEnding.load())
        return pf::Error { pf::ErrorCode::cancelled, fmt::format("request to {}: the program is ending", host) };
    if (code != CURLE_OK) {
        auto kind = code == CURLE_OPERATION_TIMEDOUT ? pf::ErrorCode::timedOut : pf::ErrorCode::unavailable;
        // curl_easy_strerror describes the cause only; the error buffer could echo the URL, so it is not used.
        return pf::Error { kind, fmt::format("request to {} failed: {}", host, curl_easy_strerror(code)) };
    }
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    return response;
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
    std::lock_guard lock(m_impl->mutex);
    // The program ends: background work given now is dropped, as the dispatch queues drop theirs. Under the lock, so
    // a worker is either dropped or among those the end joins.
    if (programEnding.load())
        return;
    m_impl->reapFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    pf::Thread thread("orv.http",
        [this, done, checkStatus, request = std::move(request), poster = std::move(poster),
            completion = std::move(completion)] {
            auto result = checkStatus ? get(request) : send(request);
            if (completion) {
                if (poster)
                    poster([completion, result = std::move(result)]() mutable { completion(std::move(result)); });
                else
                    completion(std::move(result));
            }
            done->store(true);
        });
    m_impl->workers.push_back({ std::move(thread), std::move(done) });
}

}
