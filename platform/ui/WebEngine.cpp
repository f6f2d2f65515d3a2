// The web engine's module: WPE WebKit drawing pages off screen into shared-memory pictures, which the web view lays
// into the window itself. The engine lives on one thread of its own, with its own GLib main context (the engine's
// loop, its network and its child processes are driven there); the view's calls are handed to that thread and
// wait for it, and the pictures come back through the view's events.
#include "platform/ui/WebEngine.h"

#include "platform/core/Thread.h"

#include "platform/core/ConditionVariable.h"
#include "platform/core/DispatchQueue.h"

#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

#include <wayland-server.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The style sheet that keeps a page from scrolling inside its frame.
constexpr const char* noScrolling = "html, body { overflow: hidden !important; }";

/// The engine's thread and main context, started with the first page and ended with the program's background work.
class EngineThread {
public:
    // The first caller starts the engine and waits for it, and concurrent first callers wait on
    // the same initialisation. The object is never deleted: `stop` ends the thread and releases
    // the loop, but `run` can still be called afterwards and answers false.
    static EngineThread& shared()
    {
        static EngineThread* thread = [] {
            auto* made = new EngineThread;
            pf::DispatchQueue::whenFinishingBackgroundWork([made] { made->stop(); });
            return made;
        }();
        return *thread;
    }

    /// Runs `work` on the engine's thread and returns once it has run; false when the thread has ended.
    bool run(const std::function<void()>& work)
    {
        // Work already on the engine's thread runs in place. Queued, it would wait for a loop that
        // cannot turn until this very call returns.
        if (m_thread.isCurrent()) {
            work();
            return true;
        }
        // The call record sits on the caller's stack, and the engine's thread reaches it by
        // pointer. That holds only because the caller stays in this function until `finished` is
        // set.
        struct Call {
            const std::function<void()>* work;
            pf::Mutex mutex;
            pf::ConditionVariable done;
            bool finished { false };
        } call { &work, {}, {}, false };
        {
            // `m_mutex` is held across both the check and the queueing, so `stop` cannot slip in
            // between and release the context that is being posted to. It is let go before the
            // wait, so other threads can queue work meanwhile.
            pf::MutexLocker lock(m_mutex);
            if (m_stopped)
                return false;
            g_main_context_invoke(
                m_context,
                [](gpointer data) -> gboolean {
                    auto* call = static_cast<Call*>(data);
                    (*call->work)();
                    // The flag is set and the waiter woken under the lock. The caller therefore
                    // cannot see `finished`, return and destroy the record while `done` is still
                    // being notified.
                    pf::MutexLocker lock(call->mutex);
                    call->finished = true;
                    call->done.notifyOne();
                    return G_SOURCE_REMOVE;
                },
                &call);
        }
        pf::MutexLocker lock(call.mutex);
        // The predicate covers both work that finished before the wait began and spurious
        // wake-ups.
        call.done.wait(lock, [&] { return call.finished; });
        return true;
    }

    /// Whether the engine could start, and why not.
    const std::string& failure() const { return m_failure; }
    // Null when `start` failed, which is how orv_web_engine_open recognises an engine that cannot
    // run.
    WebKitWebContext* webContext() const { return m_webContext; }

private:
    // The constructor returns only once `start` has run on the new thread, so `m_failure` and
    // `m_webContext` are settled before another thread can read them. The mutex, condition and
    // flag captured by reference are locals, which is another reason for the wait.
    EngineThread()
        : m_context(g_main_context_new())
        , m_loop(g_main_loop_new(m_context, FALSE))
    {
        pf::Mutex startMutex;
        pf::ConditionVariable started;
        bool ready = false;
        m_thread = pf::Thread("orv.web", [this, &startMutex, &started, &ready] {
            // Pushing the context also makes this thread its owner. g_main_context_invoke on
            // another thread would otherwise be free to take the context and run the work right
            // there, instead of queueing it for this thread.
            g_main_context_push_thread_default(m_context);
            start();
            {
                pf::MutexLocker lock(startMutex);
                ready = true;
                started.notifyOne();
            }
            // The loop runs even when `start` failed. The thread then simply idles until `stop`,
            // and opening a page is refused for want of a web context.
            g_main_loop_run(m_loop);
            // The web context is released on the thread that made it, after the loop has ended and
            // while the main context is still the thread's default.
            if (m_webContext)
                g_object_unref(m_webContext);
            g_main_context_pop_thread_default(m_context);
        });
        pf::MutexLocker lock(startMutex);
        started.wait(lock, [&] { return ready; });
    }

    // Each step needs the one before it: the backend library must be loaded before it can be told
    // to export shared memory, and both must be done before WebKit makes a context that uses them.
    // The first failure leaves its reason and a null web context.
    void start()
    {
        if (!wpe_loader_init("libWPEBackend-fdo-1.0.so.1")) {
            m_failure = "the web engine's display backend (WPEBackend-fdo) cannot be loaded";
            return;
        }
        if (!wpe_fdo_initialize_shm()) {
            m_failure = "the web engine cannot draw into shared memory";
            return;
        }
        m_webContext = webkit_web_context_new();
    }

    // Further work is refused first, then the loop is ended, the thread joined, and only then are
    // the loop and context released, since the thread uses both up to its last line. A second call
    // finds `m_stopped` set and does nothing.
    void stop()
    {
        {
            pf::MutexLocker lock(m_mutex);
            if (m_stopped)
                return;
            // The lock covers the flag alone and not the join, so a caller entering `run` during
            // shutdown gets false at once instead of waiting for the thread to end.
            m_stopped = true;
        }
        g_main_loop_quit(m_loop);
        if (m_thread.joinable())
            m_thread.join();
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }

    // Made in the constructor and released in `stop`. After that the pointer is stale, so `run`
    // must test `m_stopped` before using it.
    GMainContext* m_context;
    GMainLoop* m_loop;
    pf::Thread m_thread;
    pf::Mutex m_mutex;
    bool m_stopped ORV_GUARDED_BY(m_mutex) { false };
    std::string m_failure; // Written once on the engine's thread before the constructor returns.
    WebKitWebContext* m_webContext { nullptr }; // Engine thread.
};

}

// One page. Every member is used on the engine's thread only.
struct OrvWebEngine {
    // Held by pointer, not copied: the table must outlive the page.
    const OrvWebEngineEvents* events { nullptr };
    // Null once the page is closing. Each event checks it before calling out.
    void* owner { nullptr };
    // Owned by the view's backend, whose destroy callback frees it along with the view. Closing
    // the page must therefore not free it as well.
    wpe_view_backend_exportable_fdo* exportable { nullptr };
    WebKitWebView* view { nullptr };
    // The page holds its own reference beside the view's, for adding and removing the style sheet.
    // It is given back in orv_web_engine_close.
    WebKitUserContentManager* content { nullptr };
    // One sheet is kept for the page's life, so that the sheet removed is the very one that was
    // added.
    WebKitUserStyleSheet* noScrollingSheet { nullptr };
    // The id of the running load's timer, or 0 when there is none. A zero during a cancelled load
    // also tells loadFailed that the timer did the cancelling.
    guint timeout { 0 };
    bool ended { true }; // Whether the current load's end was told.
    // A copy of the address asked for, handed back with the load's end. A redirect does not change
    // it.
    std::string address;
    // Kept between pictures so that its storage is reused. The frame event lends it out for the
    // length of the call.
    std::vector<std::uint8_t> pixels;

    // A failed load ends twice (its failure, then its finish): the first end is the one told.
    void finishLoad(const char* failure)
    {
        if (ended)
            return;
        ended = true;
        // A timer left behind would later stop whatever load was then running. The id is zeroed
        // because a source must not be removed twice.
        if (timeout) {
            g_source_remove(timeout);
            timeout = 0;
        }
        if (owner && events->loaded)
            events->loaded(owner, address.c_str(), failure);
    }
};

namespace {

// Takes one picture from the engine: checks it, copies it, returns the buffer, then tells the
// owner from the copy. The buffer is released and the frame completed even for a picture that is
// refused, because the engine waits for both before it draws on.
void exportShmBuffer(void* data, wpe_fdo_shm_exported_buffer* buffer)
{
    auto* page = static_cast<OrvWebEngine*>(data);
    auto* shm = wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
    wl_shm_buffer_begin_access(shm);
    int width = wl_shm_buffer_get_width(shm);
    int height = wl_shm_buffer_get_height(shm);
    int stride = wl_shm_buffer_get_stride(shm);
    auto format = wl_shm_buffer_get_format(shm);
    // Only four-byte pixels are taken. A stride below `width * 4` would let the alpha loop and the
    // reader run past the end of a row.
    if (width > 0 && height > 0 && stride >= width * 4
        && (format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XRGB8888)) {
        // Copied before the engine has its buffer back; an opaque format gets its alpha made whole.
        page->pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
        std::memcpy(page->pixels.data(), wl_shm_buffer_get_data(shm), page->pixels.size());
        // The fourth byte of an XRGB pixel is undefined and would be read as transparency. With a
        // stride of 8, the pixel at x 1, y 1 has its alpha at 8 + 4 + 3 = byte 15.
        if (format == WL_SHM_FORMAT_XRGB8888)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    page->pixels[static_cast<std::size_t>(y) * stride + x * 4 + 3] = 0xff;
    } else {
        // A zero width marks the picture as refused, so the event below is skipped.
        width = 0;
    }
    wl_shm_buffer_end_access(shm);
    wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(page->exportable, buffer);
    wpe_view_backend_exportable_fdo_dispatch_frame_complete(page->exportable);
    if (width && page->owner && page->events->frame)
        page->events->frame(page->owner, page->pixels.data(), width, height, stride);
}

void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
{
    if (event == WEBKIT_LOAD_FINISHED)
        static_cast<OrvWebEngine*>(data)->finishLoad(nullptr);
}

// Returning TRUE marks the failure as handled. WebKit would otherwise show its stock error page in
// the view.
gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data)
{
    auto* page = static_cast<OrvWebEngine*>(data);
    // The timer zeroes `timeout` before it stops the load, so a cancellation that finds 0 is
    // reported as a time-out. One that finds the timer still set keeps WebKit's own message.
    bool timedOut = page->timeout == 0 && g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
    page->finishLoad(timedOut ? "no answer in time" : error->message);
    return TRUE;
}

// TRUE matters here too: an unhandled certificate error is passed on as an ordinary load failure.
gboolean loadFailedWithTlsErrors(WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags, gpointer data)
{
    static_cast<OrvWebEngine*>(data)->finishLoad("the site's certificate is not trusted");
    return TRUE;
}

// A size below 1 becomes 1 and a scale of zero or less becomes 1, so a view that has not been laid
// out yet still gives the backend usable values.
void setSize(OrvWebEngine* page, int width, int height, double scale)
{
    auto* backend = wpe_view_backend_exportable_fdo_get_view_backend(page->exportable);
    wpe_view_backend_dispatch_set_size(
        backend, static_cast<uint32_t>(std::max(1, width)), static_cast<uint32_t>(std::max(1, height)));
    wpe_view_backend_dispatch_set_device_scale_factor(backend, static_cast<float>(scale > 0 ? scale : 1));
}

}

extern "C" OrvWebEngine* orv_web_engine_open(
    const OrvWebEngineEvents* events, void* owner, int width, int height, double scale, char* why, int whySize)
{
    auto& engine = EngineThread::shared();
    // Truncates the reason to the caller's buffer and ends it with a null byte. A caller that
    // passes no buffer just gets the null page.
    auto say = [&](const std::string& text) {
        if (why && whySize > 0)
            std::snprintf(why, static_cast<std::size_t>(whySize), "%s", text.c_str());
    };
    if (!engine.webContext()) {
        say(engine.failure());
        return nullptr;
    }
    auto* page = new OrvWebEngine;
    page->events = events;
    page->owner = owner;
    bool ran = engine.run([&] {
        // Static, because the exportable calls through this table for as long as it lives. Only
        // the slot for shared-memory buffers is filled.
        static const wpe_view_backend_exportable_fdo_client client
            = { nullptr, nullptr, exportShmBuffer, nullptr, nullptr };
        page->exportable = wpe_view_backend_exportable_fdo_create(
            &client, page, static_cast<uint32_t>(std::max(1, width)), static_cast<uint32_t>(std::max(1, height)));
        auto* backend = webkit_web_view_backend_new(
            wpe_view_backend_exportable_fdo_get_view_backend(page->exportable),
            [](gpointer exportable) {
                wpe_view_backend_exportable_fdo_destroy(static_cast<wpe_view_backend_exportable_fdo*>(exportable));
            },
            page->exportable);
        page->content = webkit_user_content_manager_new();
        // The backend, web context and content manager can be given only at construction, hence
        // g_object_new with properties. The view takes over `backend`.
        page->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", backend, "web-context",
            engine.webContext(), "user-content-manager", page->content, nullptr));
        // Made here but not yet applied: orv_web_engine_set_scrolling decides that. At user level
        // an `!important` rule wins even over the page's own `!important` rules.
        page->noScrollingSheet = webkit_user_style_sheet_new(
            noScrolling, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        g_signal_connect(page->view, "load-changed", G_CALLBACK(loadChanged), page);
        g_signal_connect(page->view, "load-failed", G_CALLBACK(loadFailed), page);
        g_signal_connect(page->view, "load-failed-with-tls-errors", G_CALLBACK(loadFailedWithTlsErrors), page);
        // The exportable was created with a size but no scale, so the scale is first set here.
        setSize(page, width, height, scale);
    });
    if (!ran) {
        say("the program is ending");
        delete page;
        return nullptr;
    }
    return page;
}

extern "C" void orv_web_engine_load(OrvWebEngine* page, const char* address, double timeoutSeconds)
{
    std::string text = address ? address : "";
    EngineThread::shared().run([&] {
        // The earlier load's timer goes first, or its deadline would cut the new load short.
        if (page->timeout)
            g_source_remove(page->timeout);
        page->address = text;
        page->ended = false;
        // The deadline is in milliseconds and at most an hour: 2.5 seconds gives 2500, and 5000
        // seconds is held to 3600000. It covers the whole load, not just the first answer.
        page->timeout = g_timeout_add_full(
            G_PRIORITY_DEFAULT, static_cast<guint>(std::clamp(timeoutSeconds, 0.0, 3600.0) * 1000),
            [](gpointer data) -> gboolean {
                auto* page = static_cast<OrvWebEngine*>(data);
                // Cleared before the load is stopped, both for loadFailed to recognise the
                // time-out and because returning G_SOURCE_REMOVE already disposes of the source.
                page->timeout = 0;
                webkit_web_view_stop_loading(page->view);
                return G_SOURCE_REMOVE;
            },
            page, nullptr);
        webkit_web_view_load_uri(page->view, page->address.c_str());
    });
}

extern "C" void orv_web_engine_resize(OrvWebEngine* page, int width, int height, double scale)
{
    EngineThread::shared().run([&] { setSize(page, width, height, scale); });
}

// Nothing here remembers whether the sheet is in place. The web view calls this once after opening
// and then only when its setting changes.
extern "C" void orv_web_engine_set_scrolling(OrvWebEngine* page, bool enabled)
{
    EngineThread::shared().run([&] {
        if (enabled)
            webkit_user_content_manager_remove_style_sheet(page->content, page->noScrollingSheet);
        else
            webkit_user_content_manager_add_style_sheet(page->content, page->noScrollingSheet);
    });
}

extern "C" void orv_web_engine_pointer(
    OrvWebEngine* page, double x, double y, int button, bool pressed, std::uint32_t timeMs)
{
    EngineThread::shared().run([&] {
        wpe_input_pointer_event event {};
        // Any button but 0 counts as the primary one. A move with `pressed` set is a drag: a
        // motion event that carries the button as held.
        event.type = button ? wpe_input_pointer_event_type_button : wpe_input_pointer_event_type_motion;
        event.time = timeMs;
        event.x = static_cast<int>(x);
        event.y = static_cast<int>(y);
        event.button = button ? 1 : 0;
        event.state = pressed ? 1 : 0;
        event.modifiers = pressed ? wpe_input_pointer_modifier_button1 : 0;
        wpe_view_backend_dispatch_pointer_event(
            wpe_view_backend_exportable_fdo_get_view_backend(page->exportable), &event);
    });
}

// The exception goes into the web context that all pages share, so it holds for every page and not
// just the one passed in. False means the file gave no certificate or the engine's thread has
// ended.
extern "C" bool orv_web_engine_trust_certificate(OrvWebEngine*, const char* pemPath, const char* host)
{
    auto& engine = EngineThread::shared();
    bool trusted = false;
    engine.run([&] {
        GError* error = nullptr;
        GTlsCertificate* certificate = g_tls_certificate_new_from_file(pemPath, &error);
        if (!certificate) {
            g_clear_error(&error);
            return;
        }
        webkit_web_context_allow_tls_certificate_for_host(engine.webContext(), certificate, host);
        g_object_unref(certificate);
        trusted = true;
    });
    return trusted;
}

extern "C" void orv_web_engine_close(OrvWebEngine* page)
{
    if (!page)
        return;
    // Once the engine's thread has ended, the page's objects went with it: there is nothing left to release there.
    EngineThread::shared().run([&] {
        // The owner is cleared and the signals are disconnected before the view is released, so
        // nothing set off by the teardown reaches the owner or the page. As `run` waits, the page
        // can then be deleted.
        page->owner = nullptr;
        if (page->timeout)
            g_source_remove(page->timeout);
        g_signal_handlers_disconnect_by_data(page->view, page);
        webkit_user_style_sheet_unref(page->noScrollingSheet);
        g_object_unref(page->view);
        g_object_unref(page->content);
    });
    delete page;
}
