// DrawingToolBar: the buttons' places, their actions and the refresh from the canvas.

#include "app/storyboard/DrawingToolBar.h"

#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

// Lays out the tool buttons and ties them to the canvas and the delegate. Building runs once,
// right after construction; undo and redo call the canvas straight, while the other buttons go
// through closures that look the delegate up at touch time. State flows back from the canvas only
// when updateFromBrush is called.
std::optional<DrawingToolBar::DrawingButtonType> DrawingToolBar::drawingButtonType(int rawValue)
{
    // The bounds match the enum's first and last values, color at 0 and standin at 6, so a new
    // kind must widen them or it comes back as none.
    if (rawValue < 0 || rawValue > 6)
        return std::nullopt;
    return DrawingButtonType(rawValue);
}

DrawingToolBar::DrawingToolBar(gfx::Rect frame, std::shared_ptr<Canvas> canvas)
    : View(frame)
    , m_canvas(std::move(canvas))
{
}

std::shared_ptr<DrawingToolBar> DrawingToolBar::create(gfx::Rect frame, std::shared_ptr<Canvas> canvas)
{
    auto bar = std::shared_ptr<DrawingToolBar>(new DrawingToolBar(frame, std::move(canvas)));
    // Runs here and not in the constructor, because build calls shared_from_this, which needs a
    // shared_ptr that already owns the bar. The canvas must not be null, as build reads its brush.
    bar->build();
    return bar;
}

std::function<void()> DrawingToolBar::report(DrawingButtonType type)
{
    std::weak_ptr<DrawingToolBar> weak = std::static_pointer_cast<DrawingToolBar>(shared_from_this());
    // Captures the bar weakly: the bar owns the buttons that store this closure, so a strong
    // capture would form a cycle. Without a bar or delegate the touch does nothing.
    return [weak, type] {
        if (auto bar = weak.lock())
            if (auto delegate = bar->delegate())
                delegate->showOptions(type);
    };
}

void DrawingToolBar::build()
{
    double g = isIphone6OrSmaller() ? 10 : 20;
    double w = width(*this);
    std::weak_ptr<DrawingToolBar> weak = std::static_pointer_cast<DrawingToolBar>(shared_from_this());
    auto place = [this](const std::shared_ptr<ui::View>& view) {
        addSubview(view);
        // Centring reads the superview, so the view is added first.
        verticallyCenterInSuperView(*view);
    };

    m_redoButton = SimpleMenuButton::create(30, SimpleButtonType::resetButton, [weak] {
        if (auto bar = weak.lock())
            bar->m_canvas->redo();
    });
    place(m_redoButton);
    // The right-hand group is chained from the right edge inwards, each button placed from the one
    // before, so the order matters. With w 700, g 20 and 30-point buttons, redo spans 650 to 680,
    // undo 600 to 630 and text 550 to 580.
    setRightX(*m_redoButton, w - g);

    m_undoButton = SimpleMenuButton::create(30, SimpleButtonType::resetButton, [weak] {
        if (auto bar = weak.lock())
            bar->m_canvas->undo();
    });
    // Undo uses the same art as redo, mirrored.
    flipHorizontally(*m_undoButton);
    place(m_undoButton);
    setRightX(*m_undoButton, x(*m_redoButton) - g);

    m_colorButton = SimpleMenuButton::create(30, SimpleButtonType::colorPalette, report(DrawingButtonType::color));
    place(m_colorButton);
    // The left-hand group is chained outwards from the left edge: with g 20, colour spans 20 to 50
    // and thickness 70 to 100.
    setX(*m_colorButton, g);

    m_lineThicknessButton
        = SimpleMenuButton::create(30, SimpleButtonType::lineThickness, report(DrawingButtonType::lineThickness));
    place(m_lineThicknessButton);
    setX(*m_lineThicknessButton, rightX(*m_colorButton) + g);

    m_opacityButton = SimpleMenuButton::create(30, SimpleButtonType::opacityButton, report(DrawingButtonType::opacity));
    place(m_opacityButton);
    setX(*m_opacityButton, rightX(*m_lineThicknessButton) + g);

    m_brushButton = BrushButton::create(30, Canvas::DrawingStyle::pencil);
    m_brushButton->setDidTouchUpInside(report(DrawingButtonType::brushType));
    addSubview(m_brushButton);
    setX(*m_brushButton, rightX(*m_opacityButton) + g);
    verticallyCenterInSuperView(*m_brushButton);

    m_linePreview = LinePreview::create({ 0, 0, isIphone6OrSmaller() ? 60.0 : 80.0, 30 }, m_canvas->brush());
    addSubview(m_linePreview);
    centerInSuperView(*m_linePreview);

    m_typeButton = SimpleMenuButton::create(30, SimpleButtonType::textTool, [weak] {
        if (auto bar = weak.lock())
            if (auto delegate = bar->delegate())
                delegate->addTypeTool();
    });
    addSubview(m_typeButton);
    setRightX(*m_typeButton, x(*m_undoButton) - g);
    verticallyCenterInSuperView(*m_typeButton);

    // Borrows the text button's frame as its start, then moves left of it.
    m_arrowsButton = ArrowsButton::create(m_typeButton->frame());
    addSubview(m_arrowsButton);
    setRightX(*m_arrowsButton, x(*m_typeButton) - g);
    verticallyCenterInSuperView(*m_arrowsButton);
    m_arrowsButton->setDidTouchUpInside(report(DrawingButtonType::arrows));

    m_standinButton = SimpleMenuButton::create(30, SimpleButtonType::peopleButton, report(DrawingButtonType::standin));
    addSubview(m_standinButton);
    setRightX(*m_standinButton, x(*m_arrowsButton) - g);
    verticallyCenterInSuperView(*m_standinButton);

    // Comes last, since it dereferences the undo, redo, brush and preview views made above.
    updateFromBrush();
}

void DrawingToolBar::updateFromBrush()
{
    auto enable = [](ui::View& button, bool on) {
        button.setAlpha(on ? 1 : 0.5);
        button.setUserInteractionEnabled(on);
    };
    enable(*m_undoButton, m_canvas->canUndo());
    enable(*m_redoButton, m_canvas->canRedo());
    m_brushButton->setBrushType(m_canvas->drawingStyle());
    m_linePreview->setBrush(m_canvas->brush());
}

}
