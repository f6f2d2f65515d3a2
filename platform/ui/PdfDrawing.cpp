// The module that draws PDF pages with poppler-glib into cairo surfaces over the caller's pixels; loaded by the PDF
// view on its first document, so poppler and the libraries it brings stay out of start-up.

#include "platform/ui/PdfDrawingInternal.h"

#include <cairo.h>
#include <glib.h>
#include <poppler.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// A null or zero-sized buffer drops the text, so a caller interested only in the outcome may pass
// none.
void say(char* message, std::size_t size, const std::string& text)
{
    if (message && size > 0)
        std::snprintf(message, size, "%s", text.c_str());
}

// Lets unique_ptr give back the GObject reference on every return path below.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

}

extern "C" int orv_draw_pdf_pages(const char* path, double pixelsPerPoint, OrvPdfPageCanvas canvas, void* context,
    char* message, std::size_t messageSize)
{
    GError* error = nullptr;
    // Poppler opens documents by URI. The conversion takes absolute paths only, so a relative one
    // ends here as unreadable.
    char* uri = g_filename_to_uri(path, nullptr, &error);
    if (!uri) {
        say(message, messageSize, error ? error->message : "the file's name cannot be read");
        g_clear_error(&error);
        return orvPdfUnreadable;
    }
    std::unique_ptr<PopplerDocument, ObjectUnref> document(poppler_document_new_from_file(uri, nullptr, &error));
    // Released before the check, so success and failure both free it.
    g_free(uri);
    if (!document) {
        // An error code has meaning only within its domain, so the domain is compared too.
        bool locked = error && error->domain == POPPLER_ERROR && error->code == POPPLER_ERROR_ENCRYPTED;
        say(message, messageSize,
            locked ? std::string("it is locked by a password")
                   : std::string("it is damaged or no PDF") + (error ? std::string(" (") + error->message + ")" : ""));
        g_clear_error(&error);
        return orvPdfUnreadable;
    }
    int pages = poppler_document_get_n_pages(document.get());
    for (int index = 0; index < pages; ++index) {
        std::unique_ptr<PopplerPage, ObjectUnref> page(poppler_document_get_page(document.get(), index));
        if (!page) {
            say(message, messageSize, "page " + std::to_string(index + 1) + " cannot be read");
            return orvPdfUnreadable;
        }
        double width = 0;
        double height = 0;
        poppler_page_get_size(page.get(), &width, &height);
        // Part pixels round up, but the small allowance absorbs floating-point noise: 595.28
        // points at 2 pixels a point give 1191, while 1224.0000001 stays 1224 rather than growing
        // to 1225.
        double pixelWidth = std::ceil(width * pixelsPerPoint - 1e-6);
        double pixelHeight = std::ceil(height * pixelsPerPoint - 1e-6);
        // Written as a negation so that a NaN size fails as well.
        if (!(pixelWidth >= 1 && pixelHeight >= 1)) {
            say(message, messageSize, "page " + std::to_string(index + 1) + " has no size");
            return orvPdfUnreadable;
        }
        // A page far beyond any canvas is refused before its size is asked for in whole pixels.
        int bytesPerRow = 0;
        // The limit of 1,048,576 is tested on the doubles, since converting one beyond int's range
        // is undefined.
        auto* pixels = pixelWidth <= 1 << 20 && pixelHeight <= 1 << 20
            ? canvas(context, int(pixelWidth), int(pixelHeight), &bytesPerRow)
            : nullptr;
        if (!pixels) {
            say(message, messageSize, "page " + std::to_string(index + 1) + " is too large to show");
            return orvPdfRefused;
        }
        // The surface borrows the caller's pixels without copying, so they must stay valid until
        // it is destroyed.
        auto* surface = cairo_image_surface_create_for_data(
            pixels, CAIRO_FORMAT_ARGB32, int(pixelWidth), int(pixelHeight), bytesPerRow);
        auto* drawing = cairo_create(surface);
        // White goes down first because poppler paints only the page's content, not its paper.
        cairo_set_source_rgb(drawing, 1, 1, 1);
        cairo_paint(drawing);
        cairo_scale(drawing, pixelsPerPoint, pixelsPerPoint);
        poppler_page_render(page.get(), drawing);
        // Cairo errors stick to the context, so this one check covers the calls above; it must
        // come before the context is destroyed.
        auto status = cairo_status(drawing);
        cairo_destroy(drawing);
        // Pending drawing has to reach the pixels before the caller reads them.
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            say(message, messageSize,
                "page " + std::to_string(index + 1) + " cannot be drawn (" + cairo_status_to_string(status) + ")");
            return orvPdfUnreadable;
        }
    }
    // A document of zero pages also ends here, without the canvas being asked for.
    return orvPdfDrawn;
}
