/*
 * Lays out shots on landscape pages, nine to a page, either in one call or a page at a time. Both
 * ways open the document first, then hand the inherited drawing loop a callback that runs
 * startPage with the index of a page's first shot. The two halves of a page meet in state kept by
 * the writer: startPage fills the camera titles and sets the header height, and
 * drawImageAndDetailsAt reads that height to place its rows. A page therefore has to be started
 * before its shots are drawn.
 */
#include "app/export/LandscapePDFCreator.h"

#include "app/export/FOVOvalGreyBack.h"
#include "app/export/RotateQXLogo.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/LetterTables.h"
#include "app/foundation/NumberTexts.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/QXLogo.h"
#include "app/viewkit/ViewSnapshots.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace orv {

namespace {

bool showsMetaData(const PhotoMetadata& meta)
{
    // A shot with no recorded source counts as captured.
    return PhotoMetadata::showMetaData(meta.source().value_or(PhotoMetadata::Source::captured));
}

}

pf::Result<std::filesystem::path> LandscapePDFCreator::create(const std::vector<std::shared_ptr<PhotoMetadata>>& images,
    const std::optional<std::string>& title, const PdfClosingHandler& closingHandler)
{
    LandscapePDFCreator writer;
    auto opened = writer.openDocument(title ? temporaryFile(*title + ".pdf") : timeStampedFile());
    if (opened.isError())
        return opened.error();
    writer.drawShots(images, [&](size_t first) { writer.startPage(images, first); });
    return writer.finish(closingHandler);
}

void LandscapePDFCreator::createInSteps(std::vector<std::shared_ptr<PhotoMetadata>> images,
    const std::optional<std::string>& title, PdfClosingHandler closingHandler, PdfProgress progress,
    PdfFinished finished)
{
    // Shared because pages are still being drawn after this call has returned. Plain new is used
    // since the constructor is protected and out of reach of std::make_shared.
    std::shared_ptr<LandscapePDFCreator> writer(new LandscapePDFCreator());
    auto opened = writer->openDocument(title ? temporaryFile(*title + ".pdf") : timeStampedFile());
    // A failed opening is told to `finished` before this call returns; the progress and closing
    // handlers are then not used.
    if (opened.isError()) {
        if (finished)
            finished(opened.error());
        return;
    }
    auto* w = writer.get();
    // The callback holds a bare pointer, so it relies on the shared writer passed beside it
    // staying alive while pages are started. It carries its own copy of the list because the
    // parameter is gone once this function returns.
    drawShotsInSteps(
        writer, images, [w, images](size_t first) { w->startPage(images, first); }, std::move(closingHandler),
        std::move(progress), std::move(finished));
}

// `first` must be below the size of the list, as images[first] is read without a range check.
void LandscapePDFCreator::startPage(const std::vector<std::shared_ptr<PhotoMetadata>>& images, size_t first)
{
    beginPage();
    fullBackGround();
    addTopLogo();

    size_t n = images.size();
    size_t end = std::min(first + static_cast<size_t>(kNumberOfImagesPerPage()), n);
    // A reference to the writer's own list, cleared here so that the letters start again at A on
    // the new page.
    auto& titles = cameraTitles();
    titles.clear();
    for (size_t i = first; i < end; ++i) {
        if (!images[i] || !showsMetaData(*images[i]))
            continue;
        auto description = images[i]->fullCameraLensDecription();
        // Repeats are dropped, so letters follow the order of first appearance: shots described as
        // X, Y, X give the titles X and Y, keyed A and B.
        if (titles.size() < 6 && std::find(titles.begin(), titles.end(), description) == titles.end())
            titles.push_back(description);
    }

    const auto black = gfx::Color::black();
    const double h = usefulWidth() / 2;
    const double e = leftMargin() + usefulWidth();
    double keyBottom = topMargin();
    for (size_t k = 0; k < std::min<size_t>(titles.size(), 4); ++k) {
        std::string letter = uppercased(characters()[k]);
        auto letterBox = calculateAndDraw(letter, { e - 20, keyBottom, 20, 15 }, font(shell::defaultFontBold(8)),
            appColor(), gfx::TextAlignment::right);
        // The title ends 5 points left of the drawn letter and may reach back about half the page;
        // the floor of 1 keeps the box from getting a zero or negative width.
        double width = std::max(h - letterBox.width(), 1.0);
        keyBottom = drawTextToFit(titles[k], font(shell::defaultFont(8)),
            { letterBox.minX() - 5 - width, keyBottom, width, 15 }, gfx::TextAlignment::right, black)
                        .maxY();
    }

    // The key is already drawn at this point. Without a first shot there is no project or scene to
    // read, and the header height stays as last set.
    if (!images[first])
        return;
    auto& meta = *images[first];
    double sceneY = topMargin() + 15;
    if (auto project = meta.projectName())
        sceneY = calculateAndDraw(*project, { leftMargin(), topMargin(), h, 40 }, font(shell::courierBold(10)), black)
                     .maxY();
    double b = topMargin();
    double x = leftMargin();
    // A page whose shots lie in more than one scene names each of them, in the page's order; a scene's description
    // and location belong to a page of that scene alone.
    auto scenes = scenesOfPage(images, first, end);
    if (scenes.names) {
        auto drawn
            = calculateAndDraw(*scenes.names, { leftMargin(), sceneY, h, 40 }, font(shell::courierBold(10)), black);
        b = drawn.maxY();
        // The description starts on the scene name's line, 10 points to its right.
        x = drawn.maxX() + 10;
    }
    auto folder = scenes.folder;
    if (folder) {
        if (auto description = folder->sceneDescription(); description && !description->empty())
            b = calculateAndDraw(*description, { x, sceneY, std::max(h - x, 1.0), 40 }, font(shell::courier(10)), black)
                    .maxY();
        if (auto location = folder->scriptLocation())
            b = calculateAndDraw(uppercased(*location), { leftMargin(), b, h, 40 }, font(shell::courier(10)), black)
                    .maxY();
    }
    // With 20 shots, the page starting at index 9 reads "Shots 10 - 18 of 20" and the last one
    // "Shots 19 - 20 of 20".
    std::string range = "Shots " + std::to_string(first + 1) + " - " + std::to_string(end) + " of " + std::to_string(n);
    double rangeBottom
        = calculateAndDraw(range, { leftMargin(), b, h, 40 }, font(shell::defaultFont(10)), black).maxY();
    // The taller of the two columns decides: if the text ends 42 points below the top margin and
    // the key 60, the height is 65 and the grid starts there.
    setTopHeaderHeight(std::max(rangeBottom - topMargin() + 5, keyBottom - topMargin() + 5));

    if (auto author = meta.sentBy())
        calculateAndDraw(*author, { leftMargin(), pageSize().height - bottomMargin() - 10, usefulWidth(), 10 },
            font(shell::defaultFont(8)), black, gfx::TextAlignment::right);
}

void LandscapePDFCreator::addTopLogo()
{
    auto logo = RotateQXLogo::create({ 0, 0, 250, 50 });
    auto image = imageFromRetinaView(*logo);
    // Width is fixed at 60 and height follows the shape: an image five times as wide as high comes
    // out 12 points high.
    double h = 60 / aspect(image);
    drawImage(image, { leftMargin(), pageSize().height - bottomMargin() - h, 60, h });
}

void LandscapePDFCreator::addFooter()
{
    auto logo = QXLogo::create({ 0, 0, 100, 100 });
    gfx::Rect logoRect { std::floor(pageSize().width / 2) - 25, pageSize().height - 50 - 10, 50, 50 };
    drawImage(imageFromRetinaView(*logo), logoRect);
    std::string first = shell::isDravon() ? "Dravon Pro" : creditTitle;
    drawTextToFit(first + "\n" + makerWebAddress + "\n#Marrowind", font(shell::defaultFont(12)),
        { logoRect.maxX(), logoRect.minY() + 5, 300, 40 }, gfx::TextAlignment::center, darkGrey());
}

void LandscapePDFCreator::drawImageAndDetailsAt(PhotoMetadata& meta, int position)
{
    auto picture = pictureOf(meta);
    if (!picture)
        return;
    // Position 14 gives q = 5, so row 1 and column 2, the right-hand cell of the middle row; its
    // printed number is 15.
    int q = position % kNumberOfImagesPerPage();
    int row = q / kNumberOfImagesWidth();
    int column = q % kNumberOfImagesWidth();
    double u = (usefulWidth() - horizontalSpacing() * (kNumberOfImagesWidth() - 1)) / kNumberOfImagesWidth();
    // The row pitch depends on the header height through usefulHeight(), so a tall header makes
    // smaller pictures. The 50 points taken off each picture leave room beneath it for the oval
    // and the lens figures.
    double z = (usefulHeight() - 20) / kNumberOfImagesHeight();
    gfx::Rect f { leftMargin() + column * (u + horizontalSpacing()), topMargin() + topHeaderHeight() + row * z, u,
        z - 50 };
    // Black shows as bars wherever the picture's shape differs from the cell's.
    fillThisRect(f, gfx::Color::black());
    auto p = fitImageInRect(*picture, f);
    drawImage(*picture, p);

    auto boxColor = colorByChangingAlphaTo(gfx::Color::black(), 0.8);
    if (auto letter = cameraLetter(meta.fullCameraLensDecription())) {
        gfx::Rect box { f.maxX() - 15, f.maxY() - 15, 15, 15 };
        fillThisRect(box, boxColor);
        drawTextToFit(*letter, font(shell::defaultFont(14)), box, gfx::TextAlignment::center, appColor());
    }
    gfx::Rect numberBox { f.minX(), f.minY(), 15, 15 };
    fillThisRect(numberBox, boxColor);
    drawTextToFit(std::to_string(position + 1), font(shell::defaultFont(14)), numberBox, gfx::TextAlignment::center,
        gfx::Color::white());

    // Imported shots get their picture, number and letter but no lens figures. A missing source is
    // not equal to `imported`, so such a shot carries on.
    if (meta.source() == PhotoMetadata::Source::imported)
        return;
    auto oval = FOVOvalGreyBack::create({ 0, 0, 150, 150 });
    oval->setFov(meta.angleOfView());
    auto ovalImage = imageFromRetinaView(*oval);
    double vw = 15 * aspect(ovalImage);
    // Centred under the fitted picture rather than the cell, while its height on the page comes
    // from the cell, which keeps the ovals of a row level.
    gfx::Rect v { p.midX() - vw / 2, f.maxY() + 2, vw, 15 };
    drawImage(ovalImage, v);
    drawTextToFit(meta.lensMM(), font(shell::defaultFont(8)), { v.minX() - 5 - vw, f.maxY() + 7, vw, 15 },
        gfx::TextAlignment::right, gfx::Color::black());
    drawTextToFit(roundToDegrees(meta.angleOfView(), 0), font(shell::defaultFont(8)),
        { v.maxX() + 5, f.maxY() + 7, vw, 15 }, gfx::TextAlignment::left, gfx::Color::black());
}

}
