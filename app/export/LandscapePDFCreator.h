#pragma once
// LandscapePDFCreator: the landscape storyboard, nine shots a page in a 3 x 3 grid with a lettered camera key.

#include "app/export/PDFCreator.h"

#include <optional>

namespace orv {

/// Writes "<title>.pdf" (or "<time stamp>.pdf" without a title) in the temporary folder, replacing an earlier
/// one. Each page lists up to four of its cameras and lenses as A to D (shots of the fifth and sixth carry E and
/// F); shots are numbered by their place in the list from 1. Main thread (views are rendered).
class LandscapePDFCreator : public PDFCreator {
public:
    static pf::Result<std::filesystem::path> create(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
        const std::optional<std::string>& title, const PdfClosingHandler& closingHandler);
    /// The same a page a turn of the main run loop, telling `progress` after each page (see `drawShotsInSteps`).
    static void createInSteps(std::vector<std::shared_ptr<PhotoMetadata>> images,
        const std::optional<std::string>& title, PdfClosingHandler, PdfProgress, PdfFinished);

    int kNumberOfImagesPerPage() const override { return kNumberOfImagesWidth() * kNumberOfImagesHeight(); }
    double leftMargin() const override { return kBorderInset + kBorderWidth + kMarginInset + 20; }
    double kImageHeight() const override { return kImageWidth() / 2; }
    double kImageWidth() const override { return 250; }
    gfx::Size pageSize() const override { return { pageSizeHeight, pageSizeWidth }; }
    void drawImageAndDetailsAt(PhotoMetadata&, int position) override;
    /// A centred logo and credit; the storyboard pages do not carry it.
    void addFooter() override;

    int kNumberOfImagesWidth() const { return 3; }
    int kNumberOfImagesHeight() const { return 3; }
    double usefulWidth() const { return pageSize().width - leftMargin() - rightMargin(); }
    double usefulHeight() const { return pageSize().height - topMargin() - bottomMargin() - topHeaderHeight(); }
    double bottomMargin() const { return kBorderInset + kBorderWidth + kMarginInset; }
    /// The height the current page's header takes below `topMargin()`; set for each page.
    double topHeaderHeight() const { return m_topHeaderHeight; }
    void setTopHeaderHeight(double value) { m_topHeaderHeight = value; }
    double rightMargin() const { return leftMargin(); }
    double topMargin() const { return kBorderInset + kBorderWidth + kMarginInset + 50; }
    double horizontalSpacing() const { return 20; }

    /// The rotated maker logo in the bottom-left corner of the page.
    void addTopLogo();

protected:
    LandscapePDFCreator() = default;

private:
    void startPage(const std::vector<std::shared_ptr<PhotoMetadata>>&, size_t first);

    double m_topHeaderHeight { 60 };
};

}
