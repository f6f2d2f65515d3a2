#pragma once
// PdfViewer: a view that shows the pages of a PDF file one below the other, scaled to its width, and scrolls them.

#include "platform/ui/View.h"

#include "platform/core/Result.h"

#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class ImageView;
class ScrollView;

/// Pages are drawn on white by poppler (a module loaded on the first document, drawing in the background) into
/// pictures at 144 dots per inch, then shown with an 8-point gap between them. With `autoScales` each page takes the
/// view's width; without, pages keep their size in points. A file that cannot be read or drawn (or a desktop
/// without poppler) leaves the view empty, with a console line. Main thread only.
class PdfViewer : public View {
public:
    using Pages = std::vector<gfx::Image>;
    using Renderer = std::function<void(const std::filesystem::path&, std::function<void(pf::Result<Pages>)>)>;

    static std::shared_ptr<PdfViewer> create(gfx::Rect frame = {});

    bool autoScales() const { return m_autoScales; }
    void setAutoScales(bool);
    /// Shows the document of the file (replacing the one shown); the pages arrive later.
    void setDocument(const std::filesystem::path&);
    size_t pageCount() const { return m_pages.size(); }
    const Pages& pages() const { return m_pages; }
    const std::shared_ptr<ScrollView>& scrollView() const { return m_scrollView; }
    /// Runs when the pages of a document have arrived (or failed to), for callers and tests.
    std::function<void(bool loaded)> onLoad;

    /// Draws every page of the file, blocking; `unavailable` without poppler, `malformed` for a file it refuses
    /// (damaged, locked, or a page too large to show). Thread-safe.
    static pf::Result<Pages> renderPages(const std::filesystem::path&);
    /// Replaces how pages are drawn (tests); an empty renderer restores poppler in the background.
    static void setRenderer(Renderer);

protected:
    explicit PdfViewer(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void showPages(Pages);

    bool m_autoScales { false };
    std::shared_ptr<ScrollView> m_scrollView;
    Pages m_pages;
    std::vector<std::shared_ptr<ImageView>> m_pageViews;
    unsigned m_generation { 0 };
};

}
