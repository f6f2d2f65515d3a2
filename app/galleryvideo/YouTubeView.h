#pragma once
// YouTubeView: a video of the video service placed in a declarative screen. No web engine draws into this
// program's window, so the place shows the video's address and opens it in the desktop's browser when tapped.

#include "platform/decl/AnyView.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace ui {
class Label;
}

namespace orv {

/// The embed address of a video: the secure address of the service's host (the user default "VideoEmbedHost",
/// else the service's own) with the path "/embed/" and the identifier unchanged; none when that is not a URL
/// (an identifier with spaces, quotes, angle brackets or control characters).
std::optional<std::string> embedAddress(const std::string& videoId);

/// The stand-in the view places: dark, with a play mark, the words "Opens in your web browser" and the address;
/// a tap opens the address with the desktop. An identifier that gives no address shows "This video cannot be
/// shown" and a tap does nothing. Main thread only.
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
