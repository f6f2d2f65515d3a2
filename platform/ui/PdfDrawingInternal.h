#pragma once
// The call into the module that draws PDF pages with poppler (PdfDrawing.cpp), for PdfViewer.cpp alone.

#include <cstddef>
#include <cstdint>

/// Where a page is drawn: premultiplied B, G, R, A bytes of the page's pixel size, `*bytesPerRow` a row (a multiple
/// of four, at least four a pixel), kept by the caller; null refuses the page, which ends the drawing.
using OrvPdfPageCanvas = std::uint8_t* (*)(void* context, int pixelWidth, int pixelHeight, int* bytesPerRow);

enum OrvPdfOutcome : int {
    orvPdfDrawn = 0,
    orvPdfUnreadable = 1, // Damaged, no PDF, or locked by a password; the message says which.
    orvPdfRefused = 2, // The canvas refused a page.
};

/// Draws every page of the PDF file at `path` in turn, on white, `pixelsPerPoint` pixels a point, into the canvas
/// asked for each; a message of what went wrong is written (cut to fit, always ended) into `message`.
extern "C" int orv_draw_pdf_pages(const char* path, double pixelsPerPoint, OrvPdfPageCanvas canvas, void* context,
    char* message, std::size_t messageSize);
