/*
 * Builds a one-page PDF for a shot, with its title, its picture and a table of its palette
 * colours. The static entry point keeps the writer on its own stack, opens the document, has the
 * page drawn and passes the closing handler to the finishing step; a failed opening returns its
 * error before anything is drawn. The table hangs from the lower edge of the picture.
 */
#include "app/export/PalettePDFCreator.h"

#include "app/foundation/ColorConversions.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"

#include <string>

namespace orv {

pf::Result<std::filesystem::path> PalettePDFCreator::create(
    const std::string&, PhotoMetadata& meta, const PdfClosingHandler& closingHandler, const ColourBookLookup& pantones)
{
    PalettePDFCreator writer;
    writer.setTitleSpace(30);
    auto opened = writer.openDocument(timeStampedFile());
    if (opened.isError())
        return opened.error();
    writer.drawPage(meta, pantones);
    return writer.finish(closingHandler);
}

void PalettePDFCreator::drawPage(PhotoMetadata& meta, const ColourBookLookup& pantones)
{
    beginPage();
    addFooter();
    auto picture = meta.largestImage();
    // Without a picture the page keeps just its footer, and the document is still finished.
    if (!picture)
        return;
    const auto black = gfx::Color::black();
    drawText(meta.savedImageTitle(), { leftMargin(), rightMargin(), kImageWidth(), titleSpace() }, black,
        uiFont(shell::defaultFont(15)), gfx::TextAlignment::center);
    auto drawn
        = fitImageInRect(*picture, { leftMargin(), rightMargin() + titleSpace(), kImageWidth(), kImageHeight() });
    drawImage(*picture, drawn);
    // Measured from the fitted rectangle, not from the box offered to the picture, so the gap
    // stays 30 points for any picture shape.
    double y = drawn.maxY() + 30;

    double w = kImageWidth() / 4;
    // The 100 points hold the 50-point swatch and a 50-point gap before the first text column.
    double x1 = leftMargin() + 100;
    double x2 = x1 + w;
    double x3 = x2 + w;
    auto heads = uiFont(shell::defaultFont(12));
    drawText("HEX", { x1, y, w, 20 }, black, heads);
    drawText("RGB", { x2, y, w, 20 }, black, heads);
    drawText("PANTONE", { x3, y, w, 20 }, black, heads);

    auto colors = meta.paletteColors();
    if (!colors)
        return;
    // The swatch, hex and RGB of every colour print whatever colour book there is; its numbers when there is one.
    auto names = pantones ? pantones(*colors) : std::nullopt;
    auto small = uiFont(shell::defaultFont(10));
    double row = y + 30;
    for (size_t i = 0; i < colors->size(); ++i) {
        const auto& color = (*colors)[i];
        fillThisRect({ leftMargin(), row, 50, 25 }, color);
        drawText(hexString(color), { x1, row + 8, w, 20 }, black, small);
        drawText(std::to_string(r(color)) + ", " + std::to_string(g(color)) + ", " + std::to_string(b(color)),
            { x2, row, w, 20 }, black, small);
        // A lookup may give fewer numbers than there are colours; the later rows then leave this
        // column blank.
        if (names && i < names->size())
            drawText((*names)[i], { x3, row, w, 20 }, black, small);
        row += 30;
    }
}

}
