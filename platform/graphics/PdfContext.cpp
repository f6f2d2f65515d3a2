// The PDF context on Cairo's PDF surface, writing through a file we open so that failures are reported.

#include "platform/graphics/PdfContext.h"

#include "platform/core/Assert.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsContextInternal.h"

#include <cairo-pdf.h>
#include <fmt/core.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace gfx {

// Cairo's PDF output is streamed through a callback into a file beside the destination, which
// takes the final name only once everything has been written. create() opens that file and the
// surface; each page then gets its own GraphicsContext, pushed as current by beginPage() and
// popped by endPage(). close() finishes the surface, closes the file and renames it, while
// discard() deletes it. Both set closed, after which no page can be begun. The surface must be
// finished before the file is closed, because finishing still writes.
struct PdfContext::Impl {
    std::filesystem::path path;
    std::filesystem::path partial;
    std::FILE* file { nullptr };
    // Kept apart from writeError, which can stay 0 when a write falls short without an errno.
    bool writeFailed { false };
    int writeError { 0 }; // errno of the write that failed, when the system gave one

    cairo_surface_t* surface { nullptr };
    Size defaultSize;
    std::unique_ptr<GraphicsContext> page;
    int pages { 0 };
    bool closed { false };

    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* self = static_cast<Impl*>(closure);
        // Items of one byte make the result a byte count, so anything under length is a failure.
        // The first errno is kept, being nearest the cause.
        if (std::fwrite(data, 1, length, self->file) != length) {
            self->writeFailed = true;
            if (!self->writeError)
                self->writeError = errno;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }
};

PdfContext::PdfContext(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

// A document left unclosed is still finished and renamed to its final path, open page included;
// discard() must be called first to prevent that.
PdfContext::~PdfContext()
{
    if (!m_impl->closed)
        (void)close(); // discard: a caller who wants the document whole closes it and reads the result
}

pf::Result<std::unique_ptr<PdfContext>> PdfContext::create(
    const std::filesystem::path& path, Size defaultPageSize, const PdfDocumentInfo& info)
{
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->partial = path;
    // Added to the whole name, so out.pdf is written as out.pdf.partial in the same folder.
    impl->partial += ".partial";
    impl->defaultSize = defaultPageSize;
    impl->file = std::fopen(impl->partial.c_str(), "wb");
    if (!impl->file)
        return pf::Error { errno == ENOENT ? pf::ErrorCode::notFound : pf::ErrorCode::io,
            fmt::format("{}: {}", path.string(), std::strerror(errno)) };
    double w = std::max(1.0, defaultPageSize.width), h = std::max(1.0, defaultPageSize.height);
    // Cairo keeps the raw Impl pointer for its callback. Moving the unique_ptr into the PdfContext
    // leaves the Impl at the same address, so the pointer stays good.
    impl->surface = cairo_pdf_surface_create_for_stream(Impl::write, impl.get(), w, h);
    if (!info.title.empty())
        cairo_pdf_surface_set_metadata(impl->surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    if (!info.author.empty())
        cairo_pdf_surface_set_metadata(impl->surface, CAIRO_PDF_METADATA_AUTHOR, info.author.c_str());
    if (!info.creator.empty())
        cairo_pdf_surface_set_metadata(impl->surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    if (!info.subject.empty())
        cairo_pdf_surface_set_metadata(impl->surface, CAIRO_PDF_METADATA_SUBJECT, info.subject.c_str());
    if (!info.keywords.empty())
        cairo_pdf_surface_set_metadata(impl->surface, CAIRO_PDF_METADATA_KEYWORDS, info.keywords.c_str());
    return std::unique_ptr<PdfContext>(new PdfContext(std::move(impl)));
}

void PdfContext::beginPage()
{
    beginPage(m_impl->defaultSize);
}

void PdfContext::beginPage(Size size)
{
    ORV_ASSERT(!m_impl->closed, "beginPage() on a closed PDF");
    if (m_impl->page)
        endPage();
    // Cairo takes a page's size only before anything is drawn on it, so this precedes the new
    // context. Sides under 1 point are raised to 1: 0 by 500 becomes 1 by 500.
    cairo_pdf_surface_set_size(m_impl->surface, std::max(1.0, size.width), std::max(1.0, size.height));
    m_impl->page = GraphicsContextAccess::create(m_impl->surface, 1);
    GraphicsContext::push(*m_impl->page);
}

void PdfContext::endPage()
{
    if (!m_impl->page)
        return;
    // The context is popped before it is destroyed, but must outlive cairo_show_page(), which
    // emits the page through it.
    GraphicsContext::pop();
    cairo_show_page(GraphicsContextAccess::cairo(*m_impl->page));
    m_impl->page.reset();
    ++m_impl->pages;
}

bool PdfContext::isPageOpen() const
{
    return m_impl->page != nullptr;
}
int PdfContext::pageCount() const
{
    // Pages ended so far; an open one is not counted until endPage().
    return m_impl->pages;
}

GraphicsContext& PdfContext::context()
{
    ORV_ASSERT(m_impl->page, "no PDF page is open");
    return *m_impl->page;
}

pf::Result<void> PdfContext::close()
{
    // The outcome is reported once: a later call, or one after discard(), returns success at once.
    if (m_impl->closed)
        return {};
    endPage();
    m_impl->closed = true;
    // Finishing writes the rest of the document through Impl::write, so the file must still be
    // open, and the status is read before the surface is destroyed.
    cairo_surface_finish(m_impl->surface);
    cairo_status_t status = cairo_surface_status(m_impl->surface);
    cairo_surface_destroy(m_impl->surface);
    m_impl->surface = nullptr;
    bool ok = status == CAIRO_STATUS_SUCCESS && !m_impl->writeFailed;
    // The last of the file reaches the disk only here: a full disk may first show now.
    if (std::fclose(m_impl->file) != 0) {
        ok = false;
        if (!m_impl->writeError)
            m_impl->writeError = errno;
    }
    m_impl->file = nullptr;
    if (!ok) {
        // Only the partial file goes; a file already at the destination is left as it was.
        std::remove(m_impl->partial.c_str());
        // Said as the system says it (a full disk, a folder refused) where it told why.
        if (m_impl->writeError)
            return pf::fileError(
                std::error_code(m_impl->writeError, std::generic_category()), "Could not write", m_impl->path);
        return pf::Error { pf::ErrorCode::io, fmt::format("{}: the PDF could not be written", m_impl->path.string()) };
    }
    if (std::rename(m_impl->partial.c_str(), m_impl->path.c_str()) != 0) {
        std::remove(m_impl->partial.c_str());
        return pf::Error { pf::ErrorCode::io, fmt::format("{}: {}", m_impl->path.string(), std::strerror(errno)) };
    }
    return {};
}

void PdfContext::discard()
{
    if (m_impl->closed)
        return;
    // The page is dropped without cairo_show_page() and is not counted, but its context must still
    // be popped to keep pushes and pops paired.
    if (m_impl->page) {
        GraphicsContext::pop();
        m_impl->page.reset();
    }
    m_impl->closed = true;
    cairo_surface_finish(m_impl->surface);
    cairo_surface_destroy(m_impl->surface);
    m_impl->surface = nullptr;
    std::fclose(m_impl->file);
    m_impl->file = nullptr;
    std::remove(m_impl->partial.c_str());
}

}
