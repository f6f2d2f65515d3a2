// The gallery cells' shared pieces.

#include "app/galleryviews/GalleryCellParts.h"

#include "app/viewkit/PlainIcon.h"

#include "platform/ui/ImageView.h"

namespace orv {

void fitThumbnail(ui::ImageView& thumb, const gfx::Image& image, gfx::Size cell)
{
    double w = cell.width;
    double h = cell.height;
    thumb.setImage(image);
    gfx::Size size = image.size();
    // Guards the divisions below. The picture is already set here, so the view keeps its earlier
    // bounds and centre.
    if (size.width <= 0 || size.height <= 0 || w <= 0 || h <= 0)
        return;
    double a = size.width / size.height;
    double c = w / h;
    // A 300 by 200 picture in a 100 by 100 cell has a = 1.5 and c = 1, so it becomes 98 wide and
    // about 65.3 high; turned upright, it takes the second branch and swaps those numbers.
    if (a > c)
        thumb.setBounds({ 0, 0, w - 2, (w - 2) / a });
    else
        thumb.setBounds({ 0, 0, (h - 2) * a, h - 2 });
    thumb.setCenter({ w / 2, h / 2 });
}

void showArchivedCross(PlainIcon& cross, const ui::View& cell, bool archived)
{
    cross.setHidden(!archived);
    double side = cell.bounds().height();
    cross.setFrame({ 0, 0, side, side });
    cross.setIconRect(gfx::Rect(0, 0, side, side));
    cross.setCenter(cell.bounds().center());
    cross.setNeedsDisplay();
}

}
