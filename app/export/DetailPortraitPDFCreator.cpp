/*
 * Draws a list of shots onto portrait pages, four full-width bands to a page, and writes them as
 * one PDF. Both ways in go through `opened`, which must succeed before anything is drawn; one then
 * draws in a single call, the other in steps. `startPage` draws what surrounds the bands and
 * `drawImageAndDetailsAt` the bands themselves. Each works out positions anew from the same
 * margins, block height and spacing, so a change to that geometry has to suit both.
 */
#include "app/export/DetailPortraitPDFCreator.h"

#include "app/export/FOVExportView.h"
#include "app/export/RotateQXLogo.h"
#include "app/foundation/ColorConversions.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace orv {

pf::Result<std::shared_ptr<DetailPortraitPDFCreator>> DetailPortraitPDFCreator::opened(
    const std::optional<std::string>& title)
{
    std::shared_ptr<DetailPortraitPDFCreator> writer(new DetailPortraitPDFCreator());
    auto file = title ? temporaryFile(*title + ".pdf") : timeStampedFile();
    gfx::PdfDocumentInfo info;
    info.author = shell::GlobalSettingsiCloud::userName().get();
    info.title = "Storyboard Orvane Pro";
    info.subject = DetailPortraitPDFCreator::documentSubject;
    info.keywords = "SCENE:0";
    auto document = writer->openDocument(file, info);
    if (document.isError())
        return document.error();
    return writer;
}

pf::Result<std::filesystem::path> DetailPortraitPDFCreator::create(
    const std::vector<std::shared_ptr<PhotoMetadata>>& images, const std::optional<std::string>& title,
    const PdfClosingHandler& closingHandler)
{
    auto writer = opened(title);
    if (writer.isError())
        return writer.error();
    auto& w = *writer.value();
    w.drawShots(images, [&](size_t first) { w.startPage(images, first); });
    return w.finish(closingHandler);
}

void DetailPortraitPDFCreator::createInSteps(std::vector<std::shared_ptr<PhotoMetadata>> images,
    const std::optional<std::string>& title, PdfClosingHandler closingHandler, PdfProgress progress,
    PdfFinished finished)
{
    auto writer = opened(title);
    // A file that cannot be opened is reported before this call returns, and `progress` is not
    // called at all.
    if (writer.isError()) {
        if (finished)
            finished(writer.error());
        return;
    }
    // The step keeps a raw pointer and so does not own the writer; it counts on the shared pointer
    // passed beside it. It has its own copy of the list because pages are still drawn after this
    // call has returned.
    auto* w = writer.value().get();
    drawShotsInSteps(
        writer.value(), images, [w, images](size_t first) { w->startPage(images, first); }, std::move(closingHandler),
        std::move(progress), std::move(finished));
}

void DetailPortraitPDFCreator::startPage(const std::vector<std::shared_ptr<PhotoMetadata>>& images, size_t first)
{
    beginPage();
    fullBackGround();
    size_t n = images.size();
    size_t perPage = static_cast<size_t>(kNumberOfImagesPerPage());
    // A last page rules only the rows it fills: with 6 shots and `first` 4, two are left, so 2
    // rows instead of 4. `first` must be below the list's size, or the unsigned subtraction wraps.
    double rows = n - first < perPage ? std::ceil(static_cast<double>(n - first) / numberColumns()) : numberRows();
    addBottomLogo();
    drawCenterLines(rows);

    const auto black = gfx::Color::black();
    const double h = usefulWidth() / 2;
    const double e = leftMargin() + usefulWidth();
    // A null first shot leaves the page with its background, logo and rules but no header, since
    // the header's texts come from that shot.
    if (!images[first])
        return;
    auto& meta = *images[first];
    if (auto project = meta.projectName())
        calculateAndDraw(*project, { leftMargin(), 20, h, 40 }, font(shell::courierBold(10)), black);
    std::string range = "Shots " + std::to_string(first + 1) + " - " + std::to_string(std::min(first + perPage, n))
        + " of " + std::to_string(n);
    double bottom
        = calculateAndDraw(range, { e - h, 20, h, 40 }, font(shell::defaultFont(10)), black, gfx::TextAlignment::right)
              .maxY();
    double x = leftMargin();
    // A page whose shots lie in more than one scene names each of them; a scene's description and location belong to
    // a page of that scene alone.
    auto scenes = scenesOfPage(images, first, first + perPage);
    if (scenes.names) {
        auto drawn = calculateAndDraw(*scenes.names, { leftMargin(), 35, h, 40 }, font(shell::courierBold(10)), black);
        bottom = drawn.maxY();
        // The description stands on the same line as the scene names, so it starts 10 points after
        // them; `bottom` follows the text drawn last, and the location goes 3 points under it.
        x = drawn.maxX() + 10;
    }
    auto folder = scenes.folder;
    if (folder) {
        if (auto description = folder->sceneDescription(); description && !description->empty())
            bottom = calculateAndDraw(
                *description, { x, 35, std::max(usefulWidth() - x - 100, 1.0), 40 }, font(shell::courier(10)), black)
                         .maxY();
        if (auto location = folder->scriptLocation())
            calculateAndDraw(*location, { leftMargin(), bottom + 3, h, 40 }, font(shell::courier(10)), black);
    }
    if (auto author = meta.sentBy())
        calculateAndDraw(*author, { leftMargin(), 772, usefulWidth(), 10 }, font(shell::defaultFont(6)), black,
            gfx::TextAlignment::right);
}

void DetailPortraitPDFCreator::drawCenterLines(double toRow)
{
    auto color = colorByChangingAlphaTo(gfx::Color::lightGray(), 0.3);
    double right = pageSize().width - rightMargin();
    drawLine({ leftMargin(), topMargin() }, { right, topMargin() }, color);
    for (int k = 1; k <= static_cast<int>(toRow); ++k) {
        // This has to match the band tops in `drawImageAndDetailsAt`: the rule under row k lies
        // where the next band begins.
        double y = topMargin() + k * (blockHeight() + spacing());
        drawLine({ leftMargin(), y }, { right, y }, color);
    }
}

void DetailPortraitPDFCreator::addBottomLogo()
{
    auto logo = RotateQXLogo::create({ 0, 0, 250, 50 });
    auto image = imageFromRetinaView(*logo);
    // The width is fixed at 60 and the height follows: an aspect of 5 gives 12. The lower edge
    // ends 10 points above the foot of the page whatever the height.
    double h = 60 / aspect(image);
    drawImage(image, { leftMargin(), pageSize().height - bottomMargin() + 20 - h, 60, h });
}

void DetailPortraitPDFCreator::drawImageAndDetailsAt(PhotoMetadata& meta, int position)
{
    // Without a picture the whole band stays blank, texts included; the other shots keep their
    // rows and numbers, which depend on `position` alone.
    auto picture = pictureOf(meta);
    if (!picture)
        return;
    int perPage = kNumberOfImagesPerPage();
    // Position 6 is the third band of the second page: 6 % 4 = 2.
    int row = static_cast<int>((position % perPage) / numberColumns());
    double y = topMargin() + row * (blockHeight() + spacing());
    const auto black = gfx::Color::black();

    // The same size as `pictureSlot`: 20 points are left above for the title line and 10 below.
    // The black fill shows wherever the fitted picture leaves the frame uncovered.
    gfx::Rect f { leftMargin(), y + 20, blockWidth() / 2, blockHeight() - 20 - 10 };
    fillThisRect(f, black);
    drawImage(*picture, fitImageInRect(*picture, f));
    drawTextToFit("Shot " + std::to_string(position + 1), font(shell::defaultFontBold(9)),
        { leftMargin(), y, f.width(), 20 }, gfx::TextAlignment::left, black);

    double t = f.maxX() + spacing();
    double w = blockWidth() - f.width() - spacing();
    gfx::Rect c { t, y, w - 12, 15 };
    drawTextToFit(meta.cameraTitle(), font(shell::defaultFont(6)), c, gfx::TextAlignment::left, black);
    gfx::Rect l { t, c.maxY() - 8, c.width(), c.height() };
    drawTextToFit(meta.lensTitle(), font(shell::defaultFont(6)), l, gfx::TextAlignment::left, black);
    drawTextToFit(meta.fullTiltAndBearing(), font(shell::defaultFont(6)), { leftMargin() + 10, y, f.width() - 10, 20 },
        gfx::TextAlignment::right, black);
    if (!meta.isDefaultTitle())
        drawTextToFit(meta.savedImageTitle(), font(shell::defaultFont(8)), { f.minX(), f.maxY(), f.width(), 15 },
            gfx::TextAlignment::left, black);

    calculateAndDraw(
        "NOTES", { t, l.maxY() - 15, w, 15 }, font(shell::defaultFontBold(8)), black, gfx::TextAlignment::right);
    // The notes frame ends 40 points above the picture's lower edge to leave room for the badge.
    // As `l` ends 22 points below the band's top, n is the block height less 72; the badge height
    // g then comes to 32, with a gap of 8 between the two.
    double n = f.maxY() - l.maxY() - 40;
    gfx::Rect notesBox { t, l.maxY(), w, n };
    strokeRect(notesBox, colorByChangingAlphaTo(gfx::Color::lightGray(), 0.2), 1);
    if (meta.thereAreNotes())
        drawTextToFit(
            meta.notes(), font(shell::defaultFont(6)), notesBox.insetBy(5, 5), gfx::TextAlignment::left, black);

    auto badge = imageFromRetinaView(*FOVExportView::create({ 0, 0, 100, 100 }, meta));
    double g = f.height() - n - 10;
    gfx::Rect badgeBox { t, f.maxY() - g, g * aspect(badge), g };
    drawImage(badge, badgeBox);

    double px = badgeBox.maxX() + 10;
    gfx::Rect p { px, badgeBox.minY(), std::max(leftMargin() + usefulWidth() - px, 1.0), 15 };
    auto small = font(shell::defaultFont(6));
    if (!meta.hasNoLocation()) {
        // `p` works as a cursor: its top moves to the lower edge of what was just drawn, so a line
        // that is left out takes no space.
        p.origin.y = calculateAndDraw("Shooting Location:", p, small, black, gfx::TextAlignment::right).maxY();
        // Without an address the place is its coordinates; without three words there is no "///" line to show.
        auto place = meta.address().empty() ? meta.latLongString() : meta.address();
        p.origin.y = calculateAndDraw(place, p, small, black, gfx::TextAlignment::right).maxY();
        if (shell::GlobalSettingsiCloud::useWhat3Words().get() && !meta.threeWords().empty()) {
            drawAttributedText(
                hilight("///", meta.threeWordsString(), gfx::Color::pureRed(), small, gfx::TextAlignment::right), p);
            // No drawn height is taken from the call above, so the cursor moves on a fixed 10
            // points, the box's 15 less 5.
            p.origin.y = p.maxY() - 5;
        }
    }
    if (meta.hasSunInfo())
        calculateAndDraw("Proposed Shoot date: " + meta.prettySunDate(), p, small, black, gfx::TextAlignment::right);
}

}
