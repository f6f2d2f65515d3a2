// ImageColorPicker: building the sampler, fitting the image, dragging, the magnifier's place and sampling.

#include "app/looks/ImageColorPicker.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberRounding.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/ui/GestureRecognizer.h"

#include <cmath>

namespace orv {

ImageColorPicker::ImageColorPicker(gfx::Rect frame)
    : View(frame)
{
}

// The object must already be owned by a shared_ptr when build() runs, because addDraggableView()
// calls shared_from_this(). That is why the building is not done in the constructor.
std::shared_ptr<ImageColorPicker> ImageColorPicker::create(gfx::Rect frame)
{
    auto picker = std::shared_ptr<ImageColorPicker>(new ImageColorPicker(frame));
    picker->build();
    return picker;
}

void ImageColorPicker::build()
{
    // The frame at build time is kept as the box that resizeToFitSize() fits every later image
    // into.
    m_originalFrame = frame();
    m_imageView = ui::ImageView::create(bounds());
    addSubview(m_imageView);
    m_imageView->setContentMode(ui::ContentMode::scaleAspectFit);
    m_imageView->setBackgroundColor(gfx::Color::pureRed());
    m_colorSwatches = ColorSwatches::create({ 0, 0, 100, 100 });
    addSubview(m_colorSwatches);
    setUserInteractionEnabled(true);
    addDraggableView();
    // This call comes before m_rgbLabel exists, which is why repositionSwatches() tests the label
    // for null.
    repositionSwatches();
    m_draggableView->setAlpha(0);
    m_colorSwatches->setAlpha(0);
    // Three lines of the 15-point face need a little more than 60 points; at 60 the blue line would be cut off.
    m_rgbLabel = StandardLabel::create({ 0, 0, 60, 66 }, 15, gfx::TextAlignment::center);
    addSubview(m_rgbLabel);
    m_rgbLabel->setBackgroundColor(gfx::Color::black().withAlpha(0.5));
    m_rgbLabel->setNumberOfLines(10);
    m_rgbLabel->setTextColor(gfx::Color::white());
    m_rgbLabel->setAlpha(0);
    roundCorner(*m_rgbLabel, 5);
    // The label's height in the view is set only here. repositionSwatches() moves it sideways
    // alone, since both of the magnifier's resting places have the same y.
    setY(*m_rgbLabel, bottomY(*m_colorSwatches) + 5);
    setCenterX(*m_rgbLabel, centerX(*m_colorSwatches));
}

void ImageColorPicker::addDraggableView()
{
    m_draggableView = ui::View::create({ 0, 0, 50, 50 });
    addSubview(m_draggableView);
    centerInSuperView(*m_draggableView);
    makeCircle(*m_draggableView);
    m_draggableView->setBorderColor(brightOrange());
    m_draggableView->setBorderWidth(2);
    addShadow(*m_draggableView, gfx::Color::black(), 3, 0.8, { 1, 1 });
    // The picker owns the dropper and the dropper its recognizer, so a strong pointer in the
    // handler would form a cycle and keep the picker alive.
    std::weak_ptr<ImageColorPicker> weak = std::static_pointer_cast<ImageColorPicker>(shared_from_this());
    m_draggableView->addGestureRecognizer(
        gestureRecognizer<ui::PanGestureRecognizer>([weak](ui::PanGestureRecognizer& pan) {
            // The location is taken in the picker's own coordinates, the same ones the image
            // view's frame uses.
            if (auto picker = weak.lock())
                picker->dragDropperTo(pan.location(picker.get()));
        }));
    auto dot = ui::View::create({ 0, 0, 2, 2 });
    dot->setBackgroundColor(gfx::Color::white());
    addShadow(*dot, gfx::Color::black(), 3, 0.8, { 1, 1 });
    dot->setUserInteractionEnabled(false);
    m_draggableView->addSubview(dot);
    centerInSuperView(*dot);
}

void ImageColorPicker::setPicking(bool picking)
{
    m_picking = picking;
    for (ui::View* view :
        { (ui::View*)m_draggableView.get(), (ui::View*)m_colorSwatches.get(), (ui::View*)m_rgbLabel.get() }) {
        if (picking)
            fadeIn(*view);
        else
            fadeOut(*view);
    }
}

void ImageColorPicker::boxTouched(const std::shared_ptr<ui::View>& box)
{
    m_currentBox = box;
    setPicking(true);
}

void ImageColorPicker::dragDropperTo(gfx::Point location)
{
    gfx::Rect image = m_imageView->frame();
    // maxMin() takes the value, then the upper and the lower bound. The dropper's centre is held
    // within the image view's frame, so half of the ring may hang over its edge.
    setCenterX(*m_draggableView, maxMin(location.x, image.maxX(), image.minX()));
    setCenterY(*m_draggableView, maxMin(location.y, image.maxY(), image.minY()));
    updateColorSwatches();
    repositionSwatches();
}

// Keeps the magnifier out from under the dropper by sending it to the top corner on the other
// side. In a view 400 wide with a magnifier 100 wide, the targets are (350, 50) and (50, 50); a
// dropper centred at x 300 is past 200, so the left one is chosen.
void ImageColorPicker::repositionSwatches()
{
    double a = width(*m_colorSwatches) / 2;
    gfx::Point target { width(*this) - a, a };
    if (centerX(*m_draggableView) > width(*this) / 2)
        target = { a, a };
    gfx::Point dropper = m_draggableView->frame().origin;
    gfx::Point magnifier = m_colorSwatches->frame().origin;
    // The distance is between the two top left corners, not the centres. With the magnifier at (0,
    // 0) and the dropper's corner at (60, 80) it is 100, below 150, so the magnifier moves.
    double d = std::hypot(dropper.x - magnifier.x, dropper.y - magnifier.y);
    if (d >= 150)
        return;
    auto swatches = m_colorSwatches;
    auto label = m_rgbLabel;
    ui::View::animate(0.8, [swatches, label, target] {
        swatches->setCenter(target);
        if (label)
            setCenterX(*label, target.x);
    });
}

void ImageColorPicker::updateForImage(const gfx::Image& image)
{
    m_imageView->setImage(image);
    // The cached bitmap belongs to the former image. It must go before updateColorSwatches()
    // below, or copyPixels() would return early and the samples would come from the old picture.
    m_pixelData.reset();
    resizeToFitSize();
    horizontallyCenterInSuperView(*m_imageView);
    updateColorSwatches();
}

void ImageColorPicker::resizeToFitSize()
{
    // Width is tried first and height only corrects it. For an original frame of 400 by 300 and an
    // image of 200 by 300, the width gives 400 by 600, which is too tall, so the height gives 200
    // by 300.
    resizeForWidth(m_originalFrame->width());
    if (m_originalFrame->height() < height(*m_imageView))
        resizeForHeight(m_originalFrame->height());
}

void ImageColorPicker::resizeForWidth(double w)
{
    const gfx::Image& image = m_imageView->image();
    // A null image, or one of no height, leaves the view's size as it was and avoids a division by
    // zero.
    if (image.isNull() || image.size().height <= 0)
        return;
    double aspect = image.size().width / image.size().height;
    setWidth(*m_imageView, w);
    setHeight(*m_imageView, w / aspect);
}

void ImageColorPicker::resizeForHeight(double h)
{
    const gfx::Image& image = m_imageView->image();
    if (image.isNull() || image.size().height <= 0)
        return;
    double aspect = image.size().width / image.size().height;
    setHeight(*m_imageView, h);
    setWidth(*m_imageView, h * aspect);
}

// The bitmap in the layout the sampler reads: straight RGBA, one pixel a point, rows of trunc(W) pixels. Images
// at another scale or orientation are drawn once upright at one pixel a point.
bool ImageColorPicker::copyPixels()
{
    if (m_pixelData)
        return true;
    const gfx::Image& image = m_imageView->image();
    if (image.isNull())
        return false;
    int w = int(std::trunc(image.size().width));
    int h = int(std::trunc(image.size().height));
    if (w <= 0 || h <= 0)
        return false;
    gfx::Image upright = image;
    // An image of 300 by 200 points at scale 2 has 600 by 400 pixels and is redrawn at 300 by 200,
    // so that a position in points is also an index into the bitmap.
    if (image.scale() != 1 || image.orientation() != gfx::ImageOrientation::up || image.pixelWidth() != w
        || image.pixelHeight() != h) {
        upright = gfx::ImageRenderer({ double(w), double(h) }, 1).image([&](gfx::GraphicsContext& context) {
            context.drawImage(image, { 0, 0, double(w), double(h) });
        });
    }
    m_pixelData = upright.rgbaBytes();
    m_pixelWidth = w;
    m_pixelHeight = h;
    return true;
}

std::optional<gfx::Color> ImageColorPicker::getPixelColor(gfx::Point pos)
{
    if (!copyPixels())
        return std::nullopt;
    // Fractions are dropped, so any x from 3 up to but not including 4 reads column 3.
    long x = long(std::trunc(pos.x));
    long y = long(std::trunc(pos.y));
    if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        return std::nullopt;
    // Four bytes a pixel, row after row: in a bitmap 100 wide, (3, 2) starts at (100 * 2 + 3) * 4
    // = 812. The casts keep the product out of int range limits.
    size_t offset = (size_t(m_pixelWidth) * size_t(y) + size_t(x)) * 4;
    const std::vector<std::uint8_t>& bytes = *m_pixelData;
    if (offset + 3 >= bytes.size())
        return std::nullopt;
    return gfx::Color::rgba(
        bytes[offset] / 255.0, bytes[offset + 1] / 255.0, bytes[offset + 2] / 255.0, bytes[offset + 3] / 255.0);
}

void ImageColorPicker::updateColorSwatches()
{
    const gfx::Image& image = m_imageView->image();
    gfx::Rect view = m_imageView->frame();
    // Without an image or a bitmap nothing changes; a view of no size gives no fractions to read.
    if (image.isNull() || view.width() <= 0 || view.height() <= 0 || !copyPixels())
        return;
    double W = image.size().width;
    double H = image.size().height;
    // The dropper's place becomes a fraction of the shown image and then a position in the image
    // itself. With the view at x 50 and 200 wide, a centre at 100 gives 0.25, which is 200 in an
    // image 800 wide.
    double fx = maxMin((centerX(*m_draggableView) - view.minX()) / view.width(), 1.0, 0.0);
    double fy = maxMin((centerY(*m_draggableView) - view.minY()) / view.height(), 1.0, 0.0);
    double gx = fx * W;
    double gy = fy * H;
    // Cells on each side of the middle one: 5 columns give 2, so the offsets run from -2 to 2.
    int d = int(m_colorSwatches->numberColumnsAndRows() / 2);
    std::vector<gfx::Color> colors;
    // The outer loop steps x, so the colours are listed column by column, top to bottom. Each cell
    // adds exactly one colour, grey where the image has none, so the list keeps its length and the
    // centre of 5 by 5 stays at index 12.
    for (int k = -d; k <= d; ++k) {
        for (int j = -d; j <= d; ++j) {
            double x = gx + k;
            double y = gy + j;
            if (x < 0 || y < 0 || x >= W || y >= H) {
                colors.push_back(gfx::Color::darkGray());
                continue;
            }
            std::optional<gfx::Color> color = getPixelColor({ x, y });
            colors.push_back(color.value_or(gfx::Color::darkGray()));
            // Only the middle cell feeds the box and the readout, and only with a colour really
            // read. Before a box has been touched, the readout still changes.
            if (k == 0 && j == 0 && color) {
                if (m_currentBox)
                    m_currentBox->setBackgroundColor(*color);
                m_rgbLabel->setText(rgbText(*color));
            }
        }
    }
    m_colorSwatches->setColors(colors);
}

}
