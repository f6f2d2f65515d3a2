#pragma once
// TextField: a control that shows and edits one line of text, with a delegate that may refuse each change.

#include "platform/ui/Control.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextRange.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class Button;
class TextField;

/// Told of editing; every answer defaults to yes. Held weakly by the field.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) { }
    /// Asked before every change of the text by the user: typing, deleting, cutting, pasting and clearing.
    virtual bool textFieldShouldChange(TextField&, TextRange, const std::string&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) { }
};

enum class TextBorderStyle { none, roundedRect };
enum class KeyboardType { standard = 0, numbersAndPunctuation = 2, decimalPad = 8 };
enum class ClearButtonMode { never, whileEditing, unlessEditing, always };
/// What the return key says it does (an on-screen keyboard labels its key with it); Return works alike for all.
enum class ReturnKeyType { defaultKey, go, next, search, send, done };

/// Editing starts when the field becomes first responder (a tap on it, or a request, which waits for the window
/// when made before the field is in one) and ends when it resigns. Typed text replaces the selection at the caret.
/// While it edits, a press puts the caret there, a drag from it selects what it passes over and a double tap
/// selects a word.
/// Text set from code asks no delegate and sends no events. Main thread only.
class TextField : public Control {
public:
    static std::shared_ptr<TextField> create(gfx::Rect frame = {});

    const std::string& text() const { return m_editor.text(); }
    void setText(std::string);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string);
    const gfx::Font& font() const { return m_font; }
    void setFont(gfx::Font);
    gfx::Color textColor() const { return m_textColor; }
    void setTextColor(gfx::Color);
    gfx::TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(gfx::TextAlignment);
    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    bool autocorrection() const { return m_autocorrection; }
    void setAutocorrection(bool value) { m_autocorrection = value; }
    ClearButtonMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(ClearButtonMode);
    /// The clear button child: a template image in the tint colour.
    const std::shared_ptr<Button>& clearButton() const { return m_clearButton; }

    std::weak_ptr<TextFieldDelegate> delegate;

    bool isEditing() const { return m_editing; }
    TextRange selectedRange() const { return m_editor.selection(); }
    /// Moved to character boundaries and clamped to the text.
    void setSelectedRange(TextRange);
    void selectAll();

    // Input from the keyboard (the host forwards to the first responder).
    void insertText(const std::string&);
    void deleteBackward();
    void deleteForward();
    /// Return: asks the delegate, then sends editingDidEndOnExit; the delegate may resign the field there.
    void pressReturn();
    void moveCaret(int characters, bool extendSelection = false);
    void moveCaretToStart(bool extendSelection = false);
    void moveCaretToEnd(bool extendSelection = false);
    void copy();
    void cut();
    void paste();
    /// Handles a key by its desktop name: Left, Right, Home, End, Backspace, Delete, Return, Escape, and the
    /// shortcuts "Ctrl+A", "Ctrl+C", "Ctrl+X", "Ctrl+V". False for keys it does not use. Escape ends the editing and
    /// is still left (false) for the window's owner, which cancels the dialog the field is in.
    bool handleKey(std::string_view name);

    virtual gfx::Rect textRect(gfx::Rect bounds) const;
    virtual gfx::Rect editingRect(gfx::Rect bounds) const;
    virtual gfx::Rect clearButtonRect(gfx::Rect bounds) const;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool acceptsTextInput() const override { return m_editing; }
    bool handleTextInput(const std::string& text) override
    {
        insertText(text);
        return m_editing;
    }
    bool handleKeyInput(std::string_view name) override { return handleKey(name); }
    bool handleMarkedText(const std::string&) override;
    /// The input method's composition shown at the caret, not yet part of the text.
    const std::string& markedText() const { return m_markedText; }

protected:
    explicit TextField(gfx::Rect frame);
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void touchesBegan(const std::vector<Touch>&) override;
    void touchesMoved(const std::vector<Touch>&) override;
    void touchesEnded(const std::vector<Touch>&) override;
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    void makeClearButton();
    void textDidChange();
    gfx::AttributedString layoutText() const;
    gfx::Rect lineRect() const;
    double offsetOfByte(size_t) const;
    /// The text's offset nearest a point of the field.
    size_t offsetAt(gfx::Point) const;
    void updateClearButton();

    TextEditor m_editor;
    std::string m_markedText;
    std::string m_placeholder;
    gfx::Font m_font { gfx::Font::systemFont(17) };
    gfx::Color m_textColor { gfx::Color::black() };
    gfx::TextAlignment m_alignment { gfx::TextAlignment::left };
    TextBorderStyle m_borderStyle { TextBorderStyle::none };
    KeyboardType m_keyboardType { KeyboardType::standard };
    ReturnKeyType m_returnKeyType { ReturnKeyType::defaultKey };
    bool m_autocorrection { true };
    ClearButtonMode m_clearButtonMode { ClearButtonMode::never };
    std::shared_ptr<Button> m_clearButton;
    bool m_editing { false };
    // A press that began while the field edited: it places the caret, a drag from it selects, a second one selects
    // a word.
    bool m_pressedWhileEditing { false };
};

}
