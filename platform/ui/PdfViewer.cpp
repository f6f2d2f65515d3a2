#include "platform/ui/PdfViewer.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/PdfDrawingInternal.h"
#include "platform/ui/ScrollView.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/LoadedLibrary.h"

#include "platform/graphics/PixelBuffer.h"

#include <fmt/format.h>

#include <algorithm>

namespace ui {

namespace {

constexpr double pageGap = 8;
constexpr int dotsPerInch = 144; // Two pixels a point.

PdfViewer::Renderer& installedRenderer()
{
    static PdfViewer::Renderer renderer;
    return renderer;
}

}

std::shared_ptr<PdfViewer> PdfViewer::create(gfx::Rect frame)
{
    return std::shared_ptr<PdfViewer>(new PdfViewer(frame));
}

PdfViewer::PdfViewer(gfx::Rect frame)
    : View(frame)
    , m_scrollView(ScrollView::create({ {}, frame.size }))
{
    setBackgroundColor(gfx::Color::gray());
    m_scrollView->setAutoresizingMask(flexibleWidth | flexibleHeight);
    addSubview(m_scrollView);
}

void PdfViewer::setAutoScales(bool autoScales)
{
    m_autoScales = autoScales;
    setNeedsLayout();
}

pf::Result<PdfViewer::Pages> PdfViewer::renderPages(const std::filesystem::path& file)
{
    if (!pf::fileExists(file) || pf::isDirectory(file))
        return pf::Error { pf::ErrorCode::notFound, fmt::format("no PDF at {}", file.string()) };
    // The module lies beside this library, in the build as where it is installed.
    static const char inThisLibrary = 0;
    static auto* const draw = reinterpret_cast<decltype(&orv_draw_pdf_pages)>(pf::loadedSymbol(
        pf::moduleBeside(&inThisLibrary, ORV_PDF_DRAWING_MODULE).c_str(), "orv_draw_pdf_pages", "no PDF can be shown"));
    if (!draw)
        return pf::Error { pf::ErrorCode::unavailable, "PDF pages cannot be drawn here (poppler is missing)" };
    struct Drawn {
        std::vector<std::shared_ptr<gfx::PixelBuffer>> buffers;
    } drawn;
    auto canvas = [](void* context, int width, int height, int* bytesPerRow) -> std::uint8_t* {
        auto buffer = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
        if (!buffer)
            return nullptr;
        *bytesPerRow = buffer->bytesPerRow(0);
        static_cast<Drawn*>(context)->buffers.push_back(buffer);
        return buffer->planeData(0);
    };
    char message[512] = {};
    auto outcome = draw(
        std::filesystem::absolute(file).c_str(), double(dotsPerInch) / 72, canvas, &drawn, message, sizeof message);
    if (outcome != orvPdfDrawn)
        return pf::Error { pf::ErrorCode::malformed,
            fmt::format("{} could not be drawn: {}", file.filename().string(), message) };
    Pages pages;
    for (auto& buffer : drawn.buffers)
        pages.push_back(gfx::Image::sharingPixels(std::move(buffer), double(dotsPerInch) / 72));
    return pages;
}

void PdfViewer::setRenderer(Renderer renderer)
{
    installedRenderer() = std::move(renderer);
}

void PdfViewer::setDocument(const std::filesystem::path& file)
{
    showPages({});
    unsigned generation = ++m_generation;
    std::weak_ptr<PdfViewer> weakSelf = std::static_pointer_cast<PdfViewer>(shared_from_this());
    auto arrived = [weakSelf, generation, file](pf::Result<Pages> pages) {
        auto self = weakSelf.lock();
        if (!self || self->m_generation != generation)
            return; // Gone, or another document was asked for since.
        if (pages.isError())
            pf::console(fmt::format("Cannot show {}: {}", file.filename().string(), pages.error().message));
        bool loaded = !pages.isError();
        self->showPages(loaded ? std::move(pages).value() : Pages {});
        if (self->onLoad)
            self->onLoad(loaded);
    };
    if (auto renderer = installedRenderer()) {
        renderer(file, std::move(arrived));
        return;
    }
    pf::DispatchQueue::global().async([file, arrived] {
        auto pages = renderPages(file);
        pf::DispatchQueue::main().async([pages = std::move(pages), arrived]() mutable { arrived(std::move(pages)); });
    });
}

void PdfViewer::showPages(Pages pages)
{
    m_pages = std::move(pages);
    for (auto& view : m_pageViews)
        view->removeFromSuperview();
    m_pageViews.clear();
    for (const auto& page : m_pages) {
        m_pageViews.push_back(ImageView::create(page));
        m_scrollView->addSubview(m_pageViews.back());
    }
    m_scrollView->setContentOffset({ 0, 0 });
    setNeedsLayout();
}

void PdfViewer::layoutSubviews()
{
    m_scrollView->setFrame(bounds());
    double width = bounds().width();
    double y = pageGap;
    double widest = 0;
    for (size_t index = 0; index < m_pageViews.size(); ++index) {
        auto& view = m_pageViews[index];
        auto size = m_pages[index].size();
        if (m_autoScales && size.width > 0)
            size = { width, size.height * width / size.width };
        view->setFrame({ std::max(0.0, (width - size.width) / 2), y, size.width, size.height });
        y += size.height + pageGap;
        widest = std::max(widest, size.width);
    }
    m_scrollView->setContentSize({ std::max(width, widest), y });
}

}
