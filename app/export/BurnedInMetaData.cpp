/*
 * Lays a photo out with its shooting data on an offscreen view and turns that view into one
 * picture. `burnedInImage` builds the view through `create`, which picks the layout, and then
 * takes the snapshot. The simple layout puts a badge over the photo; the full one adds a black
 * band above and a badge, text lines and a notes box below. Later positions are computed from the
 * frames of views already placed, and the view's height is adjusted along the way, so the order of
 * steps matters.
 */
#include "app/export/BurnedInMetaData.h"

#include "app/export/FOVExportView.h"
#include "app/export/SimpleFOVExportView.h"
#include "app/export/SimplePalette.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "app/viewkit/ViewSnapshots.h"

#include <algorithm>
#include <cctype>

namespace orv {

namespace {

// The photo is scaled to this width whatever its own size, so fixed font sizes and margins keep
// the same proportion to its width.
constexpr double viewWidth = 2000;

}

std::shared_ptr<BurnedInMetaData> BurnedInMetaData::create(
    const gfx::Image& image, const PhotoMetadata& metaData, ExportType exportType, bool photoLibrary)
{
    auto view = std::shared_ptr<BurnedInMetaData>(new BurnedInMetaData(image, metaData));
    // Every export type other than `simple` gets the full layout.
    if (exportType == ExportType::simple)
        view->setUpForSimple(metaData);
    else
        view->setUpForMetadata(metaData, image, photoLibrary);
    return view;
}

BurnedInMetaData::BurnedInMetaData(const gfx::Image& image, const PhotoMetadata&)
    : View({ 0, 0, viewWidth, 2500 })
{
    // Added before the photo, which therefore covers it where they overlap. The full layout moves
    // the photo down to 50, leaving a black band of that height for the white labels.
    auto strip = ui::View::create({ 0, 0, viewWidth, 60 });
    strip->setBackgroundColor(gfx::Color::black());
    addSubview(strip);

    m_imageView = ui::ImageView::create(image);
    addSubview(m_imageView);
    resizeForWidth(*m_imageView, viewWidth);
    m_imageView->setBackgroundColor(gfx::Color::black());
    setBackgroundColor(gfx::Color::white());
}

gfx::Image BurnedInMetaData::renderedImage()
{
    return imageFromView(*this);
}

void BurnedInMetaData::setUpForSimple(const PhotoMetadata& meta)
{
    // The height has to be set first, because the badge is then placed against the bottom edge.
    setHeight(*this, height(*m_imageView));
    auto badge = SimpleFOVExportView::create({ 0, 0, 170, 170 }, meta);
    addSubview(badge);
    flushRight(*badge, 10);
    flushBottom(*badge, 10);
}

void BurnedInMetaData::setUpForMetadata(const PhotoMetadata& meta, const gfx::Image& image, bool)
{
    setY(*m_imageView, 50);

    auto tilt = returnLeftLabel(0, meta.tiltAndBearing(), 25);
    // `returnLeftLabel` has shrunk the label to its text; the height of the band is given back
    // here, as for the two labels below.
    setHeight(*tilt, 50);
    tilt->setTextColor(gfx::Color::white());
    setCenterX(*tilt, viewWidth / 2);

    auto camera = returnLeftLabel(0, meta.cameraTitle(), 25);
    setHeight(*camera, 50);
    camera->setTextColor(gfx::Color::white());
    setX(*camera, 20);
    // Starting at 20, the label ends 5 points before the tilt text: with the tilt at 900 it is 875
    // wide and ends at 895.
    setWidth(*camera, x(*tilt) - 25);

    auto lens = returnLeftLabel(0, meta.lensTitle(), 25);
    setHeight(*lens, 50);
    lens->setTextColor(gfx::Color::white());
    lens->sizeToFit();
    // Fitting the label again has undone the band height, so it is set once more.
    setHeight(*lens, 50);
    setRightX(*lens, viewWidth - 20);
    setWidth(*lens, width(*camera));

    double b = bottomY(*m_imageView);
    double y0 = b + 10;

    auto badge = FOVExportView::create({ 0, 0, 150, 150 }, meta);
    addSubview(badge);
    horizontallyCenterInSuperView(*badge);
    setY(*badge, y0);
    setHeight(*this, bottomY(*badge) + 10);

    // Saved colours win, and the image is analysed only when there are none. A saved but empty
    // list isn't replaced and shows no palette.
    auto colors = meta.savedColors();
    if (!colors)
        colors = paletteOfImage(image);
    if (colors && !colors->empty()) {
        auto palette = SimplePalette::create({ 0, 0, 200, 30 }, *colors, 2);
        addSubview(palette);
        setBottomY(*palette, b);
        setRightX(*palette, rightX(*m_imageView));
    }

    // The right column begins 100 points past the badge. A badge 150 wide in the centre ends at
    // 1075, so the column starts at 1175 and is 815 wide.
    double r = rightX(*badge) + 100;
    double wi = (viewWidth - 10) - r;

    double running = b + 5;
    auto folder = meta.folder();
    // Places a line at `running` and moves `running` below it. A missing text returns null and
    // leaves `running` alone, so it makes no gap. With the photo ending at 1200, the first line
    // starts at 1205; if it is 34 high, the next starts at 1244.
    auto addLine = [&](const std::optional<std::string>& text, const shell::TextFace& face, double share, double gap,
                       bool bold, bool courier) -> std::shared_ptr<StandardLabel> {
        if (!text)
            return nullptr;
        auto label = returnLeftLabel(running, *text, face.pointSize, gfx::TextAlignment::left, share, bold, courier);
        running = bottomY(*label) + gap;
        return label;
    };
    addLine(meta.projectName(), shell::courierBold(30), 0.35, 5, true, true);
    // Remembered because adding the scene line moves `running` on.
    double sceneTop = running;
    auto scene = addLine(meta.simpleSceneName(), shell::courierBold(25), 0.35, 15, true, true);
    if (scene && folder) {
        if (auto description = folder->sceneDescription(); description && !description->empty()) {
            // The description stands to the right of the scene name, so the name is fitted to its
            // text first. It shares that line and doesn't advance `running`.
            scene->sizeToFit();
            auto line
                = returnLeftLabel(sceneTop, uppercased(*description), 25, gfx::TextAlignment::left, 0.35, false, true);
            setX(*line, rightX(*scene) + 10);
            setY(*line, y(*scene));
        }
    }
    addLine(meta.slug(), shell::courier(25), 0.35, 10, false, true);
    addLine(meta.meaningfulTitle(), shell::defaultFont(25), 0.35, 10, false, false);
    addLine(meta.imagePosition(), shell::defaultFontBold(25), 0.35, 5, true, false);
    addLine(meta.address(), shell::defaultFont(15), 0.3, 0, false, false);

    // The taller of the left text column and the badge decides the height.
    setHeight(*this, std::max(running, bottomY(*badge) + 10));

    std::string tagline
        = shell::orvanePro() ? "Orvane Pro Director's Viewfinder" : "Orvane Tessel Director's Viewfinder";
    // The share lets the text wrap within the right column: with the column at 1175 it is 825 /
    // 2000, about 0.41.
    auto date = returnLeftLabel(0, "Taken on: " + meta.dateTakenString() + " using " + tagline, 20,
        gfx::TextAlignment::right, (viewWidth - r) / viewWidth);
    setWidth(*date, wi);
    setBottomY(*date, bottomY(*badge));
    setRightX(*date, rightX(*m_imageView) - 20);

    // Fills the space between the photo and the date, so the date must be in place by now. With
    // the photo ending at 1200 and the date at 1336, the box starts at 1220 and is 96 high.
    auto box = ui::View::create({ r, b + 20, wi, (y(*date) - (b + 20)) - 20 });
    addSubview(box);

    auto notesTitle = returnLeftLabel(0, "Notes:", 20, gfx::TextAlignment::left, 0.3, true);
    notesTitle->sizeToFit();
    setY(*notesTitle, y(*box) + 5);
    setX(*notesTitle, x(*box) + 5);

    if (meta.thereAreNotes()) {
        // The share is the box's width less 5 points at each side, so the first fit already wraps
        // at the final width.
        auto notes = returnLeftLabel(0, meta.notes(), 20, gfx::TextAlignment::left, (width(*box) - 10) / viewWidth);
        setX(*notes, x(*notesTitle));
        setY(*notes, bottomY(*notesTitle));
        setWidth(*notes, width(*box) - 10);
        notes->sizeToFit();
        // Notes that reach past the inner margin stretch the box, then move the date, and then the
        // view's height if needed. With the box at 1220 and the notes ending at 1500, the box
        // becomes 290 high.
        if (bottomY(*notes) > bottomY(*box) - 10) {
            setHeight(*box, bottomY(*notes) + 10 - y(*box));
            setY(*date, bottomY(*box) + 20);
            setY(*date, bottomY(*date));
            // The larger value is kept, as the left column may still reach lower than the date.
            setHeight(*this, std::max(height(*this), bottomY(*date) + 10));
        }
    }
    addBorder(*box, gfx::Color::lightGray());
}

std::shared_ptr<StandardLabel> BurnedInMetaData::returnLeftLabel(double y, const std::string& text, double fontSize,
    gfx::TextAlignment alignment, double maxProp, bool bold, bool isCourier)
{
    // The width is a share of the view's: 0.35 gives 700 points in which the text may wrap.
    auto label = StandardLabel::create({ 20, y, width(*this) * maxProp, 100 }, fontSize, alignment, text);
    addSubview(label);
    label->setTextColor(gfx::Color::black());
    label->setNumberOfLines(0);
    if (bold && isCourier)
        label->setFont(uiFont(shell::courierBold(fontSize)));
    else if (bold)
        label->setFont(uiFont(shell::defaultFontBold(fontSize)));
    else if (isCourier)
        label->setFont(uiFont(shell::courier(fontSize)));
    else
        label->setFont(uiFont(shell::defaultFont(fontSize)));
    // Comes after the font and the unlimited line count, since both decide the measured size;
    // callers read the resulting frame to place what follows.
    label->sizeToFit();
    return label;
}

gfx::Image burnedInImage(
    const gfx::Image& image, const PhotoMetadata& metaData, ExportType exportType, bool photoLibrary)
{
    return BurnedInMetaData::create(image, metaData, exportType, photoLibrary)->renderedImage();
}

}
