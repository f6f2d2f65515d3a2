#pragma once
// DrawingToolBar: the storyboard's strip of tools: colour, thickness, opacity and style, the pen preview, figures,
// camera moves, text, undo and redo.

#include "app/controls/SimpleMenuButton.h"
#include "app/storyboard/ArrowsButton.h"
#include "app/storyboard/BrushButton.h"
#include "app/storyboard/Canvas.h"
#include "app/storyboard/LinePreview.h"

#include <memory>
#include <optional>

namespace orv {

class DrawingToolBar;

/// Receives the touches of the buttons that open the painting screen's own panels. Held weakly.
class DrawingToolBarDelegate {
public:
    enum class DrawingButtonType {
        color = 0,
        opacity = 1,
        lineThickness = 2,
        brushType = 3,
        arrows = 4,
        type = 5,
        standin = 6
    };
    virtual ~DrawingToolBarDelegate() = default;
    virtual void showOptions(DrawingButtonType) = 0;
    virtual void addTypeTool() = 0;
};

/// Only undo and redo act on the canvas; every other button reports to the delegate. The places are computed
/// once, from the width at construction. Main thread only.
class DrawingToolBar : public ui::View {
public:
    using DrawingButtonType = DrawingToolBarDelegate::DrawingButtonType;
    /// The button kind of a raw value, none outside 0 to 6.
    static std::optional<DrawingButtonType> drawingButtonType(int rawValue);

    static std::shared_ptr<DrawingToolBar> create(gfx::Rect frame, std::shared_ptr<Canvas>);

    std::shared_ptr<DrawingToolBarDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<DrawingToolBarDelegate> delegate) { m_delegate = std::move(delegate); }

    /// Brings undo and redo, the style button and the pen preview in line with the canvas.
    void updateFromBrush();

    const std::shared_ptr<SimpleMenuButton>& colorButton() const { return m_colorButton; }
    const std::shared_ptr<SimpleMenuButton>& opacityButton() const { return m_opacityButton; }
    const std::shared_ptr<SimpleMenuButton>& lineThicknessButton() const { return m_lineThicknessButton; }
    const std::shared_ptr<SimpleMenuButton>& typeButton() const { return m_typeButton; }
    const std::shared_ptr<SimpleMenuButton>& undoButton() const { return m_undoButton; }
    const std::shared_ptr<SimpleMenuButton>& redoButton() const { return m_redoButton; }
    const std::shared_ptr<SimpleMenuButton>& standinButton() const { return m_standinButton; }
    const std::shared_ptr<BrushButton>& brushButton() const { return m_brushButton; }
    const std::shared_ptr<LinePreview>& linePreview() const { return m_linePreview; }
    const std::shared_ptr<ArrowsButton>& arrowsButton() const { return m_arrowsButton; }
    const std::shared_ptr<Canvas>& canvas() const { return m_canvas; }

private:
    DrawingToolBar(gfx::Rect frame, std::shared_ptr<Canvas>);
    void build();
    std::function<void()> report(DrawingButtonType);

    std::shared_ptr<SimpleMenuButton> m_colorButton;
    std::shared_ptr<SimpleMenuButton> m_opacityButton;
    std::shared_ptr<SimpleMenuButton> m_lineThicknessButton;
    std::shared_ptr<SimpleMenuButton> m_typeButton;
    std::weak_ptr<DrawingToolBarDelegate> m_delegate;
    std::shared_ptr<SimpleMenuButton> m_undoButton;
    std::shared_ptr<SimpleMenuButton> m_redoButton;
    std::shared_ptr<SimpleMenuButton> m_standinButton;
    std::shared_ptr<BrushButton> m_brushButton;
    std::shared_ptr<LinePreview> m_linePreview;
    std::shared_ptr<ArrowsButton> m_arrowsButton;
    std::shared_ptr<Canvas> m_canvas;
};

}
