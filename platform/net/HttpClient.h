#pragma once
// HttpClient: HTTP(S) requests to the web services the program talks to.

#include "platform/core/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net {

struct HttpRequest {
    /// Scheme, host, optional port and path, without a query: "https://api.example.com/v3/convert-to-3wa".
    std::string url;
    /// Names and values, escaped by the client; values may hold secrets, which never reach an error text.
    std::vector<std::pair<std::string, std::string>> query;
    double timeoutSeconds { 15 };
    /// "GET", "POST", "PUT", ...
    std::string method { "GET" };
    /// Sent as given, in order; values may hold secrets (a bearer token), which never reach an error text.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Sent for any method but GET when not empty, and always for POST and PUT.
    std::string body;
    /// The largest reply body taken; a longer one ends the request with Error{malformed}. Map tiles, look-ups and
    /// the review service's answers are all far below the default.
    size_t maximumReplyBytes { 32u << 20 };
    /// Told on the sending thread as the body goes out: bytes sent so far and bytes to send.
    std::function<void(int64_t sent, int64_t total)> onUploadProgress;
    /// Told on the receiving thread as the reply arrives: bytes received so far and the length the server gave (0
    /// when it gave none).
    std::function<void(int64_t received, int64_t total)> onDownloadProgress;
};

struct HttpResponse {
    long status { 0 };
    std::string body;
};

/// One client per user of a service. TLS peers and host names are always verified. Error texts name the host and
/// the cause, never the path or the query. Thread-safe; asynchronous requests go out from one thread of the client,
/// eight exchanges under way at once and the rest waiting their turn in order, and their replies are handed from
/// that thread to the poster given with the request (without one, the completion runs there, holding the client's
/// other exchanges back while it runs). As the program ends (pf::DispatchQueue::finishBackgroundWork())
/// every exchange under way or waiting is broken off and the thread joined, and later requests are dropped: none
/// outlives the libraries it uses, whoever holds the client.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    using Completion = std::function<void(pf::Result<HttpResponse>)>;
    using Poster = std::function<void(std::function<void()>)>;

    static std::shared_ptr<HttpClient> create();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Blocks until the reply or the timeout; any status is a reply, only a failed exchange is an error.
    pf::Result<HttpResponse> send(const HttpRequest&);
    /// send(), with a status other than 2xx an error too.
    pf::Result<HttpResponse> get(const HttpRequest&);
    /// Sends as send() or get() do, from the client's thread, and posts the completion; the client sends every
    /// request it was given before it is destroyed.
    void sendAsync(HttpRequest, Poster, Completion);
    void getAsync(HttpRequest, Poster, Completion);

    /// The URL the request goes to with its query escaped; for sending only, never for printing.
    static std::string requestUrl(const HttpRequest&);
    /// Percent-encodes every byte but the unreserved ones (letters, digits, "-", ".", "_", "~"): fit for one path
    /// segment, one query value or one form value.
    static std::string escapeComponent(const std::string&);
    /// Undoes percent-encoding; "+" stays "+" unless `plusIsSpace` (form and query values).
    static std::string unescapeComponent(const std::string&, bool plusIsSpace = false);
    /// name=value pairs joined by "&", each side escaped: a query string or an x-www-form-urlencoded body.
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>&);

private:
    HttpClient();
    void startWorker(HttpRequest, Poster, Completion, bool checkStatus);
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

}
