#pragma once
// PDFCreator: the base of the PDF writers, with the US-Letter page geometry and the text and picture operations.

#include "platform/core/Result.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/PdfContext.h"
#include "platform/graphics/Rect.h"

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell {
struct TextFace;
}

namespace orv {

class PhotoMetadata;
class SceneFolder;

/// What a writer hands on once its file is complete.
using PdfClosingHandler = std::function<void(const std::filesystem::path&)>;
/// Told after each page how far an export is, 0 to 1; answering false stops it and leaves no file.
using PdfProgress = std::function<bool(double fraction)>;
/// Told once an export in steps is over: the file, or why there is none (ErrorCode::cancelled when stopped).
using PdfFinished = std::function<void(pf::Result<std::filesystem::path>)>;

/// One instance writes one document. The geometry members are virtual, so a writer that overrides one changes what
/// the operations compute; the drawing operations draw into the current graphics context (the open page). A writer
/// writes its file under a hidden name next to the target and moves it into place only when it is complete, so a
/// failure leaves no half file; the closing handler then runs once with the file, and a failure is returned
/// instead. Confined to the thread that uses it.
class PDFCreator {
public:
    PDFCreator() = default;
    virtual ~PDFCreator();
    PDFCreator(const PDFCreator&) = delete;
    PDFCreator& operator=(const PDFCreator&) = delete;

    /// The base document: a title page, then pages of three shots with their details, into the temporary folder
    /// under the time stamp and ".pdf". An empty list writes the title page alone.
    static pf::Result<std::filesystem::path> create(const std::string& title,
        const std::vector<std::shared_ptr<PhotoMetadata>>& images, const PdfClosingHandler& closingHandler);

    const double kBorderInset = 10.25;
    const double kBorderWidth = 0.5;
    const double kMarginInset = 5.5;
    const double kLineWidth = 1.0;
    const double pageSizeWidth = 612;
    const double pageSizeHeight = 792;

    virtual int kNumberOfImagesPerPage() const { return 3; }
    virtual double leftMargin() const { return kBorderInset + kBorderWidth + kMarginInset; }
    /// Also the height bound of every measured text block.
    virtual double kImageHeight() const { return (pageSizeHeight - 2 * leftMargin()) / 3; }
    virtual double kImageWidth() const { return (pageSizeWidth - 2 * leftMargin()) / 2; }
    virtual gfx::Size pageSize() const { return { pageSizeWidth, pageSizeHeight }; }

    /// The distinct camera titles of the document or page, in the order first met.
    std::vector<std::string>& cameraTitles() { return m_cameraTitles; }
    const std::vector<std::string>& cameraTitles() const { return m_cameraTitles; }
    /// "A" to "F" for the first six entries of `cameraTitles`; none for a later one or a title not listed.
    std::optional<std::string> cameraLetter(const std::string& cameraTitle) const;

    // Geometry and measuring; they draw nothing, apart from the band of `fitImageInRect` with `fill`.
    /// The slot of an image: never enlarged, sizes rounded down, centred in the left column, hung from the slot top.
    gfx::Rect getImageRectForImage(const gfx::Image&, int index) const;
    /// The text under the previous rectangle, in the page's fixed text width, as high as the text plus the margin.
    gfx::Rect getRectForTextBelow(const std::string& text, const gfx::Rect& below, const gfx::Font&) const;
    /// The text measured in the box's width (height bound `kImageHeight`), at the box's origin; the box's width
    /// with `fullWidth`, else the measured width.
    gfx::Rect getRectForText(
        const std::string& text, const gfx::Rect& renderingRect, const gfx::Font&, bool fullWidth = true) const;
    /// The largest box of the image's aspect ratio that fits the frame, centred; with `fill` a pale band is painted
    /// across the frame at the box's height. Small images are enlarged.
    gfx::Rect fitImageInRect(const gfx::Image&, const gfx::Rect& frame, bool fill = false);
    /// The point size at which the text, measured on unbroken lines, fits the box; never larger than the font's.
    double fontSizeToFit(const std::string& text, const gfx::Font&, const gfx::Rect&) const;

    // Drawing into the current page.
    void fullBackGround();
    virtual void addTitlePage(const std::string& title);
    /// The maker's logo and the three-line credit at the foot of the page.
    virtual void addFooter();
    virtual void drawImageAndDetailsAt(PhotoMetadata&, int position);
    /// Draws the text's own box aligned inside the box (the box's height is not used) and returns it.
    gfx::Rect calculateAndDraw(const std::string& text, const gfx::Rect&, const gfx::Font&, const gfx::Color&,
        gfx::TextAlignment = gfx::TextAlignment::left);
    /// Shrinks the font in proportion (rounded down to a whole point) so the text fits the box and draws it at the
    /// box's top; returns the drawn box.
    gfx::Rect drawTextToFit(const std::string& text, const gfx::Font&, const gfx::Rect&,
        gfx::TextAlignment = gfx::TextAlignment::left, std::optional<gfx::Color> color = std::nullopt);
    /// Wraps at the rectangle's width from its top-left corner; lines past its bottom are drawn too.
    void drawText(const std::string& text, const gfx::Rect&, const gfx::Color&, const gfx::Font&,
        gfx::TextAlignment = gfx::TextAlignment::left, bool showBAck = false);
    void drawAttributedText(const gfx::AttributedString&, const gfx::Rect&);
    /// The picture drawn stretched into the rectangle; the page keeps it at print resolution (JPEG when opaque).
    void drawImage(const gfx::Image&, const gfx::Rect&);
    void fillThisRect(const gfx::Rect&, const gfx::Color&);
    /// A straight line half a point wide.
    void drawLine(gfx::Point from, gfx::Point to, const gfx::Color&);
    /// The whole text in the font and the default colour, with the first occurrence of the word in `colour`.
    static gfx::AttributedString hilight(const std::string& text, const std::string& in, const gfx::Color& colour,
        const gfx::Font&, gfx::TextAlignment = gfx::TextAlignment::left,
        const gfx::Color& defaultColor = gfx::Color::black());

protected:
    /// What a page's header says of the scenes its shots, from `first` up to `end`, lie in: their names in the page's
    /// order ("Sc. 1, Sc. 2"), none without a scene; and the folder they all lie in, when there is one.
    struct PageScenes {
        std::optional<std::string> names;
        std::shared_ptr<SceneFolder> folder;
    };
    static PageScenes scenesOfPage(const std::vector<std::shared_ptr<PhotoMetadata>>&, size_t first, size_t end);
    /// The graphics font of one of the program's text faces.
    static gfx::Font font(const shell::TextFace&);
    /// Width over height of the picture in points; 1 for an empty one.
    static double aspect(const gfx::Image&);
    /// Outlines the rectangle with a line of the width.
    void strokeRect(const gfx::Rect&, const gfx::Color&, double lineWidth);
    /// Opens the document for the file: pages go to a hidden file beside it until `closeDocument()`.
    pf::Result<void> openDocument(const std::filesystem::path& file, const gfx::PdfDocumentInfo& = {});
    /// Starts a page of `pageSize()` (ending an open one); its context becomes current.
    void beginPage();
    /// Finishes the file and moves it into place; on failure the hidden file is removed.
    pf::Result<std::filesystem::path> closeDocument();
    /// Closes the document and, when that worked, runs the handler with the file.
    pf::Result<std::filesystem::path> finish(const PdfClosingHandler&);
    /// For each shot in list order: a new page (through `startPage` with the index of its first shot) whenever the
    /// index is a multiple of `kNumberOfImagesPerPage()`, then `drawImageAndDetailsAt`.
    void drawShots(
        const std::vector<std::shared_ptr<PhotoMetadata>>&, const std::function<void(size_t first)>& startPage);
    /// The same a page at a time, one page a turn of the main run loop, so the screen keeps moving; then finishes
    /// the writer's document (or drops it when `progress` says stop) and tells `finished`. The writer is kept
    /// until then.
    static void drawShotsInSteps(std::shared_ptr<PDFCreator> writer, std::vector<std::shared_ptr<PhotoMetadata>> images,
        std::function<void(size_t first)> startPage, PdfClosingHandler, PdfProgress, PdfFinished);
    /// Runs `then` on the main queue once the gallery has written the pictures of every one of the shots still
    /// being saved, so a shot taken a moment ago is read whole, not left out.
    static void whenPicturesWritten(const std::vector<std::shared_ptr<PhotoMetadata>>&, std::function<void()> then);
    /// The largest box a shot's picture takes on a page: `drawShots` makes the pictures ready for that size.
    virtual gfx::Size pictureSlot() const { return { kImageWidth(), kImageHeight() }; }
    /// The shot's picture for the page: made ready on other threads while earlier shots are drawn, or read now
    /// outside `drawShots`. A still prints from its print copy (made then when it has none; the still itself when
    /// none can be made), or from its thumbnail when that holds as many pixels as the slot prints; a movie from its
    /// thumbnail.
    std::optional<gfx::Image> pictureOf(PhotoMetadata&);
    /// `name` in the temporary folder.
    static std::filesystem::path temporaryFile(const std::string& name);
    /// "<time stamp>.pdf" in the temporary folder.
    static std::filesystem::path timeStampedFile();

private:
    void preparePicture(PhotoMetadata&);
    // Draws shot i (a new page first when it begins one), with the pictures of the shots after it being made.
    void drawShot(
        const std::vector<std::shared_ptr<PhotoMetadata>>&, size_t i, const std::function<void(size_t)>& startPage);
    void waitForPictures();

    size_t m_scheduled { 0 };

    std::map<const PhotoMetadata*, std::shared_future<std::optional<gfx::Image>>> m_pictures;
    std::vector<std::string> m_cameraTitles;
    std::unique_ptr<gfx::PdfContext> m_document;
    std::filesystem::path m_target;
    std::filesystem::path m_partial;
};

}
