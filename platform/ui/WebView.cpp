// The web view's side of the page: the engine itself is a module of its own (WebEngine.cpp), loaded with WPE WebKit
// when the first page is loaded rather than at start-up. Pictures arrive on the engine's thread and are handed to the
// view on the main thread, the latest one only.
#include "platform/ui/WebView.h"

#include "platform/core/LoadedLibrary.h"
#include "platform/core/Mutex.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebEngine.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <cstring>

namespace ui {

namespace {

/// The module's calls, found once; each null when the module or its libraries cannot be loaded.
struct EngineCalls {
    // The types are taken from the declarations in WebEngine.h, so a changed signature there
    // carries over to the casts below. decltype does not call the functions, so this library needs
    // no link to the module.
    decltype(&orv_web_engine_open) open { nullptr };
    decltype(&orv_web_engine_load) load { nullptr };
    decltype(&orv_web_engine_resize) resize { nullptr };
    decltype(&orv_web_engine_set_scrolling) setScrolling { nullptr };
    decltype(&orv_web_engine_pointer) pointer { nullptr };
    decltype(&orv_web_engine_trust_certificate) trustCertificate { nullptr };
    decltype(&orv_web_engine_close) close { nullptr };

    // All or nothing: one missing symbol counts as no engine, so code that holds an open page can
    // use each call without checking it.
    bool complete() const { return open && load && resize && setScrolling && pointer && trustCertificate && close; }

    static const EngineCalls& shared()
    {
        // Looked up once for the whole process. A failed lookup is kept too and is not tried
        // again.
        static const EngineCalls calls = [] {
            // The module lies beside this library, in the build as where it is installed.
            static const char inThisLibrary = 0;
            // The address of a static inside this library tells which library to look beside.
            auto module = pf::moduleBeside(&inThisLibrary, ORV_WEB_ENGINE_MODULE);
            auto find
                = [&](const char* name) { return pf::loadedSymbol(module.c_str(), name, "no web page can be shown"); };
            EngineCalls found;
            found.open = reinterpret_cast<decltype(found.open)>(find("orv_web_engine_open"));
            found.load = reinterpret_cast<decltype(found.load)>(find("orv_web_engine_load"));
            found.resize = reinterpret_cast<decltype(found.resize)>(find("orv_web_engine_resize"));
            found.setScrolling = reinterpret_cast<decltype(found.setScrolling)>(find("orv_web_engine_set_scrolling"));
            found.pointer = reinterpret_cast<decltype(found.pointer)>(find("orv_web_engine_pointer"));
            found.trustCertificate
                = reinterpret_cast<decltype(found.trustCertificate)>(find("orv_web_engine_trust_certificate"));
            found.close = reinterpret_cast<decltype(found.close)>(find("orv_web_engine_close"));
            return found;
        }();
        return calls;
    }
};

int pixels(double points, double scale)
{
    // Rounds to the nearest whole number and never below 1: 250.5 points at scale 1 give 251, and
    // an empty view gives 1.
    return std::max(1, static_cast<int>(std::lround(points * scale)));
}

}

/// What the engine's thread hands to the main thread: the newest picture and the end of a load, each taken once.
struct WebView::Sink : std::enable_shared_from_this<WebView::Sink> {
    // Weak, since the view owns the sink: a strong reference back would keep both alive for ever.
    std::weak_ptr<WebView> view;
    // Used on the main thread only, hence outside the mutex.
    double scale { 1 };
    pf::Mutex mutex;
    std::shared_ptr<gfx::PixelBuffer> picture ORV_GUARDED_BY(mutex);
    // The outer optional says whether an end is waiting, the inner one holds its failure. An
    // engaged outer with an empty inner means that the page arrived.
    std::optional<std::optional<std::string>> loadEnd ORV_GUARDED_BY(mutex);
    bool posted ORV_GUARDED_BY(mutex) { false };

    // Runs on the engine's thread. The pixels are copied before the lock is taken, so the main
    // thread never waits for a copy. An older picture not yet taken is replaced, and if no buffer
    // can be made this picture is dropped.
    static void frame(void* owner, const std::uint8_t* data, int width, int height, int stride)
    {
        auto* sink = static_cast<Sink*>(owner);
        auto buffer = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
        if (!buffer)
            return;
        // Copied row by row because the two strides may differ. Only `width * 4` bytes of each row
        // are picture.
        for (int y = 0; y < height; ++y)
            std::memcpy(buffer->planeData(0) + static_cast<std::size_t>(y) * buffer->bytesPerRow(0),
                data + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(width) * 4);
        pf::MutexLocker lock(sink->mutex);
        sink->picture = std::move(buffer);
        sink->post();
    }

    static void loaded(void* owner, const char*, const char* failure)
    {
        auto* sink = static_cast<Sink*>(owner);
        pf::MutexLocker lock(sink->mutex);
        // Both branches give an optional string, so success stores an engaged outer with an empty
        // inner. Assigning a bare nullopt would clear the outer and lose the end.
        sink->loadEnd = failure ? std::optional<std::string>(failure) : std::nullopt;
        sink->post();
    }

    // One hand-over waits on the main thread at a time, taking whatever is newest then.
    void post() ORV_REQUIRES(mutex)
    {
        if (posted)
            return;
        posted = true;
        // The strong reference keeps the sink alive until delivery, even if the view goes first.
        pf::RunLoop::main().post([self = shared_from_this()] { self->deliver(); });
    }

    // Everything is taken under the lock and shown after it is released. The view's change
    // callback may call the engine and wait for its thread, which could itself be waiting for this
    // mutex in `frame`.
    void deliver()
    {
        std::shared_ptr<gfx::PixelBuffer> taken;
        std::optional<std::optional<std::string>> ended;
        {
            pf::MutexLocker lock(mutex);
            // Cleared together with the taking, so anything that arrives from here on posts a new
            // hand-over.
            posted = false;
            taken = std::move(picture);
            ended = std::move(loadEnd);
            // Moving from an optional leaves it engaged. Without the reset the same end would be
            // told again with the next picture.
            loadEnd.reset();
        }
        auto shown = view.lock();
        if (!shown)
            return;
        // The picture goes first, so a callback told of the load's end already finds the newest
        // picture in place.
        if (taken)
            shown->showPicture(gfx::Image::sharingPixels(taken, scale));
        if (ended)
            shown->showLoadEnd(*ended);
    }
};

// The engine keeps a pointer to this table, so it has to outlive every page.
static const OrvWebEngineEvents sinkEvents = { &WebView::Sink::frame, &WebView::Sink::loaded };

std::shared_ptr<WebView> WebView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<WebView>(new WebView(frame));
    // Set here and not in the constructor, because a weak reference needs the owning shared
    // pointer to exist.
    view->m_sink->view = view;
    return view;
}

WebView::WebView(gfx::Rect frame)
    : View(frame)
    , m_sink(std::make_shared<Sink>())
{
}

WebView::~WebView()
{
    // The engine holds the sink as a bare pointer. Closing waits for the engine's thread, so no
    // event can be using the sink when the members are destroyed after this body.
    if (m_engine)
        EngineCalls::shared().close(m_engine);
}

double WebView::pixelScale() const
{
    // A view outside a window counts as scale 1. didMoveToWindow corrects that later.
    return window() ? window()->scale() : 1;
}

// Opens the page on first need. A failure stays in `m_unavailable`, so later calls return false at
// once without trying again.
bool WebView::open()
{
    if (m_engine)
        return true;
    if (!m_unavailable.empty())
        return false;
    const auto& calls = EngineCalls::shared();
    if (!calls.complete()) {
        m_unavailable = "the web engine's module cannot be loaded";
        return false;
    }
    double scale = pixelScale();
    m_sink->scale = scale;
    char why[256] = {};
    // The size is passed in points, with the scale beside it. Multiplying here as well would apply
    // the scale twice.
    m_engine = calls.open(&sinkEvents, m_sink.get(), pixels(bounds().size.width, 1), pixels(bounds().size.height, 1),
        scale, why, sizeof why);
    if (!m_engine) {
        m_unavailable = why[0] ? why : "the web engine cannot start";
        return false;
    }
    // Applies a setting that may have been changed before there was a page.
    calls.setScrolling(m_engine, m_scrollEnabled);
    return true;
}

void WebView::load(const std::string& address, double timeoutSeconds)
{
    // When the engine is unavailable, the load state stays as it was and the change callback is
    // not run. The reason is in `m_unavailable`.
    if (!open())
        return;
    m_loadEnded = false;
    m_loadFailure.reset();
    EngineCalls::shared().load(m_engine, address.c_str(), timeoutSeconds);
}

void WebView::setScrollEnabled(bool enabled)
{
    if (m_scrollEnabled == enabled)
        return;
    m_scrollEnabled = enabled;
    if (m_engine)
        EngineCalls::shared().setScrolling(m_engine, enabled);
}

bool WebView::trustCertificate(const std::filesystem::path& pem, const std::string& host)
{
    // Opens the engine if need be, so a certificate can be accepted before the first load.
    return open() && EngineCalls::shared().trustCertificate(m_engine, pem.c_str(), host.c_str());
}

void WebView::showPicture(gfx::Image picture)
{
    m_picture = std::move(picture);
    ++m_pictureCount;
    setNeedsDisplay();
    if (m_changed)
        m_changed();
}

// The state is stored before the callback runs, so the callback can read it or start another load.
void WebView::showLoadEnd(std::optional<std::string> failure)
{
    m_loadEnded = true;
    m_loadFailure = std::move(failure);
    if (m_changed)
        m_changed();
}

void WebView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Drawn to fill the bounds. After a resize the old picture is stretched until the engine sends
    // one of the new size.
    if (m_picture)
        context.drawImage(*m_picture, bounds());
}

void WebView::boundsSizeDidChange(gfx::Size)
{
    if (m_engine) {
        m_sink->scale = pixelScale();
        EngineCalls::shared().resize(
            m_engine, pixels(bounds().size.width, 1), pixels(bounds().size.height, 1), m_sink->scale);
    }
}

void WebView::didMoveToWindow()
{
    // A page opened outside a window has scale 1. Entering a window of scale 2 sends the unchanged
    // size again with the new scale.
    if (m_engine && window() && window()->scale() != m_sink->scale)
        boundsSizeDidChange(bounds().size);
}

void WebView::pointer(const Touch& touch, int button, bool pressed)
{
    if (!m_engine)
        return;
    auto at = touch.location(this);
    // The touch's time in seconds becomes milliseconds, 1.5 giving 1500, and a negative time
    // counts as 0.
    EngineCalls::shared().pointer(
        m_engine, at.x, at.y, button, pressed, static_cast<std::uint32_t>(std::max(0.0, touch.timestamp) * 1000));
}

void WebView::touchesBegan(const std::vector<Touch>& touches)
{
    if (touches.empty())
        return;
    // A move comes first, so the page has the pointer at that spot before the press arrives. Only
    // the first touch is passed on, as the page has a single pointer.
    pointer(touches.front(), 0, false);
    pointer(touches.front(), 1, true);
}

void WebView::touchesMoved(const std::vector<Touch>& touches)
{
    // Button 0 with `pressed` set makes this a drag with the primary button held.
    if (!touches.empty())
        pointer(touches.front(), 0, true);
}

void WebView::touchesEnded(const std::vector<Touch>& touches)
{
    if (!touches.empty())
        pointer(touches.front(), 1, false);
}

void WebView::touchesCancelled(const std::vector<Touch>& touches)
{
    // Passed on as a release, or the page would go on believing that the button is held.
    touchesEnded(touches);
}

}
