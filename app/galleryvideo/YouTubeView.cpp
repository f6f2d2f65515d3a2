/*
 * Turns a video identifier into an embed address and shows that page in a web view. A load builds
 * the address from the configured host, offers the user's certificate if one is set, and then asks
 * the web view for the page. If the web view then reports that it is unavailable, a drawn card
 * takes its place and receives this load and the later ones. The card builds its address with the
 * same function, so a host override reaches both.
 */
#include "app/galleryvideo/YouTubeView.h"

#include "platform/core/UserDefaults.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"

namespace orv {

namespace {

constexpr const char* defaultHost = "www.youtube.com";
// The platform's default for a request: an answer may take a minute.
constexpr double requestTimeoutSeconds = 60;

// Read from the defaults at each call, so a changed host counts from the next load; an empty
// setting counts as none.
std::string embedHost()
{
    if (auto chosen = pf::UserDefaults::standard()->string("VideoEmbedHost"); chosen && !chosen->empty())
        return *chosen;
    return defaultHost;
}

// Looks at single characters, not at the structure of a URL: "a b" fails on the space (0x20) and
// bytes from 0x7f up fail too, so non-ASCII text has to arrive percent-encoded.
bool formsUrl(const std::string& text)
{
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{'
            || c == '|' || c == '}')
            return false;
    return true;
}

}

std::optional<std::string> embedAddress(const std::string& videoId)
{
    std::string host = embedHost();
    std::string address = "https://" + host + "/embed/" + videoId;
    // A slash in the host would push "/embed/" below another path: "a/b" would ask host "a" for
    // "/b/embed/...".
    if (!formsUrl(address) || host.find('/') != std::string::npos)
        return std::nullopt;
    return address;
}

std::shared_ptr<WebVideoView> WebVideoView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<WebVideoView>(new WebVideoView(frame));
    // Added after construction, because weak references to a view work only once a shared_ptr owns
    // it.
    view->addSubview(view->m_web);
    return view;
}

WebVideoView::WebVideoView(gfx::Rect frame)
    : View(frame)
    , m_web(ui::WebView::create({ 0, 0, frame.size.width, frame.size.height }))
{
    setBackgroundColor(gfx::Color::black());
}

void WebVideoView::load(const std::string& videoId)
{
    // A non-null card marks the engine as unavailable for the rest of this view's life, so the web
    // view is not tried again.
    if (m_placeholder) {
        m_placeholder->load(videoId);
        return;
    }
    auto address = embedAddress(videoId);
    if (!address)
        return;
    // The certificate is the host's, whatever port it serves on.
    auto host = embedHost();
    // Cuts off a port only when digits alone follow the last colon: "myhost:8443" becomes
    // "myhost", while "myhost:" and a bracketed "[::1]" stay whole.
    if (auto colon = host.rfind(':'); colon != std::string::npos && colon + 1 < host.size()
        && host.find_first_not_of("0123456789", colon + 1) == std::string::npos)
        host.resize(colon);
    if (auto certificate = pf::UserDefaults::standard()->string("VideoEmbedCertificate");
        certificate && !certificate->empty() && m_trustedHost != host) {
        // Done before the page is requested, which needs the certificate. The host is remembered
        // only on success, so a refusal is tried again at the next load, while an accepted host is
        // not offered again as long as it stays the same.
        if (m_web->trustCertificate(*certificate, host))
            m_trustedHost = host;
    }
    m_web->setScrollEnabled(false);
    m_web->load(*address, requestTimeoutSeconds);
    // Asked after the load, since the answer is taken from that attempt.
    if (!m_web->unavailable().empty()) {
        // No web engine here: the card stands in from now on.
        m_web->removeFromSuperview();
        m_placeholder = WebVideoPlaceholder::create(bounds());
        addSubview(m_placeholder);
        m_placeholder->load(videoId);
        setNeedsLayout();
    }
}

void WebVideoView::layoutSubviews()
{
    // A view created with the default empty frame gets its real size here.
    m_web->setFrame(bounds());
    if (m_placeholder)
        m_placeholder->setFrame(bounds());
}

std::shared_ptr<WebVideoPlaceholder> WebVideoPlaceholder::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<WebVideoPlaceholder>(new WebVideoPlaceholder(frame));
    view->addSubview(view->m_title);
    view->addSubview(view->m_detail);
    auto tap = ui::TapGestureRecognizer::create();
    // The view owns the recognizer and the recognizer owns the action; a strong capture would
    // close that ring and keep the card alive for good.
    std::weak_ptr<WebVideoPlaceholder> weak = view;
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->open();
    });
    view->addGestureRecognizer(tap);
    return view;
}

WebVideoPlaceholder::WebVideoPlaceholder(gfx::Rect frame)
    : View(frame)
    , m_title(ui::Label::create())
    , m_detail(ui::Label::create())
{
    setBackgroundColor(gfx::Color::black());
    m_title->setFont(gfx::Font::boldSystemFont(15));
    m_title->setTextColor(gfx::Color::white());
    m_title->setTextAlignment(gfx::TextAlignment::center);
    m_detail->setFont(gfx::Font::systemFont(12));
    m_detail->setTextColor(gfx::Color::gray());
    m_detail->setTextAlignment(gfx::TextAlignment::center);
}

void WebVideoPlaceholder::load(const std::string& videoId)
{
    ++m_loads;
    // An absent address also switches off the tap in open() and the play mark in draw().
    m_address = embedAddress(videoId);
    m_title->setText(m_address ? "Opens in your web browser" : "This video cannot be shown");
    m_detail->setText(m_address ? *m_address : "");
    setNeedsDisplay();
}

void WebVideoPlaceholder::open()
{
    if (m_address)
        ui::Application::shared().openURL(*m_address);
}

void WebVideoPlaceholder::layoutSubviews()
{
    auto size = bounds().size;
    double middle = size.height / 2;
    // In a card 200 points high the title covers 134 to 154 and the address 156 to 174. The clamp
    // keeps widths from going negative in a card narrower than its two 8-point margins.
    m_title->setFrame({ 8, middle + 34, std::max(0.0, size.width - 16), 20 });
    m_detail->setFrame({ 8, middle + 56, std::max(0.0, size.width - 16), 18 });
}

void WebVideoPlaceholder::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_address)
        return;
    // A grey disc with a white triangle, above the words.
    auto size = bounds().size;
    // The disc runs from 34 above the middle to 22 below it, which leaves 12 points before the
    // title.
    gfx::Rect mark { size.width / 2 - 28, size.height / 2 - 34, 56, 56 };
    context.setFillColor(gfx::Color::white().withAlpha(0.25));
    context.fillPath(gfx::BezierPath::oval(mark));
    gfx::BezierPath triangle;
    // The corners lie 8 left and 14 right of the disc's centre, so the triangle's centre of mass,
    // (-8 + 14 - 8) / 3, falls within a point of it and the mark looks centred.
    triangle.moveTo({ mark.midX() - 8, mark.midY() - 13 });
    triangle.lineTo({ mark.midX() + 14, mark.midY() });
    triangle.lineTo({ mark.midX() - 8, mark.midY() + 13 });
    triangle.close();
    context.setFillColor(gfx::Color::white());
    context.fillPath(triangle);
}

decl::AnyView YouTubeView::body() const
{
    auto id = videoId;
    // Each run of this update closure calls load, which starts the page over even for the same
    // identifier.
    return decl::ViewRepresentable::of<WebVideoView>([] { return WebVideoView::create(); },
        [id](WebVideoView& view, const decl::EnvironmentValues&) { view.load(id); });
}

}
