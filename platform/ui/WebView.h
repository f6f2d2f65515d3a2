#pragma once
// WebView: a web page inside the window. A web engine draws the page off screen and the view lays its pictures
// into the window as any view draws; the engine and its libraries are loaded when the first page is loaded.

#include "platform/ui/View.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct OrvWebEngine;

namespace ui {

class WebView : public View {
public:
    static std::shared_ptr<WebView> create(gfx::Rect frame = {});
    ~WebView() override;

    /// Loads the address at the view's size, giving up after `timeoutSeconds` without an answer; replaces any
    /// earlier load. Does nothing but set `unavailable()` when no web engine can run here.
    void load(const std::string& address, double timeoutSeconds = 60);
    /// Whether the page may scroll inside its frame; on by default.
    void setScrollEnabled(bool);
    /// The certificate in the PEM file is accepted for `host` as if a trusted authority had issued it (a site of the
    /// user's own with a certificate it made); false when the file holds none.
    bool trustCertificate(const std::filesystem::path& pem, const std::string& host);

    /// Why no page can be shown here (the engine or its libraries missing), empty while one can.
    const std::string& unavailable() const { return m_unavailable; }
    /// The last picture of the page, and how many have arrived.
    const std::optional<gfx::Image>& picture() const { return m_picture; }
    std::size_t pictureCount() const { return m_pictureCount; }
    /// The last load: whether it ended, and what went wrong when it did not arrive.
    bool loadEnded() const { return m_loadEnded; }
    const std::optional<std::string>& loadFailure() const { return m_loadFailure; }
    /// Called on the main thread after a picture or the end of a load arrived.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    struct Sink;

protected:
    explicit WebView(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    void boundsSizeDidChange(gfx::Size) override;
    void didMoveToWindow() override;
    void touchesBegan(const std::vector<Touch>&) override;
    void touchesMoved(const std::vector<Touch>&) override;
    void touchesEnded(const std::vector<Touch>&) override;
    void touchesCancelled(const std::vector<Touch>&) override;

private:
    friend struct Sink;
    bool open();
    double pixelScale() const;
    void pointer(const Touch&, int button, bool pressed);
    void showPicture(gfx::Image);
    void showLoadEnd(std::optional<std::string> failure);

    std::shared_ptr<Sink> m_sink;
    OrvWebEngine* m_engine { nullptr };
    bool m_scrollEnabled { true };
    std::string m_unavailable;
    std::optional<gfx::Image> m_picture;
    std::size_t m_pictureCount { 0 };
    bool m_loadEnded { false };
    std::optional<std::string> m_loadFailure;
    std::function<void()> m_changed;
};

}
