#pragma once
// YouTubeView: a video of the video service placed in a declarative screen: the service's embed page in a web view,
// or, where no web engine can run, a card that opens the video in the desktop's browser.

#include "platform/decl/AnyView.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace ui {
class Label;
class WebView;
}

namespace orv {

/// The embed address of a video: the secure address of the service's host (the user default "VideoEmbedHost",
/// else the service's own) with the path "/embed/" and the identifier unchanged; none when that is not a URL
/// (an identifier with spaces, quotes, angle brackets or control characters).
std::optional<std::string> embedAddress(const std::string& videoId);

class WebVideoPlaceholder;

/// The place of one video: the embed page in a web view, its scrolling off; where the web engine cannot run, the
/// card below in its place. The user default "VideoEmbedCertificate" names a PEM file whose certificate is accepted
/// for the "VideoEmbedHost" (an embed server of the user's own with a certificate it made). Main thread only.
class WebVideoView : public ui::View {
public:
    static std::shared_ptr<WebVideoView> create(gfx::Rect frame = {});
    /// Points the page at a video: every call loads the embed page again, from its start. An identifier that gives
    /// no address loads nothing and leaves what was shown.
    void load(const std::string& videoId);
    const std::shared_ptr<ui::WebView>& webView() const { return m_web; }
    /// The card, once the web engine turned out not to run here.
    const std::shared_ptr<WebVideoPlaceholder>& placeholder() const { return m_placeholder; }

protected:
    explicit WebVideoView(gfx::Rect frame);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::WebView> m_web;
    std::shared_ptr<WebVideoPlaceholder> m_placeholder;
    std::optional<std::string> m_trustedHost;
};

/// The stand-in the view places where no web engine runs: dark, with a play mark, the words "Opens in your web browser"
/// and the address; a tap opens the address with the desktop. An identifier that gives no address shows "This video
/// cannot be shown" and a tap does nothing. Main thread only.
class WebVideoPlaceholder : public ui::View {
public:
    static std::shared_ptr<WebVideoPlaceholder> create(gfx::Rect frame = {});
    /// Points the place at a video; every call counts as a new load, as the embedded page would start over.
    void load(const std::string& videoId);
    const std::optional<std::string>& address() const { return m_address; }
    int loads() const { return m_loads; }
    void open();

protected:
    explicit WebVideoPlaceholder(gfx::Rect frame);
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<std::string> m_address;
    int m_loads { 0 };
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_detail;
};

/// One video by its identifier; fixed for the life of the value, a new identifier comes as a new value.
struct YouTubeView {
    std::string videoId;

    decl::AnyView body() const;
    operator decl::AnyView() const { return body(); }
};

}
