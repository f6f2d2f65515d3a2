#pragma once
// TextBoxEditor: places a piece of text on a storyboard drawing: a box to move, resize, retype and colour over a
// clear working area laid on the canvas, rendered to an image by "DONE".

#include "app/storyboard/DragHandle.h"
#include "app/storyboard/MarchingAntsView.h"
#include "app/storyboard/TextBox.h"

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

class AnimatingCloseButtonFromNothing;
class StandardButton;

/// The box, its dashed border and its handle live in the working area's space. "DONE" hides the border and the
/// handle and hands the working area, drawn at the screen scale on a transparent ground, to the completion; the
/// close button adds nothing. Either way the editor fades out and removes itself. Main thread only.
class TextBoxEditor : public ui::View {
public:
    static std::shared_ptr<TextBoxEditor> create(gfx::Rect frame, const std::string& text, gfx::Rect canvasFrame,
        std::function<void(const gfx::Image&)> completion);

    const std::shared_ptr<ui::View>& canvas() const { return m_canvas; }
    const std::shared_ptr<ui::View>& toolBar() const { return m_toolBar; }
    const std::shared_ptr<TextBox>& textBox() const { return m_textBox; }
    const std::shared_ptr<DragHandle>& dragHandle() const { return m_dragHandle; }
    const std::shared_ptr<MarchingAntsView>& marchingAnts() const { return m_marchingAnts; }
    const std::shared_ptr<StandardButton>& doneButton() const { return m_doneButton; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& closeButton() const { return m_closeButton; }
    /// The alignment buttons, the three background swatches' buttons and the two text colour buttons, left to right.
    const std::vector<std::shared_ptr<ui::View>>& toolButtons() const { return m_toolButtons; }

    const std::optional<gfx::Color>& backColor() const { return m_backColor; }
    void setBackColor(std::optional<gfx::Color>);
    const std::optional<gfx::Color>& textColor() const { return m_textColor; }
    void setTextColor(std::optional<gfx::Color>);

    /// Opens the full-screen text entry with the box's text to retype it.
    void editText();
    /// The box follows the handle: its top-left corner stays, its bottom-right lies at the handle's centre.
    void resizeText();
    /// The border on the box and the handle on its bottom-right corner.
    void updatePositions();

    /// What the box's move and the handle's drag do for a translation from where the gesture began.
    void moveBox(gfx::Point start, gfx::Point translation);
    void moveHandle(gfx::Point start, gfx::Point translation);

private:
    explicit TextBoxEditor(gfx::Rect frame);
    void build(const std::string& text, gfx::Rect canvasFrame);
    void done();

    std::shared_ptr<ui::View> m_canvas;
    std::shared_ptr<ui::View> m_toolBar;
    std::shared_ptr<TextBox> m_textBox;
    std::function<void(const gfx::Image&)> m_completion;
    std::optional<gfx::Color> m_backColor;
    std::optional<gfx::Color> m_textColor;
    std::shared_ptr<DragHandle> m_dragHandle;
    std::shared_ptr<MarchingAntsView> m_marchingAnts;
    std::shared_ptr<StandardButton> m_doneButton;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_closeButton;
    std::vector<std::shared_ptr<ui::View>> m_toolButtons;
    gfx::Point m_start;
};

}
