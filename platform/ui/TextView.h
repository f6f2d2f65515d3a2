#pragma once
// TextView: a view that shows, and when editable edits, several lines of plain or attributed text.

#include "platform/ui/EditMenu.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/View.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Font.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class TextView;

/// Told of editing; every answer defaults to yes. Held weakly.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) { }
    /// Asked before every change by the user, Return's line break included.
    virtual bool textViewShouldChange(TextView&, TextRange, const std::string&) { return true; }
    virtual void textViewDidChange(TextView&) { }
    virtual void textViewDidEndEditing(TextView&) { }
};

/// Text wraps at the width less `textContainerInset`, from the top. Editable text views become first responder
/// on a tap (or on request, which waits for a window); while editing, a press puts the caret there, a drag from it
/// selects what it passes over and a double tap selects a word. Return types a line break. Attributed text shows as
/// given; typing into it continues in the view's font and colour. Text set from code asks nothing. Main thread only.
class TextView : public View, public EditMenuTarget {
public:
    static std::shared_ptr<TextView> create(gfx::Rect frame = {});

    const std::string& text() const { return m_editor.text(); }
    void setText(std::string);
    const std::optional<gfx::AttributedString>& attributedText() const { return m_attributedText; }
    void setAttributedText(std::optional<gfx::AttributedString>);
    const gfx::Font& font() const { return m_font; }
    void setFont(gfx::Font);
    gfx::Color textColor() const { return m_textColor; }
    void setTextColor(gfx::Color);
    gfx::TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(gfx::TextAlignment);
    gfx::EdgeInsets textContainerInset() const { return m_inset; }
    void setTextContainerInset(gfx::EdgeInsets);
    bool isEditable() const { return m_editable; }
    void setEditable(bool);

    std::weak_ptr<TextViewDelegate> delegate;

    bool isEditing() const { return m_editing; }
    TextRange selectedRange() const { return m_editor.selection(); }
    void setSelectedRange(TextRange);
    void insertText(const std::string&);
    void deleteBackward();
    void copy();
    void cut();
    void paste();
    void selectAll();

    /// While editing, a press held half a second or a double tap shows the edit menu for the text box.
    void showEditMenu();
    bool canPerformEditCommand(EditCommand) const override;
    void performEditCommand(EditCommand) override;

    /// The text as drawn, with the view's font, colour and alignment where runs say nothing.
    gfx::AttributedString displayedText() const;
    gfx::Size sizeThatFits(gfx::Size) const override;

    bool canBecomeFirstResponder() const override { return m_editable; }
    bool acceptsTextInput() const override { return m_editing; }
    bool handleTextInput(const std::string&) override;
    bool handleKeyInput(std::string_view) override;

protected:
    explicit TextView(gfx::Rect frame);
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void touchesBegan(const std::vector<Touch>&) override;
    void touchesMoved(const std::vector<Touch>&) override;
    void touchesEnded(const std::vector<Touch>&) override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::Rect textBox() const;
    /// The text's offset nearest a point of the view.
    size_t offsetAt(gfx::Point) const;

    TextEditor m_editor;
    std::optional<gfx::AttributedString> m_attributedText;
    gfx::Font m_font { gfx::Font::systemFont(12) };
    gfx::Color m_textColor { gfx::Color::black() };
    gfx::TextAlignment m_alignment { gfx::TextAlignment::natural };
    gfx::EdgeInsets m_inset { 8, 5, 8, 5 };
    bool m_editable { true };
    bool m_editing { false };
    double m_touchBegan { 0 };
    // A press that began while the view edited: it places the caret, a drag from it selects, a second one selects
    // a word.
    bool m_pressedWhileEditing { false };
};

}
