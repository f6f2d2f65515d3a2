#pragma once
// HttpClient: plain HTTP(S) GET requests for the web services the program talks to.

#include "platform/core/Result.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace loc {

struct HttpRequest {
    /// Scheme, host, optional port and path, without a query: "https://api.example.com/v3/convert-to-3wa".
    std::string url;
    /// Names and values, escaped by the client; values may hold secrets, which never reach an error text.
    std::vector<std::pair<std::string, std::string>> query;
    double timeoutSeconds { 15 };
};

struct HttpResponse {
    long status { 0 };
    std::string body;
};

/// One client per user of a service. TLS peers and host names are always verified. Error texts name the host and
/// the cause, never the path or the query. Thread-safe; asynchronous replies arrive on a thread of the client and
/// are handed to the poster given with the request.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    using Completion = std::function<void(pf::Result<HttpResponse>)>;
    using Poster = std::function<void(std::function<void()>)>;

    static std::shared_ptr<HttpClient> create();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Blocks until the reply or the timeout. A status other than 2xx is an error too.
    pf::Result<HttpResponse> get(const HttpRequest&);
    /// Runs get() on a thread of the client and posts the completion; the client waits for it on destruction.
    void getAsync(HttpRequest, Poster, Completion);

    /// The URL the request goes to with its query escaped; for sending only, never for printing.
    static std::string requestUrl(const HttpRequest&);

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}
