/*
 * Draws a single portrait page for one shot as a chain of parts, in which each part starts where
 * the one above it ended. drawPage runs the chain: the header returns where the white begins, the
 * picture part returns its frame, the figures return their end, and the map column returns the
 * frame whose bottom closes the notes column. The order is also one of paint, since the header
 * covers the page below it with white and everything under it must be drawn later. Logo, map icon
 * and sun path go into the page as paths; the photographs and the palette go in as images.
 */
#include "app/export/MapPDFCreator.h"

#include "app/export/PrintedViews.h"
#include "app/export/RotateQXLogo.h"
#include "app/export/SimplePalette.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberTexts.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/location/DaysData.h"
#include "app/locationviews/SunpathView.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <numbers>

namespace orv {

pf::Result<std::filesystem::path> MapPDFCreator::create(
    const std::string&, PhotoMetadata& meta, const PdfClosingHandler& closingHandler)
{
    MapPDFCreator writer;
    writer.setTitleSpace(30);
    // A shot outside any folder is named after its picture file; its plan is still a PDF.
    auto file = temporaryFile(meta.exportFileNameString(ExportType::shotplan));
    // A name such as "shot.jpg" becomes "shot.pdf", while one already ending in ".pdf" is left as
    // it is.
    if (file.extension() != ".pdf")
        file.replace_extension(".pdf");
    auto opened = writer.openDocument(file);
    if (opened.isError())
        return opened.error();
    // drawPage may stop early for want of a picture, but the document is still finished and its
    // path returned.
    writer.drawPage(meta);
    return writer.finish(closingHandler);
}

void MapPDFCreator::createOnceWritten(std::shared_ptr<PhotoMetadata> meta, PdfFinished finished)
{
    // The captured pointer keeps the shot alive until its pictures are written. `finished` is
    // called without a check, so it must not be empty; it receives the path or the error that
    // create returned.
    whenPicturesWritten({ meta }, [meta, finished = std::move(finished)] { finished(create("", *meta, {})); });
}

void MapPDFCreator::addSideLogo()
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    // The mark and its credit drawn into the page as their paths and text, turned to read upwards in the left
    // margin, 20 points across: as sharp as the page is printed, and nothing to compress.
    auto logo = RotateQXLogo::create({ 0, 0, 250, 50 });
    // The logo's length follows from its thickness of 20 points: bounds of 250 by 50 give h = 100.
    // The floor of 1 avoids a division by zero for a view without height.
    gfx::Rect bounds = logo->bounds();
    double h = 20 * bounds.width() / std::max(bounds.height(), 1.0);
    gfx::Rect box { leftMargin() / 2 - 10, pageSizeHeight - 30 - h, 20, h };
    context->saveState();
    // The origin moves to the box's bottom-left corner before the quarter turn. After it, the
    // logo's own x runs up the page and its y runs to the right, so a drawing h wide and 20 high
    // fills the upright box. Swapping the two calls would put it elsewhere.
    context->translate(box.minX(), box.maxY());
    context->rotate(-std::numbers::pi / 2);
    drawViewIntoPage(*logo, *context, { 0, 0, h, 20 });
    context->restoreState();
}

void MapPDFCreator::drawMapIcon(const gfx::Rect& box, const gfx::Color& color)
{
    // A shot without a map of its own shows the map icon, drawn into the page as its paths (as sharp as the page is
    // printed, and nothing to compress): at the icon's own size, scaled to the box.
    auto* context = gfx::GraphicsContext::current();
    // An empty box would give a scale of zero, so nothing is drawn for it.
    if (!context || box.isEmpty())
        return;
    context->saveState();
    context->translate(box.minX(), box.minY());
    // A box 250 points wide scales the 100-point icon by 2.5, its line widths included.
    context->scale(box.width() / mapIconSide, box.height() / mapIconSide);
    draw(SimpleButtonType::mapView, { 0, 0, mapIconSide, mapIconSide }, color);
    context->restoreState();
}

void MapPDFCreator::drawPage(PhotoMetadata& meta)
{
    beginPage();
    fullBackGround();
    addSideLogo();

    auto picture = pictureOf(meta);
    // Only the background and the side logo are on the page at this point.
    if (!picture)
        return;
    double t = drawHeaderBand(meta);
    // The frame stands 10 points outside the picture's width on both sides, and the right margin
    // serves as its top and bottom margin too. It is stroked after the header band, whose white
    // fill would cover it.
    gfx::Rect border { leftMargin() - 10, rightMargin(), kImageWidth() + 20, pageSizeHeight - 2 * rightMargin() };
    strokeRect(border, gfx::Color::lightGray(), 1);
    gfx::Rect f = drawPictureAndItsLines(meta, *picture, t);
    auto [g, v] = drawFiguresUnder(meta, f);
    // The lower columns: map, sun line and sun path on the right; reference image and notes on the left.
    double y0 = v + 5;
    // The map column comes before the notes because the bottom of the sun path, known only
    // afterwards, is where the notes column ends.
    gfx::Rect p = drawMapAndSun(meta, g.midX() + 5, y0);
    if (auto author = meta.sentBy())
        calculateAndDraw(*author, { leftMargin(), border.maxY() - 15, kImageWidth() / 2 - 10, 10 },
            font(shell::defaultFont(8)), gfx::Color::black());
    drawReferenceAndNotes(meta, y0, p.maxY());
}

// Paints a black band 80 points high, writes on it in two columns, then cuts it to the height the
// text took by covering everything below with white.
double MapPDFCreator::drawHeaderBand(PhotoMetadata& meta)
{
    const double h = kImageWidth() / 2;
    const double r = leftMargin() + h;
    const auto white = gfx::Color::white();
    // The band must go down first, as the text is white and would not show on the page's
    // background.
    fillThisRect({ leftMargin() - 10, rightMargin(), kImageWidth() + 20, 80 }, gfx::Color::black());
    double l = rightMargin() + 5;
    double d = 0;
    if (auto project = meta.projectName())
        l = calculateAndDraw(*project, { leftMargin(), l, h, titleSpace() }, font(shell::courierBold(8)), white).maxY();
    double s = leftMargin();
    if (auto scene = meta.simpleSceneName()) {
        auto drawn = calculateAndDraw(*scene, { leftMargin(), l, h, titleSpace() }, font(shell::courierBold(8)), white);
        d = drawn.maxY();
        // The description continues on the scene's line from here, or from the left margin when
        // the shot has no scene name.
        s = drawn.maxX();
    }
    if (auto folder = meta.folder()) {
        if (auto description = folder->sceneDescription(); description && !description->empty())
            d = calculateAndDraw(
                "-  " + *description, { s, l, std::max(h - s, 1.0), titleSpace() }, font(shell::courier(8)), white)
                    .maxY();
    }
    if (auto slug = meta.slug())
        d = calculateAndDraw(*slug, { leftMargin(), d, kImageWidth(), titleSpace() }, font(shell::courier(8)), white)
                .maxY()
            + 5;
    // Back to the top of the band for the right-hand column, which holds the position and the
    // title.
    l = rightMargin() + 5;
    if (auto position = meta.imagePosition())
        l = calculateAndDraw(
            *position, { r, l, h, titleSpace() }, font(shell::defaultFont(8)), white, gfx::TextAlignment::right)
                .maxY();
    // A title the user has not changed is left out.
    if (!meta.isDefaultTitle())
        l = calculateAndDraw(meta.savedImageTitle(), { r, l, h, titleSpace() }, font(shell::defaultFont(8)), white,
            gfx::TextAlignment::right)
                .maxY();
    // The longer column wins: left text ending at 70 and right text ending at 58 make the white
    // begin at 70.
    double t = std::max(d, l);
    fillThisRect({ leftMargin() - 20, t, kImageWidth() + 40, 800 }, white);
    return t;
}

gfx::Rect MapPDFCreator::drawPictureAndItsLines(PhotoMetadata& meta, const gfx::Image& picture, double t)
{
    const double e = leftMargin() + kImageWidth();
    const auto black = gfx::Color::black();
    // The tilt line is drawn first, since its left edge limits how far the camera's title may run.
    auto tilt = calculateAndDraw(meta.fullTiltAndBearingBroken(), { leftMargin(), t + 5, kImageWidth(), titleSpace() },
        font(shell::defaultFont(6)), black, gfx::TextAlignment::center);
    double a = tilt.minX();
    auto camera = calculateAndDraw(meta.cameraTitle(),
        { leftMargin(), t + 5, std::max(a - leftMargin() - 5, 1.0), titleSpace() }, font(shell::defaultFont(8)), black);
    double k = camera.width();
    auto lens = calculateAndDraw(meta.lensTitle(), { e - std::max(k, 1.0), t + 5, std::max(k, 1.0), titleSpace() },
        font(shell::defaultFont(8)), black, gfx::TextAlignment::right);
    gfx::Rect f { leftMargin(), lens.maxY() + 10, kImageWidth(), kImageHeight() };
    fillThisRect(f, black);
    drawImage(picture, fitImageInRect(picture, f));
    return f;
}

std::pair<gfx::Rect, double> MapPDFCreator::drawFiguresUnder(PhotoMetadata& meta, const gfx::Rect& f)
{
    const double h = kImageWidth() / 2;
    const double r = leftMargin() + h;
    const auto black = gfx::Color::black();
    // From here `v` is the running bottom of the figures, moved down as lines are added.
    double v = f.maxY();
    auto g = calculateAndDraw(meta.lensMM() + " / " + roundToDegrees(meta.angleOfView(), 0),
        { r - 50, f.maxY() + 5, 100, titleSpace() }, font(shell::defaultFontBold(14)), black,
        gfx::TextAlignment::center);

    if (auto colors = meta.paletteColors(); colors && !colors->empty()) {
        auto palette = SimplePalette::create({ 0, 0, 100, 8 }, *colors);
        auto image = imageFromView(*palette);
        // The box takes the size the palette view has after creation, which need not be the 100 by
        // 8 it was asked for.
        gfx::Rect box { leftMargin(), f.maxY() + 5, palette->frame().width(), palette->frame().height() };
        drawImage(image, box);
        v = box.maxY() + 5;
    }
    // The date and the address share this width on either side of the lens figures: figures
    // starting at 300 with a left margin of 90 leave 160 points.
    double mWidth = std::max(g.minX() - leftMargin() - 50, 1.0);
    calculateAndDraw(
        "Taken: " + meta.dateTakenString(), { leftMargin(), v + 5, mWidth, 40 }, font(shell::defaultFont(8)), black);
    auto address = calculateAndDraw(meta.address(), { f.maxX() - mWidth, f.maxY() + 5, mWidth, 40 },
        font(shell::defaultFont(8)), black, gfx::TextAlignment::right);
    // The next lines start below the address or the palette, whichever reaches lower.
    v = std::max(address.maxY(), v);

    if (shell::GlobalSettingsiCloud::useWhat3Words().get()) {
        // The box is measured beforehand, as it is needed both for the highlighted text and for
        // moving `v` below it.
        auto box = getRectForText(meta.threeWordsString(), { r, v, h, titleSpace() }, font(shell::defaultFont(8)));
        drawAttributedText(hilight("///", meta.threeWordsString(), gfx::Color::pureRed(), font(shell::defaultFont(8)),
                               gfx::TextAlignment::right),
            box);
        v = box.maxY();
    }
    // A shot taken without a position has none: it is said, rather than the figures of latitude 0, longitude 0.
    v = calculateAndDraw(meta.noLatLong() ? std::string(unknownPositionText) : meta.latLongString(),
        { r, v, h, titleSpace() }, font(shell::defaultFont(8)), black, gfx::TextAlignment::right)
            .maxY();
    return { g, v };
}

gfx::Rect MapPDFCreator::drawMapAndSun(PhotoMetadata& meta, double xRight, double y0)
{
    const double e = leftMargin() + kImageWidth();
    const double c = kImageWidth() / 2 - 10;
    const auto white = gfx::Color::white();
    const auto black = gfx::Color::black();
    gfx::Rect mapFrame { xRight, y0, c, c };
    if (auto stored = meta.theMapImage()) {
        // A stored map sets its own height: a column of 240 points and a map 1.5 times as wide as
        // high give 160. Without one the frame stays square.
        mapFrame.size.height = c / aspect(*stored);
        drawImage(*stored, fitImageInRect(*stored, mapFrame));
    } else {
        // The blank image is never drawn; it only lends its square shape to the fitting.
        drawMapIcon(
            fitImageInRect(gfx::Image::blank(int(mapIconSide), int(mapIconSide)), mapFrame), gfx::Color::lightGray());
    }

    auto sunpath = SunpathView::create({ 0, 0, 400, 100 }, SunpathStyle::print);
    // The path's place on the page follows its shape alone: it is drawn, and the sun's day worked out, only for a
    // shot with a place.
    const gfx::Size sunShape = sunpath->bounds().size;
    // A 400 by 100 view in a 240-point column comes out 60 points high. The 20 points above it
    // hold the line of sun times, or the notice that there are none.
    gfx::Rect p { xRight, mapFrame.maxY() + 20, c, c * sunShape.height / sunShape.width };
    if (meta.noLatLong()) {
        // The sun's times depend on the place: without one there are none to print.
        calculateAndDraw(
            std::string(noSunDataText), { xRight, mapFrame.maxY() + 5, c, 10 }, font(shell::defaultFont(8)), black);
        return p;
    }
    // The day of the shoot when the shot has one, else today: worked out once for the path and its times.
    DaysData day = meta.sunData();
    sunpath->setDaysData(day);
    sunpath->exportColours();
    // Its shape, lines and captions drawn into the page as paths and text, as sharp as the page is printed.
    if (auto* context = gfx::GraphicsContext::current())
        drawViewIntoPage(*sunpath, *context, p);

    // Three texts share this one line and are kept apart by their alignment: left, centre and
    // right.
    gfx::Rect sunLine { xRight, mapFrame.maxY() + 5, c, 10 };
    calculateAndDraw("Rise " + day.prettySunrise(), sunLine, font(shell::defaultFont(8)), black);
    calculateAndDraw(
        "Mid. " + day.prettyMidday(), sunLine, font(shell::defaultFont(8)), black, gfx::TextAlignment::center);
    calculateAndDraw(
        "Set " + day.prettySunset(), sunLine, font(shell::defaultFont(8)), black, gfx::TextAlignment::right);
    // White text inside the path's top right corner, so it has to be drawn after the path or it
    // would be covered.
    calculateAndDraw("Day L. " + day.prettyLengthOfDay(), { p.minX(), p.minY() + 2, p.width() - 5, 10 },
        font(shell::defaultFont(6)), white, gfx::TextAlignment::right);
    // The caption tells a planned shoot day from the fallback to the day of printing.
    std::string caption = meta.hasSunInfo() ? "Sun position data for proposed shoot date: "
                                            : "Sun position data for date plan was created: ";
    calculateAndDraw(caption + meta.prettySunDate(), { e - c, p.maxY(), c, 10 }, font(shell::defaultFont(8)), black,
        gfx::TextAlignment::right);
    return p;
}

void MapPDFCreator::drawReferenceAndNotes(PhotoMetadata& meta, double y0, double bottom)
{
    const double c = kImageWidth() / 2 - 10;
    const auto lightGray = gfx::Color::lightGray();
    const auto black = gfx::Color::black();
    double q = bottom - y0 - 10;
    double n0 = y0;
    double notesHeight = q;
    if (meta.reference()) {
        if (auto reference = meta.theReferenceImage()) {
            // The reference takes at most half the column. With y0 = 500 and bottom = 710, q is
            // 200; a 240-point column and an aspect of 1.5 would ask for 160, so the box gets 100
            // and the notes run from 610 to 710.
            gfx::Rect box { leftMargin(), y0, c, std::min(q / 2, c / aspect(*reference)) };
            fillThisRect(box, colorByChangingAlphaTo(lightGray, 0.1));
            drawImage(*reference, fitImageInRect(*reference, box));
            n0 = box.maxY() + 10;
            notesHeight = bottom - n0;
        }
    }
    // The frame and its label are printed even when the shot has no notes.
    strokeRect({ leftMargin(), n0, c, notesHeight }, colorByChangingAlphaTo(lightGray, 0.2), 1);
    auto label
        = calculateAndDraw("Notes:", { leftMargin() + 5, n0, c - 10, 20 }, font(shell::defaultFontBold(8)), black);
    // The text area loses the label's height and 10 points more, so that it ends above the frame's
    // lower line.
    if (meta.thereAreNotes())
        calculateAndDraw(meta.notes(), { leftMargin() + 5, label.maxY(), c - 10, notesHeight - label.height() - 10 },
            font(shell::defaultFont(8)), black);
}

}
