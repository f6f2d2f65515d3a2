#pragma once
// TextEditor: the text, caret and selection of an editable view, changed by keys and the pasteboard.

#include "platform/ui/TextRange.h"

#include <functional>
#include <string>
#include <string_view>

namespace ui {

/// A value type owned by the view that edits. Offsets are UTF-8 bytes kept on character boundaries. Every change
/// by input asks `shouldChange` first and tells `didChange` after; `setText` asks and tells nobody.
/// Main thread only.
class TextEditor {
public:
    std::function<bool(TextRange, const std::string&)> shouldChange;
    std::function<void()> didChange;
    /// Multi-line editors keep line breaks in pasted text; single-line ones turn them into spaces.
    bool multiline { false };

    const std::string& text() const { return m_text; }
    /// Replaces the text and puts the caret at its end.
    void setText(std::string);
    TextRange selection() const { return m_selection; }
    void setSelection(TextRange);
    void selectAll();
    size_t caret() const { return m_selection.location == m_anchor ? m_selection.end() : m_selection.location; }
    void placeCaret(size_t offset);

    /// True when the text changed.
    bool replace(TextRange, const std::string&);
    bool insert(const std::string&);
    bool deleteBackward();
    bool deleteForward();
    void moveCaret(int characters, bool extend);
    void moveToStart(bool extend);
    void moveToEnd(bool extend);
    void copy() const;
    bool cut();
    bool paste();
    /// The keys every editor shares: Left, Right, Home, End, Backspace, Delete and Ctrl+A/C/X/V, with Shift+ to
    /// extend the selection. True when the key was one of them.
    bool handleKey(std::string_view name);

    static size_t floorBoundary(const std::string&, size_t);
    static size_t nextBoundary(const std::string&, size_t);
    static size_t previousBoundary(const std::string&, size_t);

private:
    std::string m_text;
    TextRange m_selection;
    size_t m_anchor { 0 };
};

}
