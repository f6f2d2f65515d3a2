/*
 * Writes a US-Letter PDF of shots, each picture beside its details, and supplies the text, picture
 * and measuring operations that derived writers build on. A document goes through openDocument,
 * beginPage, drawing and finish in that order; the drawing operations act on the current graphics
 * context and do nothing when there is none. Pictures are decoded and shrunk on worker threads a
 * few shots ahead, kept as futures in m_pictures, and collected by pictureOf while the pages are
 * laid out in list order. The same per-shot step serves drawShots, which runs through in one go,
 * and drawShotsInSteps, which gives the main queue a turn between pages. Both wait for outstanding
 * pictures before the document is closed or dropped.
 */
#include "app/export/PDFCreator.h"

#include "app/export/ExportFiles.h"
#include "app/export/RotateQXLogo.h"
#include "app/foundation/AppFacts.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/LetterTables.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/MediaTrash.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/location/DaysData.h"
#include "app/shell/FileOperations.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/QXLogo.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace orv {

namespace {

// Measuring and drawing both take their attributes from here, so a box measured for a text is
// measured in the same font the text is drawn in.
gfx::TextAttributes attributes(const gfx::Font& font, const gfx::Color& color, gfx::TextAlignment alignment)
{
    gfx::TextAttributes a;
    a.font = font;
    a.foregroundColor = color;
    gfx::ParagraphStyle style;
    style.alignment = alignment;
    a.paragraphStyle = style;
    return a;
}

/// The measured size of the text wrapped at the width, no taller than the bound.
gfx::Size measure(const std::string& text, const gfx::Font& font, double width, double maxHeight)
{
    // An empty text takes no room at all; callers that add a margin, such as getRectForTextBelow,
    // still reserve that margin for it.
    if (text.empty())
        return { 0, 0 };
    gfx::AttributedString s(text, attributes(font, gfx::Color::black(), gfx::TextAlignment::natural));
    gfx::Rect box = s.boundingRect({ std::max(width, 1.0), 0 });
    // The height bound is applied after wrapping, so a text that is too long reports the bound and
    // not its true height. drawText does not clip, so such a text runs on below the box reported
    // here.
    return { std::min(box.width(), std::max(width, 1.0)), std::min(box.height(), maxHeight) };
}

}

// Walks the shots once, collecting distinct scene names in the order met and comparing each shot's
// folder by pointer with that of the first shot. Shots in scenes "Sc. 1", "Sc. 2", "Sc. 1" give
// "Sc. 1, Sc. 2".
PDFCreator::PageScenes PDFCreator::scenesOfPage(
    const std::vector<std::shared_ptr<PhotoMetadata>>& images, size_t first, size_t end)
{
    PageScenes page;
    std::vector<std::string> names;
    bool oneFolder = true;
    std::shared_ptr<SceneFolder> folder = first < images.size() && images[first] ? images[first]->folder() : nullptr;
    // The end is clamped to the list, so a caller may pass first plus the page size even for a
    // last page that is only partly filled.
    for (size_t i = first; i < std::min(end, images.size()); ++i) {
        if (!images[i])
            continue;
        oneFolder = oneFolder && images[i]->folder() == folder;
        if (auto name = images[i]->simpleSceneName();
            name && std::find(names.begin(), names.end(), *name) == names.end())
            names.push_back(*name);
    }
    if (!names.empty()) {
        std::string text = names.front();
        for (size_t k = 1; k < names.size(); ++k)
            text += ", " + names[k];
        page.names = text;
    }
    // Left null when the shots lie in different folders, so a header cannot name a folder that
    // holds only some of them.
    if (oneFolder)
        page.folder = folder;
    return page;
}

gfx::Font PDFCreator::font(const shell::TextFace& face)
{
    return uiFont(face);
}

double PDFCreator::aspect(const gfx::Image& image)
{
    auto size = image.size();
    return size.height > 0 && size.width > 0 ? size.width / size.height : 1;
}

void PDFCreator::strokeRect(const gfx::Rect& rect, const gfx::Color& color, double lineWidth)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    // Colour and other drawing state are saved and restored around the stroke, so an outline does
    // not change how later operations on the page draw.
    context->saveState();
    context->setStrokeColor(color);
    auto path = gfx::BezierPath::rect(rect);
    path.setLineWidth(lineWidth);
    context->strokePath(path);
    context->restoreState();
}

PDFCreator::~PDFCreator() = default;

std::optional<std::string> PDFCreator::cameraLetter(const std::string& cameraTitle) const
{
    auto found = std::find(m_cameraTitles.begin(), m_cameraTitles.end(), cameraTitle);
    if (found == m_cameraTitles.end())
        return std::nullopt;
    auto index = static_cast<size_t>(found - m_cameraTitles.begin());
    // Titles past the sixth get no letter, even though they stay listed in m_cameraTitles. The
    // letter follows from the position in that list, so reordering or removing titles while a page
    // is drawn would change letters already printed.
    if (index >= 6)
        return std::nullopt;
    std::string letter = characters()[index];
    std::transform(letter.begin(), letter.end(), letter.begin(), [](unsigned char c) { return std::toupper(c); });
    return letter;
}

gfx::Rect PDFCreator::getImageRectForImage(const gfx::Image& image, int index) const
{
    gfx::Size size = image.size();
    // An image without a size would divide by zero below; it gets an empty rectangle at the slot's
    // top-left corner instead.
    if (size.width <= 0 || size.height <= 0)
        return { leftMargin(), index * kImageHeight() + leftMargin(), 0, 0 };
    double scale = std::clamp(std::min(kImageWidth() / size.width, kImageHeight() / size.height), 0.0, 1.0);
    double w = std::floor(size.width * scale);
    double h = std::floor(size.height * scale);
    double x = std::floor((kImageWidth() - w) / 2) + leftMargin();
    double y = index * kImageHeight() + leftMargin();
    return { x, y, w, h };
}

// Only the left edge and the bottom of the previous rectangle matter. The width is recomputed from
// the page, 289.75 - 22 = 267.75 points in the base geometry, so a column keeps its width however
// narrow the line before was.
gfx::Rect PDFCreator::getRectForTextBelow(const std::string& text, const gfx::Rect& below, const gfx::Font& font) const
{
    double width = (pageSize().width - 2 * leftMargin()) / 2 - 4 * kMarginInset;
    gfx::Size measured = measure(text, font, width, kImageHeight());
    return { below.minX(), below.maxY(), width, measured.height + kMarginInset };
}

gfx::Rect PDFCreator::getRectForText(
    const std::string& text, const gfx::Rect& renderingRect, const gfx::Font& font, bool fullWidth) const
{
    gfx::Size measured = measure(text, font, renderingRect.width(), kImageHeight());
    return { renderingRect.minX(), renderingRect.minY(), fullWidth ? renderingRect.width() : measured.width,
        measured.height };
}

// Tries the full frame width first and falls back to the full height when that is too tall. A 400
// by 300 image in a 200 by 100 frame would need a height of 150, so it becomes 133.3 by 100,
// centred.
gfx::Rect PDFCreator::fitImageInRect(const gfx::Image& image, const gfx::Rect& frame, bool fill)
{
    gfx::Size size = image.size();
    double ratio = size.width > 0 ? size.height / size.width : 1;
    double height = frame.width() * ratio;
    double width = frame.width();
    if (frame.height() < height) {
        height = frame.height();
        width = ratio > 0 ? frame.height() / ratio : frame.width();
    }
    gfx::Rect fitted { frame.midX() - width / 2, frame.midY() - height / 2, width, height };
    // The band is painted now, before the caller has the rectangle to draw the picture into, so
    // the picture lands on top of it.
    if (fill)
        fillThisRect({ frame.minX(), fitted.minY(), frame.width(), fitted.height() },
            colorByChangingAlphaTo(gfx::Color::lightGray(), 0.2));
    return fitted;
}

double PDFCreator::fontSizeToFit(const std::string& text, const gfx::Font& font, const gfx::Rect& rect) const
{
    gfx::Font again = font.withSize(font.pointSize());
    gfx::AttributedString s(text, attributes(again, gfx::Color::black(), gfx::TextAlignment::natural));
    // The very large bound keeps lines from wrapping, so only line breaks within the text add
    // height.
    gfx::Rect measured = s.boundingRect({ 10000, 10000 });
    double scale = 1;
    if (measured.width() > 0)
        scale = std::min(scale, rect.width() / measured.width());
    if (measured.height() > 0)
        scale = std::min(scale, rect.height() / measured.height());
    // The tighter direction decides. A 12-point text measuring 300 by 15 in a box of 150 by 30 has
    // ratios 0.5 and 2, which gives 6 points; a text that already fits keeps scale 1.
    return font.pointSize() * std::max(scale, 0.0);
}

void PDFCreator::fullBackGround()
{
    fillThisRect({ 0, 0, pageSize().width, pageSize().height }, gfx::Color::white());
}

gfx::Rect PDFCreator::calculateAndDraw(const std::string& text, const gfx::Rect& rect, const gfx::Font& font,
    const gfx::Color& color, gfx::TextAlignment alignment)
{
    // The measured width is needed here, not the box's, because the switch below places the text's
    // own box. Text 50 wide, right-aligned in a box from x 100 to 300, starts at 250; an alignment
    // without a case stays at the box's left edge.
    gfx::Rect r = getRectForText(text, rect, font, false);
    switch (alignment) {
    case gfx::TextAlignment::right:
        r.origin.x = rect.maxX() - r.width();
        break;
    case gfx::TextAlignment::center:
        r.origin.x = rect.midX() - r.width() / 2;
        break;
    case gfx::TextAlignment::left:
        r.origin.x = rect.minX();
        break;
    default:
        break;
    }
    drawText(text, r, color, font, alignment);
    return r;
}

gfx::Rect PDFCreator::drawTextToFit(const std::string& text, const gfx::Font& font, const gfx::Rect& rect,
    gfx::TextAlignment alignment, std::optional<gfx::Color> color)
{
    // The size is rounded down because rounding up could overflow the box. A box too small for
    // even one point gets size 1, and the text may then run past it.
    double size = std::floor(fontSizeToFit(text, font, rect));
    gfx::Font fitted = font.withSize(std::max(size, 1.0));
    // Measured again at the final size, so the returned rectangle tells callers where the text
    // really ends and not where the box does.
    double h = getRectForText(text, rect, fitted).height();
    gfx::Rect drawn { rect.minX(), rect.minY(), rect.width(), h };
    drawText(text, drawn, color.value_or(darkGrey()), fitted, alignment);
    return drawn;
}

void PDFCreator::drawText(const std::string& text, const gfx::Rect& rect, const gfx::Color& color,
    const gfx::Font& font, gfx::TextAlignment alignment, bool showBAck)
{
    auto* context = gfx::GraphicsContext::current();
    if (!context)
        return;
    if (!text.empty()) {
        gfx::AttributedString s(text, attributes(font, color, alignment));
        // Lines past the rectangle's bottom are drawn as well.
        s.draw(*context, gfx::Rect { rect.minX(), rect.minY(), std::max(rect.width(), 1.0), 100000 });
    }
    if (showBAck)
        fillThisRect(rect, gfx::Color::pureRed());
}

void PDFCreator::drawAttributedText(const gfx::AttributedString& text, const gfx::Rect& rect)
{
    if (auto* context = gfx::GraphicsContext::current())
        text.draw(*context, gfx::Rect { rect.minX(), rect.minY(), std::max(rect.width(), 1.0), 100000 });
}

void PDFCreator::drawImage(const gfx::Image& image, const gfx::Rect& rect)
{
    // The page keeps the picture at print resolution, as JPEG where it is opaque.
    if (auto* context = gfx::GraphicsContext::current(); context && !image.isNull())
        context->drawImage(image, rect);
}

void PDFCreator::fillThisRect(const gfx::Rect& rect, const gfx::Color& color)
{
    if (auto* context = gfx::GraphicsContext::current()) {
        context->saveState();
        context->setFillColor(color);
        context->fillRect(rect);
        context->restoreState();
    }
}

void PDFCreator::drawLine(gfx::Point from, gfx::Point to, const gfx::Color& color)
{
    if (auto* context = gfx::GraphicsContext::current()) {
        context->saveState();
        context->setStrokeColor(color);
        gfx::BezierPath path;
        path.moveTo(from);
        path.lineTo(to);
        path.setLineWidth(0.5);
        context->strokePath(path);
        context->restoreState();
    }
}

// The search is an exact, case-sensitive byte match. The text is joined from three runs, before,
// match and after, which together give the input unchanged.
gfx::AttributedString PDFCreator::hilight(const std::string& text, const std::string& in, const gfx::Color& colour,
    const gfx::Font& font, gfx::TextAlignment alignment, const gfx::Color& defaultColor)
{
    // Searching for an empty string would succeed at position 0, so an empty word is treated as
    // not found and the text keeps one colour.
    auto found = text.empty() ? std::string::npos : in.find(text);
    if (found == std::string::npos)
        return gfx::AttributedString(in, attributes(font, defaultColor, alignment));
    gfx::AttributedString result(in.substr(0, found), attributes(font, defaultColor, alignment));
    result.append(in.substr(found, text.size()), attributes(font, colour, alignment));
    result.append(in.substr(found + text.size()), attributes(font, defaultColor, alignment));
    return result;
}

// Logo and credit are centred as a pair: on a page 612 wide the logo spans x 231 to 281 and the
// text 281 to 381, so the block of 150 points is centred on 306. Both follow pageSize().
void PDFCreator::addFooter()
{
    auto logo = QXLogo::create({ 0, 0, 100, 100 });
    gfx::Rect logoRect { std::floor(pageSize().width / 2) - 75, pageSize().height - 50 - 10, 50, 50 };
    drawImage(imageFromRetinaView(*logo), logoRect);
    std::string credit = std::string(creditTitle) + "\n" + makerWebAddress + "\n#Marrowind";
    drawTextToFit(credit, font(shell::defaultFont(8)),
        { logoRect.maxX(), logoRect.minY() + 5, 100, logoRect.height() * 0.8 }, gfx::TextAlignment::center, darkGrey());
}

void PDFCreator::addTitlePage(const std::string& title)
{
    double w = (pageSize().width - 2 * leftMargin()) / 2 - 4 * kMarginInset;
    double cx = std::floor(pageSizeWidth / 2);
    gfx::Font titleFont = font(shell::defaultFont(15));
    // Only this rectangle's left edge and bottom reach getRectForTextBelow. The results are used
    // for their x, width and height, while the vertical positions are set separately below.
    gfx::Rect start { cx - w / 2, pageSizeHeight / 2, w, 350 };
    gfx::Rect r = getRectForTextBelow(title, start, titleFont);
    drawText(title, { r.minX(), pageSizeHeight / 2 - r.height() / 2, r.width(), r.height() }, gfx::Color::black(),
        titleFont, gfx::TextAlignment::center);

    std::string credit = std::string("Created with Orvane Tessel\n") + makerWebAddress;
    gfx::Rect r2 = getRectForTextBelow(credit, start, titleFont);
    // The foot of the page is built upwards: the credit's measured height fixes its top 10 points
    // above the page edge, and the logo then sits 20 points above the credit. A longer credit
    // pushes the logo up.
    gfx::Rect creditRect { r2.minX(), pageSizeHeight - r2.height() - 10, r2.width(), r2.height() };
    drawText(credit, creditRect, gfx::Color::gray(), titleFont, gfx::TextAlignment::center);

    auto logo = QXLogo::create({ 0, 0, 100, 100 });
    double side = logo->frame().width();
    drawImage(imageFromRetinaView(*logo), { cx - 50, creditRect.minY() - side - 20, side, side });
}

void PDFCreator::drawImageAndDetailsAt(PhotoMetadata& meta, int position)
{
    auto image = pictureOf(meta);
    // A shot whose picture cannot be had prints no details either. Its slot stays blank, and the
    // shots after it keep their places because the slot comes from the position alone.
    if (!image)
        return;
    int slot = position % std::max(kNumberOfImagesPerPage(), 1);
    gfx::Rect imageRect = getImageRectForImage(*image, slot);
    drawImage(*image, imageRect);

    double x = imageRect.minX() + kImageWidth() + 3 * kMarginInset;
    // In the base geometry these insets add up to the 16.25 of leftMargin(), so the first line's
    // box starts level with the top of the picture.
    double y = slot * kImageHeight() + kMarginInset + kBorderInset + kBorderWidth;
    gfx::Rect last { x, y, 0, 0 };
    // Each call places its text under the previous one by updating last, so the order of the calls
    // is the order on the page. An empty text, such as missing notes, still moves the next line
    // down by kMarginInset.
    auto line = [&](const std::string& text, const gfx::Font& f, const gfx::Color& color) {
        last = getRectForTextBelow(text, last, f);
        drawText(text, last, color, f, gfx::TextAlignment::left);
    };
    gfx::Font small = font(shell::defaultFont(10));
    line(meta.savedImageTitle(), font(shell::defaultFont(14)), gfx::Color::black());
    line(meta.fullLensDescription(), small, darkGrey());
    line(meta.cameraTitle(), small, darkGrey());
    line(meta.tiltAndBearing(), small, darkGrey());
    line(meta.locationString(), small, darkGrey());
    auto day = meta.sunData();
    line("Sunrise: " + day.prettySunrise() + ", Sunset: " + day.prettySunset(), small, appColor());
    line("Taken: " + meta.dateTakenString(), small, darkGrey());
    line(meta.notes(), small, darkGrey());
}

// The target is remembered here and used only when the document closes. On failure m_document
// stays unset, so beginPage does nothing and closeDocument reports an error.
pf::Result<void> PDFCreator::openDocument(const std::filesystem::path& file, const gfx::PdfDocumentInfo& info)
{
    m_target = file;
    m_partial = partialFileFor(file);
    auto document = gfx::PdfContext::create(m_partial, pageSize(), info);
    if (document.isError())
        return document.error();
    m_document = std::move(document.value());
    return {};
}

void PDFCreator::beginPage()
{
    if (m_document)
        m_document->beginPage(pageSize());
}

pf::Result<std::filesystem::path> PDFCreator::closeDocument()
{
    if (!m_document)
        return pf::Error { pf::ErrorCode::unknown, "no document is open" };
    auto closed = m_document->close();
    // The document object is let go before the file is removed or moved, whether closing worked or
    // not, so a second call reports that no document is open.
    m_document.reset();
    if (closed.isError()) {
        // discard: a partial file left is a hidden temporary, removed with the interrupted exports
        (void)pf::removeItem(m_partial);
        return closed.error();
    }
    auto moved = replaceFile(m_partial, m_target);
    if (moved.isError()) {
        // discard: a partial file left is a hidden temporary, removed with the interrupted exports
        (void)pf::removeItem(m_partial);
        return moved.error();
    }
    return m_target;
}

// The handler runs after the move into place, so the path it gets is the final one. It is skipped
// on failure, and the caller learns of that from the result.
pf::Result<std::filesystem::path> PDFCreator::finish(const PdfClosingHandler& closingHandler)
{
    auto written = closeDocument();
    if (written.isError()) {
        pf::console("Unable to write PDF " + m_target.filename().string() + ": " + written.error().message);
        return written;
    }
    if (closingHandler)
        closingHandler(written.value());
    return written;
}

namespace {

/// A shot's picture for a page whose slot is `slot`: a still's print copy, or its thumbnail when that holds as many
/// pixels as the page prints of it; a movie's thumbnail. Reading and shrinking pictures, so off the main thread
/// where it can be.
std::optional<gfx::Image> pictureForSlot(
    const std::filesystem::path& thumb, const std::filesystem::path& full, gfx::Size slot)
{
    // Decodes a file and shrinks it to the pixels the slot prints; none when the file cannot be
    // read.
    auto printedFrom = [&](const std::filesystem::path& path) -> std::optional<gfx::Image> {
        auto image = readForPrint(path);
        return image ? std::optional(image->forPrint(printedSize(*image, slot))) : std::nullopt;
    };
    // Equal paths are how callers mark a movie: there is no still to fall back on, so the
    // thumbnail is used whatever its resolution.
    if (full == thumb)
        return printedFrom(thumb);
    // The sources are tried from cheapest to dearest: an existing print copy, then the thumbnail,
    // then the still itself. An unreadable or too small thumbnail is no error and simply leads on
    // to the still.
    auto size = printCopySizeFor(slot);
    auto copy = size ? printCopyOf(full, *size) : std::nullopt;
    if (copy && holdsPrintResolution(*copy, slot))
        return copy;
    // A copy too small for the page is larger than the thumbnail, so the page prints the still.
    if (copy)
        return printedFrom(full);
    if (auto bytes = pf::readPlainFile(thumb, mediaFileRules); !bytes.isError()) {
        // The thumbnail does when it holds as many pixels as the page prints of it.
        if (auto image = gfx::Image::decode(bytes.value(), 1, gfx::ImageLimits::thumbnail());
            !image.isError() && holdsPrintResolution(image.value(), slot))
            return image.value().forPrint(printedSize(image.value(), slot));
    }
    // A still without a copy gets one now, for this export and the next.
    auto picture = printPictureOf(full, slot);
    // Preparing the print form here keeps that work on the worker thread instead of leaving it to
    // the thread that draws the page.
    if (picture && !picture->hasPrintEncoding())
        return picture->forPrint(printedSize(*picture, slot));
    return picture;
}

}

// Starts making one picture and stores its future under the shot's address. The shots must
// therefore outlive their entries, which the caller's list ensures while it is being drawn.
void PDFCreator::preparePicture(PhotoMetadata& meta)
{
    // A shot listed twice shares one entry. When both places fall within the read-ahead, the first
    // drawing takes the picture out and the second makes pictureOf read it again on the spot.
    if (m_pictures.contains(&meta))
        return;
    // The paths are the store's business and read here; reading and shrinking the pictures is not.
    std::filesystem::path thumb = shell::fullPathForItem(meta.thumbName());
    std::filesystem::path full = meta.recordMovies() ? thumb : shell::fullPathForItem(meta.imageName());
    // pictureSlot() is virtual, so it is asked here on the writer's thread and handed on as a
    // value. The worker captures no pointer to the writer.
    gfx::Size slot = pictureSlot();
    auto promise = std::make_shared<std::promise<std::optional<gfx::Image>>>();
    // The future is stored before the work is queued, so pictureOf finds the entry even when the
    // worker has not started. The promise is shared because it cannot be copied into the task.
    m_pictures.emplace(&meta, promise->get_future().share());
    pf::DispatchQueue::global().async(
        [promise, thumb, full, slot] { promise->set_value(pictureForSlot(thumb, full, slot)); });
}

std::optional<gfx::Image> PDFCreator::pictureOf(PhotoMetadata& meta)
{
    auto found = m_pictures.find(&meta);
    if (found == m_pictures.end()) {
        auto thumb = shell::fullPathForItem(meta.thumbName());
        return pictureForSlot(
            thumb, meta.recordMovies() ? thumb : shell::fullPathForItem(meta.imageName()), pictureSlot());
    }
    // Blocks until the worker has delivered. Erasing the entry then drops the map's hold on the
    // picture, which keeps memory bounded in a long export.
    auto picture = found->second.get();
    m_pictures.erase(found);
    return picture;
}

// Expects ascending indices from 0 over the same list, since m_scheduled carries on from call to
// call as the mark up to which pictures have been started.
void PDFCreator::drawShot(
    const std::vector<std::shared_ptr<PhotoMetadata>>& images, size_t i, const std::function<void(size_t)>& startPage)
{
    // A few pictures per core are read ahead, so the pages are written while the next pictures are being made and
    // no more than those are held at once.
    size_t ahead = 3 * std::max(1u, std::thread::hardware_concurrency());
    // With 8 cores ahead is 24, so shot 0 starts pictures 0 to 24 and each later shot starts one
    // more until the list ends.
    for (; m_scheduled < images.size() && m_scheduled <= i + ahead; ++m_scheduled)
        if (images[m_scheduled])
            preparePicture(*images[m_scheduled]);
    // The page must be open before the shot is drawn, as drawing goes to the current page. A null
    // shot at this index still starts its page, so the shots after it have somewhere to go.
    if (i % static_cast<size_t>(std::max(kNumberOfImagesPerPage(), 1)) == 0)
        startPage(i);
    if (images[i])
        drawImageAndDetailsAt(*images[i], static_cast<int>(i));
}

void PDFCreator::waitForPictures()
{
    // Pictures of shots a writer chose not to draw are still waited for, so none outlives the writer.
    for (auto& [meta, picture] : m_pictures)
        picture.wait();
    m_pictures.clear();
    // Resetting the mark lets the same writer draw another list from its beginning.
    m_scheduled = 0;
}

void PDFCreator::drawShots(
    const std::vector<std::shared_ptr<PhotoMetadata>>& images, const std::function<void(size_t first)>& startPage)
{
    for (size_t i = 0; i < images.size(); ++i)
        drawShot(images, i, startPage);
    waitForPictures();
}

// Keeps everything the export needs in one shared job and draws a page per turn. Seven shots at
// three a page take three turns and report 3/7, 6/7 and 1; an empty list goes straight to
// finishing with progress 1.
void PDFCreator::drawShotsInSteps(std::shared_ptr<PDFCreator> writer,
    std::vector<std::shared_ptr<PhotoMetadata>> images, std::function<void(size_t first)> startPage,
    PdfClosingHandler closingHandler, PdfProgress progress, PdfFinished finished)
{
    struct Job {
        std::shared_ptr<PDFCreator> writer;
        std::vector<std::shared_ptr<PhotoMetadata>> images;
        std::function<void(size_t)> startPage;
        PdfClosingHandler closingHandler;
        PdfProgress progress;
        PdfFinished finished;
        size_t next { 0 };
    };
    auto job = std::make_shared<Job>(Job { std::move(writer), std::move(images), std::move(startPage),
        std::move(closingHandler), std::move(progress), std::move(finished) });
    auto step = std::make_shared<std::function<void()>>();
    *step = [job, weakStep = std::weak_ptr(step)] {
        auto& w = *job->writer;
        size_t perPage = static_cast<size_t>(std::max(w.kNumberOfImagesPerPage(), 1));
        size_t end = std::min(job->images.size(), job->next + perPage);
        for (; job->next < end; ++job->next)
            w.drawShot(job->images, job->next, job->startPage);
        double done = job->images.empty() ? 1 : double(job->next) / double(job->images.size());
        // Asked after the last page too, so answering false at 1 still drops the document. Without
        // a progress handler the export runs to its end.
        bool goOn = !job->progress || job->progress(done);
        if (!goOn || job->next >= job->images.size()) {
            // Must come before finishing or discarding: after a stop, pictures read ahead for
            // pages that will not be drawn may still be in the making.
            w.waitForPictures();
            pf::Result<std::filesystem::path> result = pf::Error { pf::ErrorCode::cancelled, "The export was stopped" };
            if (goOn) {
                result = w.finish(job->closingHandler);
            } else if (w.m_document) {
                w.m_document->discard();
                w.m_document.reset();
            }
            if (job->finished)
                job->finished(std::move(result));
            return;
        }
        // The step holds itself only weakly, because a strong reference would be a cycle that
        // keeps the job and writer alive for good. The queued task holds the strong one, so when
        // no further turn is queued everything is released.
        if (auto again = weakStep.lock())
            pf::DispatchQueue::main().async([again] { (*again)(); });
    };
    // The chain keeps itself: each turn holds the step it runs.
    whenPicturesWritten(job->images, [step] { (*step)(); });
}

// Counts the shots down and runs then at zero. The count is a plain number, so the reports have to
// arrive one after another and not on several threads at once.
void PDFCreator::whenPicturesWritten(
    const std::vector<std::shared_ptr<PhotoMetadata>>& images, std::function<void()> then)
{
    auto gallery = GalleryHandler::fromModel();
    // With no shots nothing would ever count down, so then is queued directly. It goes through the
    // main queue here as well, so it does not run inside this call.
    if (!gallery || images.empty()) {
        pf::DispatchQueue::main().async(std::move(then));
        return;
    }
    // Set to the full number before the first request, so a report that comes back early cannot
    // reach zero while other shots are still to be asked about.
    auto waiting = std::make_shared<size_t>(images.size());
    auto shared = std::make_shared<std::function<void()>>(std::move(then));
    for (const auto& shot : images) {
        auto start = [shared, waiting] {
            if (--*waiting == 0)
                (*shared)();
        };
        // A null entry has no pictures to wait for but was counted, so it must report as well or
        // the export would not start.
        if (shot)
            gallery->whenPicturesWritten(*shot, std::move(start));
        else
            pf::DispatchQueue::main().async(std::move(start));
    }
}

std::filesystem::path PDFCreator::temporaryFile(const std::string& name)
{
    return pf::temporaryFolder() / safeFileName(name);
}

std::filesystem::path PDFCreator::timeStampedFile()
{
    return temporaryFile(timeStampString() + ".pdf");
}

// Runs from opening to finishing on the calling thread. Seven shots give four pages: the title
// page, then pages starting at shots 0, 3 and 6.
pf::Result<std::filesystem::path> PDFCreator::create(const std::string& title,
    const std::vector<std::shared_ptr<PhotoMetadata>>& images, const PdfClosingHandler& closingHandler)
{
    PDFCreator writer;
    auto opened = writer.openDocument(timeStampedFile());
    if (opened.isError())
        return opened.error();
    // The page has to be open first, since painting the background or the title without a current
    // context would do nothing. The background goes before the title, which it would otherwise
    // cover.
    writer.beginPage();
    writer.fullBackGround();
    writer.addTitlePage(title);
    writer.drawShots(images, [&](size_t) {
        writer.beginPage();
        writer.addFooter();
    });
    return writer.finish(closingHandler);
}

}
