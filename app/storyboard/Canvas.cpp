// Canvas: touch handling, curve smoothing, shapes, merging into the stroke layer and the history replay.

#include "app/storyboard/Canvas.h"

#include "app/foundation/ColorConversions.h"

#include "platform/core/DeviceProfile.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace orv {

// Turns touches into images on three stacked layers and keeps a history of the results. A touch
// start stores the first point; moves either redraw a shape or feed the curve smoothing, which
// paints a pen stroke into the preview and an eraser stroke straight into the stroke layer. The
// end of a gesture folds the preview into the stroke layer, appends that state to the session and
// then reports a flattened picture to the delegate. Undo, redo and clear run the other way: the
// session changes first, the layers are reloaded from it, and the delegate is told last.
bool Canvas::isRectangle(DrawingStyle style)
{
    return style == DrawingStyle::filledRectangle || style == DrawingStyle::outlineRectangle;
}

bool Canvas::isCircle(DrawingStyle style)
{
    return style == DrawingStyle::filledCircle || style == DrawingStyle::outlineCircle;
}

bool Canvas::filled(DrawingStyle style)
{
    return style == DrawingStyle::filledCircle || style == DrawingStyle::filledRectangle;
}

bool Canvas::outlined(DrawingStyle style)
{
    return style == DrawingStyle::outlineRectangle || style == DrawingStyle::outlineCircle;
}

bool Canvas::icon(DrawingStyle style)
{
    return style == DrawingStyle::pencil || style == DrawingStyle::eraser;
}

// A scale of zero or less becomes 1, because `lineWidth()` divides by it.
Canvas::Canvas(gfx::Rect frame, double scale)
    : View(frame)
    , m_scale(scale > 0 ? scale : 1)
{
}

std::shared_ptr<Canvas> Canvas::create(gfx::Rect frame, std::optional<gfx::Image> backgroundImage)
{
    auto canvas = std::shared_ptr<Canvas>(new Canvas(frame, pf::currentDeviceProfile().scale));
    canvas->setBackgroundColor(gfx::Color::clear());
    auto layer = [&canvas] {
        auto view = ui::ImageView::create(canvas->bounds());
        canvas->addSubview(view);
        view->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
        return view;
    };
    // The order of these calls is the stacking order: picture at the bottom, strokes above it,
    // preview on top.
    canvas->m_backgroundImageView = layer();
    canvas->m_mainImageView = layer();
    canvas->m_tempImageView = layer();
    canvas->m_backgroundImageView->setContentMode(ui::ContentMode::scaleAspectFit);
    // The round cap lets the zero-length line of a tap show as a dot.
    canvas->m_path.setLineCap(gfx::LineCap::round);
    if (backgroundImage && !backgroundImage->isNull()) {
        canvas->m_backgroundImageView->setImage(*backgroundImage);
        // The starting picture enters the history as a state without strokes.
        canvas->m_session->appendBackground(Drawing::create(std::nullopt, *backgroundImage));
    }
    return canvas;
}

void Canvas::setDrawingStyle(DrawingStyle style)
{
    m_drawingStyle = style;
    m_brush->setIsEraser(style == DrawingStyle::eraser);
}

double Canvas::lineWidth() const
{
    return m_brush->width / m_scale;
}

bool Canvas::regularDrawing() const
{
    return m_drawingStyle == DrawingStyle::pencil || m_drawingStyle == DrawingStyle::eraser;
}

bool Canvas::isFilled() const
{
    return filled(m_drawingStyle);
}

std::optional<gfx::Image> Canvas::imageOf(const ui::ImageView& view)
{
    // A null image means an empty layer; turning it into an absent value lets drawings and
    // comparisons treat it as no picture.
    if (view.image().isNull())
        return std::nullopt;
    return view.image();
}

gfx::Image Canvas::renderLayer(const std::function<void(gfx::GraphicsContext&)>& draw) const
{
    // Transparent output is needed so that the layers underneath show through.
    gfx::ImageRenderer renderer(frame().size, m_scale, gfx::ImageOpacity::transparent);
    return renderer.image(draw);
}

// MARK: Touches

void Canvas::touchesBegan(const std::vector<ui::Touch>& touches)
{
    if (touches.empty())
        return;
    m_pointMoved = false;
    m_pointIndex = 0;
    // This point is the fixed corner of a shape and the start of a freehand curve.
    m_points[0] = touches.front().location(this);
}

void Canvas::touchesMoved(const std::vector<ui::Touch>& touches)
{
    if (touches.empty())
        return;
    gfx::Point p = touches.front().location(this);
    m_pointMoved = true;
    if (!regularDrawing()) {
        drawShape(p);
        return;
    }
    // Four moves complete the first segment. Since the index then restarts at 1, three more moves
    // complete each later one.
    m_pointIndex += 1;
    m_points[size_t(m_pointIndex)] = p;
    if (m_pointIndex == 4) {
        // The segment ends midway between the points on either side of it, so its last control
        // point, the joint and the next first control point lie on one line and the curve has no
        // corner. With points 2 and 4 at (20, 0) and (40, 20) the joint is (30, 10), and the next
        // segment starts there with (40, 20) as its first control point.
        m_points[3] = { (m_points[2].x + m_points[4].x) / 2, (m_points[2].y + m_points[4].y) / 2 };
        m_path.moveTo(m_points[0]);
        m_path.curveTo(m_points[3], m_points[1], m_points[2]);
        m_points[0] = m_points[3];
        m_points[1] = m_points[4];
        m_pointIndex = 1;
        strokePath();
    }
}

void Canvas::drawShape(gfx::Point to)
{
    gfx::Point start = m_points[0];
    // Dragging up or left gives a negative size; the path spans the same two corners.
    gfx::Rect normalised = gfx::Rect { start.x, start.y, to.x - start.x, to.y - start.y }.standardized();
    gfx::Color color = colorByChangingAlphaTo(m_brush->color, m_brush->alpha);
    bool circle = isCircle();
    bool fill = isFilled();
    double width = lineWidth();
    // The preview is rendered from blank on each move, so only the newest shape is visible and the
    // committed strokes stay untouched.
    m_tempImageView->setImage(renderLayer([&](gfx::GraphicsContext& context) {
        gfx::BezierPath shape = circle ? gfx::BezierPath::oval(normalised) : gfx::BezierPath::rect(normalised);
        if (fill) {
            context.setFillColor(color);
            shape.fill(context);
        } else {
            shape.setLineWidth(width);
            context.setStrokeColor(color);
            shape.stroke(context);
        }
    }));
}

void Canvas::strokePath()
{
    m_path.setLineWidth(lineWidth());
    gfx::Color color = m_brush->color.withAlpha(m_brush->alpha);
    bool eraser = m_brush->isEraser();
    std::optional<gfx::Image> strokes = imageOf(*m_mainImageView);
    gfx::BlendMode mode = m_brush->blendMode();
    gfx::Rect area = bounds();
    gfx::Image image = renderLayer([&](gfx::GraphicsContext& context) {
        // Clear mode removes only pixels already in this context, so the committed strokes are
        // drawn first and the path is then cut out of them.
        if (eraser && strokes)
            context.drawImage(*strokes, area);
        context.setStrokeColor(color);
        context.setBlendMode(mode);
        context.setAlpha(1);
        m_path.stroke(context);
    });
    // The erased result replaces the stroke layer at once. A pen stroke waits in the preview,
    // where the whole path is stroked afresh each time, so a translucent pen does not darken with
    // every segment.
    if (eraser)
        m_mainImageView->setImage(image);
    else
        m_tempImageView->setImage(image);
}

void Canvas::touchesEnded(const std::vector<ui::Touch>&)
{
    // A tap has no moves, so a line from the point to itself is stroked.
    if (!m_pointMoved) {
        m_path.moveTo(m_points[0]);
        m_path.lineTo(m_points[0]);
        strokePath();
    }
    endGesture();
}

// A cancelled gesture is committed like a finished one, so it also becomes a history state.
void Canvas::touchesCancelled(const std::vector<ui::Touch>& touches)
{
    touchesEnded(touches);
}

void Canvas::endGesture()
{
    // Merging comes first because the report reads the stroke layer. The path is emptied
    // afterwards, or the next gesture would stroke this one again.
    mergePaths();
    didUpdateCanvas();
    m_path.removeAllPoints();
    m_pointIndex = 0;
}

// MARK: Layers and history

void Canvas::mergePaths()
{
    std::optional<gfx::Image> strokes = imageOf(*m_mainImageView);
    std::optional<gfx::Image> preview = imageOf(*m_tempImageView);
    gfx::Rect area = bounds();
    m_mainImageView->setImage(renderLayer([&](gfx::GraphicsContext& context) {
        if (strokes)
            context.drawImage(*strokes, area);
        if (preview)
            context.drawImage(*preview, area);
    }));
    // The state is read back from the stroke layer, so it is appended only after the merged image
    // is in place. After an eraser gesture the preview is empty and the merge just redraws the
    // strokes.
    m_session->append(currentDrawing());
    m_tempImageView->setImage({});
}

void Canvas::addImage(const gfx::Image& image)
{
    m_tempImageView->setImage(image);
    endGesture();
}

std::shared_ptr<Drawing> Canvas::currentDrawing() const
{
    return Drawing::create(imageOf(*m_mainImageView), imageOf(*m_backgroundImageView));
}

void Canvas::updateByLastSession()
{
    // With no state left, both layers are emptied. Nothing is appended here, so stepping through
    // the history does not add to it.
    auto last = m_session->lastSession();
    m_mainImageView->setImage(last && last->stroke ? *last->stroke : gfx::Image());
    m_backgroundImageView->setImage(last && last->background ? *last->background : gfx::Image());
}

gfx::Rect Canvas::centeredBackgroundImageRect(gfx::Size image) const
{
    gfx::Size canvas = frame().size;
    if (image.width == canvas.width && image.height == canvas.height)
        return { 0, 0, canvas.width, canvas.height };
    if (image.width <= 0 || image.height <= 0)
        return { 0, 0, 0, 0 };
    // The smaller ratio makes the whole picture fit. A 200 by 100 picture on a 100 by 100 canvas
    // gets ratio 0.5, size 100 by 50 and origin (0, 25).
    double ratio = std::min(canvas.width / image.width, canvas.height / image.height);
    double w = ratio * image.width;
    double h = ratio * image.height;
    double x = canvas.width > w ? (canvas.width - w) / 2 : 0;
    double y = h < canvas.height ? (canvas.height - h) / 2 : 0;
    return { x, y, w, h };
}

gfx::Image Canvas::mergePathsAndImages() const
{
    std::optional<gfx::Image> background = imageOf(*m_backgroundImageView);
    std::optional<gfx::Image> strokes = imageOf(*m_mainImageView);
    gfx::Rect area = bounds();
    gfx::Rect backgroundRect = background ? centeredBackgroundImageRect(background->size()) : gfx::Rect {};
    return renderLayer([&](gfx::GraphicsContext& context) {
        if (background)
            context.drawImage(*background, backgroundRect);
        if (strokes)
            context.drawImage(*strokes, area);
    });
}

void Canvas::didUpdateCanvas()
{
    gfx::Image merged = mergePathsAndImages();
    auto state = currentDrawing();
    if (auto delegate = m_delegate.lock())
        delegate->didUpdateDrawing(*this, state, merged);
}

void Canvas::didSaveCanvas()
{
    gfx::Image merged = mergePathsAndImages();
    if (auto delegate = m_delegate.lock())
        delegate->didSaveDrawing(*this, m_drawing, merged);
}

void Canvas::update(std::optional<gfx::Image> image)
{
    // An absent image removes the background; the strokes stay and are recorded with it.
    m_backgroundImageView->setImage(image ? *image : gfx::Image());
    m_session->append(currentDrawing());
    didUpdateCanvas();
}

void Canvas::undo()
{
    m_session->undo();
    updateByLastSession();
    didUpdateCanvas();
}

void Canvas::redo()
{
    m_session->redo();
    updateByLastSession();
    didUpdateCanvas();
}

void Canvas::clear()
{
    m_session->clear();
    updateByLastSession();
    didUpdateCanvas();
}

void Canvas::save()
{
    // Images never change once made, so holding the stroke layer's image is a copy of it.
    m_drawing = Drawing::create(imageOf(*m_mainImageView), imageOf(*m_backgroundImageView));
    didSaveCanvas();
}

bool Canvas::compare(const std::optional<gfx::Image>& a, const std::optional<gfx::Image>& b)
{
    if (!a && !b)
        return true;
    if (!a || !b)
        return false;
    auto first = a->pngData();
    auto second = b->pngData();
    // A failed encoding counts as a difference, so `canSave()` then answers true.
    if (!first || !second)
        return false;
    return first.value() == second.value();
}

bool Canvas::canSave() const
{
    // Until the first save the saved drawing has neither layer, so a canvas created with a picture
    // can be saved straight away. Each call may encode up to four images.
    bool strokeEqual = compare(m_drawing->stroke, imageOf(*m_mainImageView));
    bool backgroundEqual = compare(m_drawing->background, imageOf(*m_backgroundImageView));
    return !(strokeEqual && backgroundEqual);
}

}
