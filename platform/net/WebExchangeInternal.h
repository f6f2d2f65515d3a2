#pragma once
// The calls into the module that makes web exchanges with libcurl (WebExchange.cpp), for HttpClient.cpp alone: one
// exchange on the caller's thread, or many at once in a session that one thread drives.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

/// One exchange as the program gives it; everything it points to is borrowed until the exchange has finished.
struct OrvWebRequest {
    const char* url { nullptr };
    /// "GET", "POST", "PUT", ...: a plain GET without `withBody`, else the method with the body.
    const char* method { "GET" };
    bool withBody { false };
    const char* const* headerLines { nullptr };
    std::size_t headerCount { 0 };
    const char* body { nullptr };
    std::size_t bodySize { 0 };
    /// For the connection and for the whole exchange.
    long timeoutMilliseconds { 15000 };
    /// Told each piece of the reply's body; false ends the exchange, as a failure.
    bool (*receive)(void* context, const char* data, std::size_t size) { nullptr };
    /// Told as the exchange goes: bytes received and to receive, sent and to send; false breaks it off.
    bool (*progress)(void* context, std::int64_t received, std::int64_t toReceive, std::int64_t sent,
        std::int64_t toSend) { nullptr };
    void* context { nullptr };
};

enum class OrvWebOutcome : int { answered = 0, brokenOff = 1, timedOut = 2, failed = 3 };

struct OrvWebResult {
    OrvWebOutcome outcome { OrvWebOutcome::failed };
    /// The reply's status, when answered.
    long status { 0 };
    /// What failed, never the address (which may hold a secret).
    std::string cause;
};

/// Makes the exchange on the calling thread and returns once it has finished.
extern "C" void orv_web_exchange(const OrvWebRequest& request, OrvWebResult& result);

/// Exchanges under way together, driven by one thread; only orv_web_session_wake may be called from another.
struct OrvWebSession;

/// A new session; null, with `why`, when the library cannot start.
extern "C" OrvWebSession* orv_web_session_new(std::string& why);
/// Breaks off what is still under way, unreported, and frees the session.
extern "C" void orv_web_session_free(OrvWebSession* session);
/// Starts the exchange, known by `tag` (one not under way); false, with `why`, when it cannot start.
extern "C" bool orv_web_session_add(
    OrvWebSession* session, const OrvWebRequest& request, std::uint64_t tag, std::string& why);
/// Breaks off the exchange known by `tag`, unreported; nothing when none is under way.
extern "C" void orv_web_session_remove(OrvWebSession* session, std::uint64_t tag);
/// Waits up to `waitMilliseconds` for an exchange to be able to move on (or for a wake), moves every one on and tells
/// `finished` of each that has ended; it is then no longer under way.
extern "C" void orv_web_session_run(OrvWebSession* session, int waitMilliseconds,
    const std::function<void(std::uint64_t tag, const OrvWebResult& result)>& finished);
/// Ends the wait of orv_web_session_run at once, or the next one's; from any thread.
extern "C" void orv_web_session_wake(OrvWebSession* session);
