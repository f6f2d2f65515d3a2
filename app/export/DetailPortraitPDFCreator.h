#pragma once
// DetailPortraitPDFCreator: the portrait shot list, four shots a page, each a band of picture, texts and badge.

#include "app/export/PDFCreator.h"

#include <optional>

namespace orv {

/// Writes "<title>.pdf" (or "<time stamp>.pdf" without a title) in the temporary folder, replacing an earlier
/// one, with the user's name as author. Each page has the header of its first shot and the range of its shots;
/// shots are numbered by their place in the list from 1. Main thread (views are rendered).
class DetailPortraitPDFCreator : public PDFCreator {
public:
    /// The subject every shot list carries: one fixed identifier of the program's shot lists.
    static constexpr const char* documentSubject = "3A6DA17F-79D2-440C-AAAA-969355646A03";

    static pf::Result<std::filesystem::path> create(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
        const std::optional<std::string>& title, const PdfClosingHandler& closingHandler);
    /// The same a page a turn of the main run loop, telling `progress` after each page (see `drawShotsInSteps`).
    static void createInSteps(std::vector<std::shared_ptr<PhotoMetadata>> images,
        const std::optional<std::string>& title, PdfClosingHandler, PdfProgress, PdfFinished);

    int kNumberOfImagesPerPage() const override { return static_cast<int>(numberRows() * numberColumns()); }
    gfx::Size pictureSlot() const override { return { blockWidth() / 2, blockHeight() - 30 }; }
    double leftMargin() const override { return kBorderInset + kBorderWidth + kMarginInset + 50; }
    gfx::Size pageSize() const override { return { pageSizeWidth, pageSizeHeight }; }
    void drawImageAndDetailsAt(PhotoMetadata&, int position) override;

    double usefulWidth() const { return pageSize().width - leftMargin() - rightMargin(); }
    double usefulHeight() const { return pageSize().height - topMargin() - rightMargin() - bottomMargin(); }
    double spacing() const { return 10; }
    double bottomMargin() const { return 30; }
    double blockWidth() const { return usefulWidth(); }
    double blockHeight() const { return (usefulHeight() - spacing() * (numberRows() - 1)) / numberRows(); }
    double numberColumns() const { return 1; }
    double numberRows() const { return 4; }
    double topMargin() const { return rightMargin() + 50; }
    double rightMargin() const { return 20; }

    /// The light grey rules: one at the top of the first band and one under each of the rows.
    void drawCenterLines(double toRow);
    /// The rotated maker logo at the foot of the page.
    void addBottomLogo();

protected:
    DetailPortraitPDFCreator() = default;

private:
    static pf::Result<std::shared_ptr<DetailPortraitPDFCreator>> opened(const std::optional<std::string>& title);

private:
    void startPage(const std::vector<std::shared_ptr<PhotoMetadata>>&, size_t first);
};

}
