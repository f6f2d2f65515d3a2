#pragma once
// TextEditor: the text, caret and selection of an editable view, changed by keys and the pasteboard.

#include "platform/ui/TextRange.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    /// Moves the caret to `offset` with the selection reaching back to where it is anchored, as a drag across the
    /// text from a press does.
    void extendTo(size_t offset);
    /// Selects the word at `offset`: the letters and digits around it, or the one character there when it is none.
    void selectWord(size_t offset);
    /// A press at `offset`, of the mouse or a finger: the caret there, or the word there as the second press of a
    /// double click; a drag from it goes on with `extendTo`.
    void pressAt(size_t offset, int tapCount);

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
    /// Takes back the last change by input, or puts back the last one taken back; each asks `shouldChange` for the
    /// part that differs, and restores the selection the change had met or left. Characters typed in a row, and
    /// deletions in a row, are one change; moving the caret between them starts another. `setText` forgets them.
    /// False when there is nothing to take back or put back, or the change was refused.
    bool undo();
    bool redo();
    /// The keys every editor shares: Left, Right, Home, End, Backspace, Delete, Ctrl+A/C/X/V, Ctrl+Z to undo and
    /// Ctrl+Shift+Z or Ctrl+Y to redo, with Shift+ to extend the selection. True when the key was one of them.
    bool handleKey(std::string_view name);

    static size_t floorBoundary(const std::string&, size_t);
    static size_t nextBoundary(const std::string&, size_t);
    static size_t previousBoundary(const std::string&, size_t);

private:
    struct State {
        std::string text;
        TextRange selection;
        size_t anchor { 0 };
    };
    enum class Edit { other, typing, deleting };
    /// Changes the text to the state's, as input would, and returns the state it left; null when refused.
    std::optional<State> restore(const State&);
    /// Restores the last state of `from`, moving it over to `to` as the state it left.
    bool travel(std::vector<State>& from, std::vector<State>& to);
    /// The selection from the anchor to `at`, which is on a character boundary.
    void selectFromAnchor(size_t at);

    std::string m_text;
    TextRange m_selection;
    size_t m_anchor { 0 };
    std::vector<State> m_undo;
    std::vector<State> m_redo;
    // The last change by input and where it left the caret, which the next one continues when it goes on from there.
    Edit m_lastEdit { Edit::other };
    size_t m_lastEditEnd { 0 };
};

}
