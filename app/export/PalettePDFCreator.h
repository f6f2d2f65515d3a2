#pragma once
// PalettePDFCreator: one page with a shot's picture under its title and a table of its palette.

#include "app/export/PDFCreator.h"

#include <optional>
#include <vector>

namespace orv {

/// The colour-book numbers nearest to each colour, in order; none when there is no colour book.
using ColourBookLookup = std::function<std::optional<std::vector<std::string>>(const std::vector<gfx::Color>&)>;

/// Writes "<time stamp>.pdf" in the temporary folder: the footer, the title, the picture, then one row a colour
/// with its swatch, hex code, red, green and blue values and colour-book number. The rows are not carried over to
/// a second page. Main thread (views are rendered).
class PalettePDFCreator : public PDFCreator {
public:
    /// `title` is accepted and not printed. Without a lookup, or when it gives no numbers, the rows carry no
    /// colour-book numbers.
    static pf::Result<std::filesystem::path> create(const std::string& title, PhotoMetadata& meta,
        const PdfClosingHandler& closingHandler, const ColourBookLookup& pantones = {});

    double rightMargin() const { return kBorderInset + kBorderWidth + kMarginInset; }
    double leftMargin() const override { return rightMargin() + 50; }
    double kImageWidth() const override { return pageSizeWidth - (leftMargin() + rightMargin()); }
    double kImageHeight() const override { return pageSizeHeight / 3; }
    double titleSpace() const { return m_titleSpace; }
    void setTitleSpace(double value) { m_titleSpace = value; }

protected:
    PalettePDFCreator() = default;

private:
    void drawPage(PhotoMetadata&, const ColourBookLookup&);

    double m_titleSpace { 30 };
};

}
