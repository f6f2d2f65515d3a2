#pragma once
// Canvas: the storyboard's touch drawing surface over a picture, with pens, shapes, an eraser and undo.

#include "app/storyboard/Brush.h"
#include "app/storyboard/CanvasDelegate.h"
#include "app/storyboard/Drawing.h"
#include "app/storyboard/Session.h"

#include "platform/graphics/BezierPath.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <optional>

namespace orv {

/// Three stacked image layers over the bounds: the background picture (aspect fit), the committed strokes
/// (`mainImageView`) and a preview of the stroke or shape under the finger. Freehand strokes are smoothed into cubic
/// segments; every finished gesture is merged into the stroke layer and recorded as one state of the history.
/// Main thread only.
class Canvas : public ui::View {
public:
    enum class DrawingStyle { pencil, filledCircle, filledRectangle, outlineRectangle, outlineCircle, eraser };
    static bool isRectangle(DrawingStyle);
    static bool isCircle(DrawingStyle);
    static bool filled(DrawingStyle);
    static bool outlined(DrawingStyle);
    /// The freehand tools, which the tool bar shows with a glyph.
    static bool icon(DrawingStyle);

    static std::shared_ptr<Canvas> create(gfx::Rect frame, std::optional<gfx::Image> backgroundImage);

    std::shared_ptr<CanvasDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CanvasDelegate> delegate) { m_delegate = std::move(delegate); }
    DrawingStyle drawingStyle() const { return m_drawingStyle; }
    /// Also makes the brush an eraser for `eraser` and a pen for every other style.
    void setDrawingStyle(DrawingStyle);
    const std::shared_ptr<ui::ImageView>& mainImageView() const { return m_mainImageView; }
    const std::shared_ptr<ui::ImageView>& tempImageView() const { return m_tempImageView; }
    const std::shared_ptr<ui::ImageView>& backgroundImageView() const { return m_backgroundImageView; }
    const std::shared_ptr<Brush>& brush() const { return m_brush; }
    void setBrush(std::shared_ptr<Brush> brush) { m_brush = std::move(brush); }
    const std::shared_ptr<Drawing>& drawing() const { return m_drawing; }

    /// The brush width over the screen scale recorded at creation.
    double lineWidth() const;
    bool regularDrawing() const;
    bool isCircle() const { return isCircle(m_drawingStyle); }
    bool isFilled() const;

    /// Stamps an image, stretched over the bounds, into the stroke layer as one undoable step.
    void addImage(const gfx::Image&);
    /// Replaces the background picture as one undoable step.
    void update(std::optional<gfx::Image>);
    void undo();
    void redo();
    void clear();
    /// Records the current layers as the saved drawing and reports it.
    void save();
    bool canUndo() const { return m_session->canUndo(); }
    bool canRedo() const { return m_session->canRedo(); }
    bool canClear() const { return m_session->canReset(); }
    /// Whether the layers differ from the saved drawing, compared as PNG bytes.
    bool canSave() const;

    /// The background (in the rectangle the aspect-fit layer shows it in) and the strokes in one image.
    gfx::Image mergePathsAndImages() const;
    /// Where the aspect-fit background layer shows a picture of the size.
    gfx::Rect centeredBackgroundImageRect(gfx::Size imageSize) const;
    /// Two absent images are equal, one absent is not; otherwise equal when their PNG bytes are.
    static bool compare(const std::optional<gfx::Image>&, const std::optional<gfx::Image>&);

    void touchesBegan(const std::vector<ui::Touch>&) override;
    void touchesMoved(const std::vector<ui::Touch>&) override;
    void touchesEnded(const std::vector<ui::Touch>&) override;
    void touchesCancelled(const std::vector<ui::Touch>&) override;

private:
    Canvas(gfx::Rect frame, double scale);
    static std::optional<gfx::Image> imageOf(const ui::ImageView&);
    gfx::Image renderLayer(const std::function<void(gfx::GraphicsContext&)>&) const;
    void drawShape(gfx::Point to);
    void strokePath();
    void mergePaths();
    void didUpdateCanvas();
    void didSaveCanvas();
    std::shared_ptr<Drawing> currentDrawing() const;
    void updateByLastSession();
    void endGesture();

    std::weak_ptr<CanvasDelegate> m_delegate;
    DrawingStyle m_drawingStyle { DrawingStyle::pencil };
    std::shared_ptr<ui::ImageView> m_mainImageView;
    std::shared_ptr<ui::ImageView> m_tempImageView;
    std::shared_ptr<ui::ImageView> m_backgroundImageView;
    std::shared_ptr<Brush> m_brush = Brush::create();
    std::shared_ptr<Session> m_session = Session::create();
    std::shared_ptr<Drawing> m_drawing = Drawing::create(std::nullopt, std::nullopt);
    gfx::BezierPath m_path;
    double m_scale;
    bool m_pointMoved { false };
    int m_pointIndex { 0 };
    std::array<gfx::Point, 5> m_points {};
};

}
