#pragma once
// Writes a PDF file of pages of given sizes; each page's context is current while the page is open.

#include "platform/core/Result.h"
#include "platform/graphics/Size.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gfx {

class GraphicsContext;

struct PdfDocumentInfo {
    std::string title;
    std::string author;
    std::string creator;
    std::string subject;
    std::string keywords;
};

/// One document being written. Confined to the thread that made it.
class PdfContext {
public:
    /// Opens the file for writing; an error when it cannot be created.
    static pf::Result<std::unique_ptr<PdfContext>> create(
        const std::filesystem::path&, Size defaultPageSize, const PdfDocumentInfo& = {});
    ~PdfContext(); // Closes the document if close() was not called; errors are then lost.
    PdfContext(const PdfContext&) = delete;
    PdfContext& operator=(const PdfContext&) = delete;

    /// Starts a page (ending an open one) and pushes its context as current. Sizes are in points.
    void beginPage();
    void beginPage(Size);
    void endPage();
    bool isPageOpen() const;
    int pageCount() const;
    /// The open page's context; only valid between beginPage() and endPage().
    GraphicsContext& context();

    /// Ends an open page and finishes the file.
    pf::Result<void> close();
    /// Stops writing and removes what was written: no file is left at the path.
    void discard();

private:
    struct Impl;
    explicit PdfContext(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m_impl;
};

}
