#include "app/galleryvideo/YouTubeView.h"

#include "platform/core/UserDefaults.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

namespace orv {

namespace {

constexpr const char* defaultHost = "www.youtube.com";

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
    std::string host = defaultHost;
    if (auto chosen = pf::UserDefaults::standard()->string("VideoEmbedHost"); chosen && !chosen->empty())
        host = *chosen;
    std::string address = "https://" + host + "/embed/" + videoId;
    if (!formsUrl(address) || host.find('/') != std::string::npos)
        return std::nullopt;
    return address;
}

std::shared_ptr<WebVideoPlaceholder> WebVideoPlaceholder::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<WebVideoPlaceholder>(new WebVideoPlaceholder(frame));
    view->addSubview(view->m_title);
    view->addSubview(view->m_detail);
    auto tap = ui::TapGestureRecognizer::create();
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
    m_title->setFrame({ 8, middle + 34, std::max(0.0, size.width - 16), 20 });
    m_detail->setFrame({ 8, middle + 56, std::max(0.0, size.width - 16), 18 });
}

void WebVideoPlaceholder::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_address)
        return;
    // A grey disc with a white triangle, above the words.
    auto size = bounds().size;
    gfx::Rect mark { size.width / 2 - 28, size.height / 2 - 34, 56, 56 };
    context.setFillColor(gfx::Color::white().withAlpha(0.25));
    context.fillPath(gfx::BezierPath::oval(mark));
    gfx::BezierPath triangle;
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
    return decl::ViewRepresentable::of<WebVideoPlaceholder>([] { return WebVideoPlaceholder::create(); },
        [id](WebVideoPlaceholder& view, const decl::EnvironmentValues&) { view.load(id); });
}

}
