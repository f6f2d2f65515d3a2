#pragma once
// MapPDFCreator: the one-page shot plan of a shot, with picture, palette, addresses, map, sun path and notes.

#include "app/export/PDFCreator.h"

#include <utility>

namespace orv {

/// Writes "<folder name>_S3.pdf" (the shot's shot-plan export name) in the temporary folder, replacing an earlier
/// one. A shot without a picture gives a page with the side logo only. Main thread (views are rendered).
class MapPDFCreator : public PDFCreator {
public:
    /// Printed for a shot without a position, in place of its coordinates and of the sun's times.
    static constexpr std::string_view unknownPositionText = "Position unknown";
    static constexpr std::string_view noSunDataText = "No sun data: the shot has no position";
    /// `title` is accepted and not printed.
    static pf::Result<std::filesystem::path> create(
        const std::string& title, PhotoMetadata& meta, const PdfClosingHandler& closingHandler);
    /// The same once the shot's pictures, when it is still being saved, are written: the plan of a shot taken a
    /// moment ago prints its picture. Tells `finished` on the main queue.
    static void createOnceWritten(std::shared_ptr<PhotoMetadata> meta, PdfFinished finished);

    double rightMargin() const { return kBorderInset + kBorderWidth + kMarginInset + 10; }
    double leftMargin() const override { return rightMargin() + 40; }
    double kImageWidth() const override { return pageSizeWidth - (leftMargin() + rightMargin()); }
    double kImageHeight() const override { return kImageWidth() / 2; }
    double titleSpace() const { return m_titleSpace; }
    void setTitleSpace(double value) { m_titleSpace = value; }

    /// The rotated maker logo in the left margin near the foot of the page.
    void addSideLogo();

protected:
    MapPDFCreator() = default;

private:
    void drawPage(PhotoMetadata&);
    /// The page's parts, top to bottom: the black band of the project, scene and title, with the page's white under
    /// it (returns where the white begins); the camera, lens and tilt lines and the picture under them (returns the
    /// picture's frame); the figures under the picture, the palette, date, address and position (returns the lens's
    /// figures' frame and where the figures end); the map and the sun's path and times in the right column, from
    /// `y0` (returns the path's frame); the reference image and the notes in the left column, down to `bottom`.
    double drawHeaderBand(PhotoMetadata&);
    gfx::Rect drawPictureAndItsLines(PhotoMetadata&, const gfx::Image& picture, double t);
    std::pair<gfx::Rect, double> drawFiguresUnder(PhotoMetadata&, const gfx::Rect& picture);
    gfx::Rect drawMapAndSun(PhotoMetadata&, double xRight, double y0);
    void drawReferenceAndNotes(PhotoMetadata&, double y0, double bottom);
    /// The map icon filling the box, for a shot without a map picture.
    void drawMapIcon(const gfx::Rect& box, const gfx::Color&);

    /// The side of the map icon as its view draws it, in points.
    static constexpr double mapIconSide = 100;

    double m_titleSpace { 30 };
};

}
