/*
 * Turns a PDF into one picture per page and stacks the pictures in a scroll view. `setDocument`
 * empties the view, then hands the file to the installed renderer or, without one, runs
 * `renderPages` on the global queue, where pdftocairo writes PNG files that are read back as
 * images. The result comes back to `showPages`, which rebuilds the image views, and
 * `layoutSubviews` places them. A generation counter discards results for a document that has
 * since been replaced.
 */
#include "platform/ui/PdfViewer.h"

#include "platform/ui/DesktopCommand.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UniquePath.h"

#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

constexpr double pageGap = 8;
constexpr int dotsPerInch = 144; // Two pixels a point.

// One renderer shared by all viewers; while it is empty, `setDocument` uses `renderPages`.
PdfViewer::Renderer& installedRenderer()
{
    static PdfViewer::Renderer renderer;
    return renderer;
}

/// The page number in a name such as "page-07.png"; 0 for other names.
int pageNumber(const std::string& name)
{
    // For "page-07.png" the dash is at 4 and the dot at 7, so the two characters from 5, "07",
    // give 7.
    auto dash = name.rfind('-');
    auto dot = name.rfind('.');
    // The npos tests come first because npos + 1 wraps to 0. A name without anything between dash
    // and dot, such as "page-.png", also gives 0.
    if (dash == std::string::npos || dot == std::string::npos || dot <= dash + 1)
        return 0;
    return std::atoi(name.substr(dash + 1, dot - dash - 1).c_str());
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
    // Everything listed in this folder is later read as a page, so the pages need a folder of
    // their own.
    auto folder = firstFreePath(pf::temporaryFolder(), "PDF pages");
    if (auto made = pf::createDirectories(folder); made.isError())
        return made.error();
    // An absolute path never reads as an option.
    auto drawn = DesktopCommand::run({ "pdftocairo", "-png", "-r", std::to_string(dotsPerInch),
                                         std::filesystem::absolute(file).string(), (folder / "page").string() },
        false);
    // discard: pages left in the temporary folder go with it at the next start
    auto cleanUp = [&] { (void)pf::removeItem(folder); };
    if (drawn.isError()) {
        cleanUp();
        return drawn.error();
    }
    if (drawn.value().exitStatus != 0) {
        cleanUp();
        return pf::Error { pf::ErrorCode::malformed, fmt::format("{} could not be drawn", file.filename().string()) };
    }
    auto names = pf::listDirectory(folder);
    if (names.isError()) {
        cleanUp();
        return names.error();
    }
    auto sorted = names.value();
    // Ordered by number, since by text "page-10.png" would come before "page-2.png".
    std::ranges::sort(sorted, [](const auto& a, const auto& b) { return pageNumber(a) < pageNumber(b); });
    Pages pages;
    for (const auto& name : sorted) {
        // The scale is 144 / 72 = 2, so a picture 1224 pixels wide counts as 612 points.
        auto page = gfx::Image::readFile(folder / name, double(dotsPerInch) / 72);
        if (page.isError()) {
            // One unreadable page fails the whole document; the pages read so far are dropped.
            cleanUp();
            return page.error();
        }
        pages.push_back(std::move(page).value());
    }
    cleanUp();
    return pages;
}

void PdfViewer::setRenderer(Renderer renderer)
{
    installedRenderer() = std::move(renderer);
}

// The old pages go at once, so `pageCount` is 0 until the new ones arrive. The viewer must be
// owned by a shared_ptr, as `create` ensures, for `shared_from_this` to work.
void PdfViewer::setDocument(const std::filesystem::path& file)
{
    showPages({});
    // Two quick calls take, say, 1 and 2; when the first result arrives it finds 2 and is dropped
    // without running `onLoad`.
    unsigned generation = ++m_generation;
    // Held weakly so that a slow drawing does not keep a discarded viewer alive.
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
    // This is a copy, so replacing the renderer during the call does not destroy the one running.
    // It receives `arrived` directly and must call it on the main thread, as that changes views.
    if (auto renderer = installedRenderer()) {
        renderer(file, std::move(arrived));
        return;
    }
    // The background block captures no viewer, only the path and the callback; views are touched
    // after the hop to the main queue.
    pf::DispatchQueue::global().async([file, arrived] {
        auto pages = renderPages(file);
        pf::DispatchQueue::main().async([pages = std::move(pages), arrived]() mutable { arrived(std::move(pages)); });
    });
}

// Keeps `m_pages` and `m_pageViews` the same length and in the same order, which `layoutSubviews`
// relies on when it indexes both.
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
    // With scaling, a 612 by 792 page in a view 306 wide becomes 306 by 396. It starts at 8 and
    // the next at 412, so the last page also has a gap below it.
    double y = pageGap;
    double widest = 0;
    for (size_t index = 0; index < m_pageViews.size(); ++index) {
        auto& view = m_pageViews[index];
        auto size = m_pages[index].size();
        if (m_autoScales && size.width > 0)
            size = { width, size.height * width / size.width };
        // A narrower page is centred; a wider one starts at 0, and the content width grows to let
        // it scroll sideways.
        view->setFrame({ std::max(0.0, (width - size.width) / 2), y, size.width, size.height });
        y += size.height + pageGap;
        widest = std::max(widest, size.width);
    }
    m_scrollView->setContentSize({ std::max(width, widest), y });
}

}
