// The module that makes the program's web exchanges, linked against libcurl (with its protocols and
// authentication: LDAP, Kerberos, SSH, RTMP, HTTP/2 and OpenSSL, some twenty libraries): loaded beside platform_net
// by the first request, so start-up never maps them. TLS peers and host names are always verified; only http and
// https are spoken; redirections are not followed.

#include "platform/net/WebExchangeInternal.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <string_view>

namespace {

bool curlStarted()
{
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return started;
}

size_t receiveBody(char* data, size_t size, size_t count, void* target)
{
    const auto& request = *static_cast<const OrvWebRequest*>(target);
    // Returning less than was given makes curl end the exchange.
    return request.receive(request.context, data, size * count) ? size * count : 0;
}

int exchangeProgress(void* target, curl_off_t toReceive, curl_off_t received, curl_off_t toSend, curl_off_t sent)
{
    const auto& request = *static_cast<const OrvWebRequest*>(target);
    return request.progress(request.context, received, toReceive, sent, toSend) ? 0 : 1;
}

// One exchange's handle and the header lines it sends.
struct Transfer {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle { nullptr, curl_easy_cleanup };
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers { nullptr, curl_slist_free_all };
};

// A transfer set up for the request, or null with `why`.
std::unique_ptr<Transfer> transferFor(const OrvWebRequest& request, std::string& why)
{
    if (!curlStarted()) {
        why = "the HTTP library could not start";
        return nullptr;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->handle.reset(curl_easy_init());
    if (!transfer->handle) {
        why = "the HTTP library could not start";
        return nullptr;
    }
    curl_slist* headers = nullptr;
    for (std::size_t index = 0; index < request.headerCount; ++index) {
        curl_slist* longer = curl_slist_append(headers, request.headerLines[index]);
        if (!longer) {
            curl_slist_free_all(headers);
            why = "out of memory for the request's headers";
            return nullptr;
        }
        headers = longer;
    }
    transfer->headers.reset(headers);
    CURL* curl = transfer->handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, request.url);
    if (!request.withBody) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.bodySize));
        if (std::string_view(request.method) != "POST")
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method);
    }
    if (transfer->headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transfer->headers.get());
    // Progress is always watched: the end of the program breaks the exchange off there.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, exchangeProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(curl, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Orvane");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMilliseconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMilliseconds);
    return transfer;
}

void finish(CURL* handle, CURLcode code, OrvWebResult& result)
{
    switch (code) {
    case CURLE_OK:
        result.outcome = OrvWebOutcome::answered;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
        return;
    case CURLE_ABORTED_BY_CALLBACK:
        result.outcome = OrvWebOutcome::brokenOff;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        result.outcome = OrvWebOutcome::timedOut;
        break;
    default:
        result.outcome = OrvWebOutcome::failed;
        break;
    }
    // curl_easy_strerror describes the cause only; the error buffer could echo the URL, so it is not used.
    result.cause = curl_easy_strerror(code);
}

}

extern "C" void orv_web_exchange(const OrvWebRequest& request, OrvWebResult& result)
{
    auto transfer = transferFor(request, result.cause);
    if (!transfer) {
        result.outcome = OrvWebOutcome::failed;
        return;
    }
    finish(transfer->handle.get(), curl_easy_perform(transfer->handle.get()), result);
}

struct OrvWebSession {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi { nullptr, curl_multi_cleanup };
    std::map<std::uint64_t, std::unique_ptr<Transfer>> underWay;
    std::map<CURL*, std::uint64_t> tags;

    void remove(std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator found)
    {
        CURL* handle = found->second->handle.get();
        // discard: a handle of this session is always removed; nothing is left to undo when it is not
        (void)curl_multi_remove_handle(multi.get(), handle);
        tags.erase(handle);
        underWay.erase(found);
    }
};

extern "C" OrvWebSession* orv_web_session_new(std::string& why)
{
    if (!curlStarted()) {
        why = "the HTTP library could not start";
        return nullptr;
    }
    auto session = std::make_unique<OrvWebSession>();
    session->multi.reset(curl_multi_init());
    if (!session->multi) {
        why = "the HTTP library could not start";
        return nullptr;
    }
    return session.release();
}

extern "C" void orv_web_session_free(OrvWebSession* session)
{
    if (!session)
        return;
    while (!session->underWay.empty())
        session->remove(session->underWay.begin());
    delete session;
}

extern "C" bool orv_web_session_add(
    OrvWebSession* session, const OrvWebRequest& request, std::uint64_t tag, std::string& why)
{
    if (session->underWay.contains(tag)) {
        why = "an exchange of that tag is under way";
        return false;
    }
    auto transfer = transferFor(request, why);
    if (!transfer)
        return false;
    if (CURLMcode code = curl_multi_add_handle(session->multi.get(), transfer->handle.get()); code != CURLM_OK) {
        why = curl_multi_strerror(code);
        return false;
    }
    session->tags[transfer->handle.get()] = tag;
    session->underWay[tag] = std::move(transfer);
    return true;
}

extern "C" void orv_web_session_remove(OrvWebSession* session, std::uint64_t tag)
{
    if (auto found = session->underWay.find(tag); found != session->underWay.end())
        session->remove(found);
}

extern "C" void orv_web_session_run(OrvWebSession* session, int waitMilliseconds,
    const std::function<void(std::uint64_t tag, const OrvWebResult& result)>& finished)
{
    // An exchange just added is due at once, so the wait ends at once then.
    // discard: a failed wait only makes this round come sooner
    (void)curl_multi_poll(session->multi.get(), nullptr, 0, waitMilliseconds, nullptr);
    int running = 0;
    // discard: a failure of the multi handle itself leaves each exchange to end by its own timeout, reported below
    (void)curl_multi_perform(session->multi.get(), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(session->multi.get(), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto tag = session->tags.find(message->easy_handle);
        if (tag == session->tags.end())
            continue;
        OrvWebResult result;
        finish(message->easy_handle, message->data.result, result);
        std::uint64_t done = tag->second;
        session->remove(session->underWay.find(done));
        finished(done, result);
    }
}

extern "C" void orv_web_session_wake(OrvWebSession* session)
{
    // discard: a wake that cannot be written leaves the wait to end by its own time
    (void)curl_multi_wakeup(session->multi.get());
}
