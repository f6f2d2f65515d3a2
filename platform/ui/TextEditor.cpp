/*
 * Edits a UTF-8 string kept together with a selection and an anchor, the end that stays put while
 * the other moves. Typing, deleting, cutting and pasting go through `replace`, which clamps the
 * range, asks for consent, files the old state for undo and tells the owner last. Undo and redo
 * pass whole states between two stacks through `restore`, which asks the same question about the
 * part that differs. Moving the caret or the selection resets `m_lastEdit`, so the next edit
 * begins an undo step of its own.
 */
#include "platform/ui/TextEditor.h"

#include "platform/ui/Pasteboard.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ui {

size_t TextEditor::floorBoundary(const std::string& text, size_t at)
{
    return pf::utf8CharacterStart(text, at);
}

size_t TextEditor::nextBoundary(const std::string& text, size_t at)
{
    return pf::utf8NextCharacter(text, at);
}

size_t TextEditor::previousBoundary(const std::string& text, size_t at)
{
    return pf::utf8PreviousCharacter(text, at);
}

void TextEditor::setText(std::string text)
{
    m_undo.clear();
    m_redo.clear();
    m_lastEdit = Edit::other;
    m_text = std::move(text);
    m_selection = { m_text.size(), 0 };
    m_anchor = m_text.size();
}

// Both ends round down to a character start, so a character only partly covered at the end drops
// out: in "aé", bytes 0 to 2 select just "a". The anchor at the start makes the end the caret.
void TextEditor::setSelection(TextRange range)
{
    size_t start = floorBoundary(m_text, range.location);
    size_t end = floorBoundary(m_text, std::max(start, std::min(range.end(), m_text.size())));
    m_selection = { start, end - start };
    m_anchor = start;
    m_lastEdit = Edit::other;
}

void TextEditor::selectAll()
{
    m_selection = { 0, m_text.size() };
    m_anchor = 0;
    m_lastEdit = Edit::other;
}

void TextEditor::placeCaret(size_t offset)
{
    offset = floorBoundary(m_text, offset);
    m_selection = { offset, 0 };
    m_anchor = offset;
    m_lastEdit = Edit::other;
}

bool TextEditor::replace(TextRange range, const std::string& replacement)
{
    // The start is clamped first, so the subtraction below cannot wrap, and `shouldChange` sees
    // the range that will really go: {2, 9} in "abcd" becomes {2, 2}.
    range.location = std::min(range.location, m_text.size());
    range.length = std::min(range.length, m_text.size() - range.location);
    if (shouldChange && !shouldChange(range, replacement))
        return false;
    // New text over a selection stays `other`, so it joins no run.
    Edit edit = Edit::other;
    if (range.length == 0 && !replacement.empty())
        edit = Edit::typing;
    else if (range.length > 0 && replacement.empty())
        edit = Edit::deleting;
    // Typing goes on where the last typing ended; a deletion ends where the last one began.
    bool continues = edit != Edit::other && edit == m_lastEdit
        && (edit == Edit::typing ? range.location : range.end()) == m_lastEditEnd;
    // Backspacing "abc" from its end removes {2, 1} and leaves the caret at 2; the next range {1,
    // 1} ends at 2, so it continues and files nothing. One undo then brings back "abc".
    if (!continues) {
        // Each change keeps the whole text it met: the oldest go beyond a long session's worth.
        constexpr size_t kept = 200;
        if (m_undo.size() == kept)
            m_undo.erase(m_undo.begin());
        m_undo.push_back({ m_text, m_selection, m_anchor });
    }
    // The redo states are whole texts without this change, so putting one back would wipe it out.
    m_redo.clear();
    m_text.replace(range.location, range.length, replacement);
    // `placeCaret` resets `m_lastEdit`, so the kind of edit has to be stored after it.
    placeCaret(range.location + replacement.size());
    m_lastEdit = edit;
    m_lastEditEnd = m_selection.location;
    if (didChange)
        didChange();
    return true;
}

std::optional<TextEditor::State> TextEditor::restore(const State& state)
{
    // The part that differs: what lies between the common start and the common end.
    const std::string& now = m_text;
    // Going from "cat" to "cart" shares "ca" and "t", so the question asked is about {2, 0} and
    // "r".
    size_t start = 0;
    while (start < now.size() && start < state.text.size() && now[start] == state.text[start])
        ++start;
    // The tail stops where the common start ends, so the two never overlap: from "aa" to "aaa" the
    // start is 2 and the tail 0.
    size_t tail = 0;
    while (tail < now.size() - start && tail < state.text.size() - start
        && now[now.size() - 1 - tail] == state.text[state.text.size() - 1 - tail])
        ++tail;
    // Both ends on whole characters: a shared last byte may be the end of two different ones.
    while (tail > 0 && (static_cast<unsigned char>(now[now.size() - tail]) & 0xC0) == 0x80)
        --tail;
    // "é" and "è" share their first byte, so the start can come out inside a character. The bytes
    // before it are equal in both texts, so the boundary found in one holds for the other.
    start = floorBoundary(now, start);
    TextRange range { start, now.size() - tail - start };
    std::string replacement = state.text.substr(start, state.text.size() - tail - start);
    if (shouldChange && !shouldChange(range, replacement))
        return std::nullopt;
    State left { m_text, m_selection, m_anchor };
    m_text = state.text;
    m_selection = state.selection;
    m_anchor = state.anchor;
    // Typing after an undo must file a state of its own.
    m_lastEdit = Edit::other;
    if (didChange)
        didChange();
    return left;
}

bool TextEditor::travel(std::vector<State>& from, std::vector<State>& to)
{
    if (from.empty())
        return false;
    // The state leaves `from` only once the restore went through, so a refusal leaves both stacks
    // as they were.
    auto left = restore(from.back());
    if (!left)
        return false;
    from.pop_back();
    to.push_back(std::move(*left));
    return true;
}

bool TextEditor::undo()
{
    return travel(m_undo, m_redo);
}

bool TextEditor::redo()
{
    return travel(m_redo, m_undo);
}

bool TextEditor::insert(const std::string& text)
{
    // Empty text stops here, as `replace` would take it for a deletion of the selection.
    return !text.empty() && replace(m_selection, text);
}

bool TextEditor::deleteBackward()
{
    if (m_selection.length > 0)
        return replace(m_selection, "");
    size_t start = previousBoundary(m_text, m_selection.location);
    return start < m_selection.location && replace({ start, m_selection.location - start }, "");
}

bool TextEditor::deleteForward()
{
    if (m_selection.length > 0)
        return replace(m_selection, "");
    size_t end = nextBoundary(m_text, m_selection.location);
    return end > m_selection.location && replace({ m_selection.location, end - m_selection.location }, "");
}

void TextEditor::moveCaret(int characters, bool extend)
{
    // Steps count from the caret, the end away from the anchor. Without `extend`, a selection
    // collapses to its edge on the side of the move, whatever the count: with {2, 3}, -1 gives 2
    // and 1 gives 5.
    size_t at = caret();
    if (!extend && m_selection.length > 0)
        at = characters < 0 ? m_selection.location : m_selection.end();
    else
        for (int i = 0; i < std::abs(characters); ++i)
            at = characters < 0 ? previousBoundary(m_text, at) : nextBoundary(m_text, at);
    if (extend)
        selectFromAnchor(at);
    else
        placeCaret(at);
}

void TextEditor::selectFromAnchor(size_t at)
{
    // Anchor 3 and `at` 1 give {1, 2} with the caret at 1; `at` 5 gives {3, 2} with the caret at
    // 5. The anchor is left alone, so the selection can flip over it.
    m_selection = { std::min(m_anchor, at), std::max(m_anchor, at) - std::min(m_anchor, at) };
    m_lastEdit = Edit::other;
}

void TextEditor::extendTo(size_t offset)
{
    selectFromAnchor(floorBoundary(m_text, std::min(offset, m_text.size())));
}

void TextEditor::pressAt(size_t offset, int tapCount)
{
    if (tapCount == 2)
        selectWord(offset);
    else
        placeCaret(offset);
}

void TextEditor::selectWord(size_t offset)
{
    // Letters and digits make words; any character beyond ASCII counts as a letter.
    auto inWord = [&](size_t at) {
        // `isalnum` is undefined for negative values, so the byte is made unsigned first.
        auto byte = static_cast<unsigned char>(m_text[at]);
        return byte >= 0x80 || std::isalnum(byte);
    };
    // In "ab, c", offset 2 is the comma but follows "b", so it selects {0, 2}; offset 3, a space
    // after the comma, selects that space alone.
    size_t at = floorBoundary(m_text, std::min(offset, m_text.size()));
    // A press just past a word's end, where the caret would go, takes that word.
    if ((at == m_text.size() || !inWord(at)) && at > 0 && inWord(previousBoundary(m_text, at)))
        at = previousBoundary(m_text, at);
    // Empty text, or an end after punctuation, has no character here to select.
    if (at == m_text.size()) {
        placeCaret(at);
        return;
    }
    size_t start = at, end = nextBoundary(m_text, at);
    if (inWord(at)) {
        while (start > 0 && inWord(previousBoundary(m_text, start)))
            start = previousBoundary(m_text, start);
        while (end < m_text.size() && inWord(end))
            end = nextBoundary(m_text, end);
    }
    m_selection = { start, end - start };
    m_anchor = start;
    m_lastEdit = Edit::other;
}

void TextEditor::moveToStart(bool extend)
{
    moveCaret(-int(m_text.size()), extend);
}

void TextEditor::moveToEnd(bool extend)
{
    moveCaret(int(m_text.size()), extend);
}

void TextEditor::copy() const
{
    if (m_selection.length > 0)
        Pasteboard::general().setString(m_text.substr(m_selection.location, m_selection.length));
}

bool TextEditor::cut()
{
    if (m_selection.length == 0)
        return false;
    // The piece is taken before the replacement empties the selection, but reaches the pasteboard
    // only after consent, so a refused cut leaves the pasteboard alone.
    std::string piece = m_text.substr(m_selection.location, m_selection.length);
    // Reset on both sides of the change: before, so the cut does not join earlier backspaces;
    // after, so later ones do not join the cut.
    m_lastEdit = Edit::other;
    bool changed = replace(m_selection, "");
    m_lastEdit = Edit::other;
    if (!changed)
        return false;
    Pasteboard::general().setString(piece);
    return true;
}

bool TextEditor::paste()
{
    auto text = Pasteboard::general().string();
    if (!text || text->empty())
        return false;
    std::string pasted = *text;
    // Each break byte becomes its own space, so a carriage return with a line feed gives two.
    if (!multiline) {
        std::replace(pasted.begin(), pasted.end(), '\n', ' ');
        std::replace(pasted.begin(), pasted.end(), '\r', ' ');
    }
    // A paste is a change of its own, not typing that goes on.
    m_lastEdit = Edit::other;
    bool changed = replace(m_selection, pasted);
    m_lastEdit = Edit::other;
    return changed;
}

bool TextEditor::handleKey(std::string_view name)
{
    // "Ctrl+Shift+Z" does not begin with "Shift+", so it reaches the comparisons whole.
    bool shift = name.starts_with("Shift+");
    if (shift)
        name.remove_prefix(6);
    if (name == "Left")
        moveCaret(-1, shift);
    else if (name == "Right")
        moveCaret(1, shift);
    else if (name == "Home")
        moveToStart(shift);
    else if (name == "End")
        moveToEnd(shift);
    else if (name == "Backspace")
        deleteBackward();
    else if (name == "Delete")
        deleteForward();
    else if (name == "Ctrl+A")
        selectAll();
    else if (name == "Ctrl+C")
        copy();
    else if (name == "Ctrl+X")
        cut();
    else if (name == "Ctrl+V")
        paste();
    else if (name == "Ctrl+Z")
        undo();
    else if (name == "Ctrl+Shift+Z" || name == "Ctrl+Y")
        redo();
    else
        return false;
    // The key was recognised, even if the change was refused or there was nothing to delete.
    return true;
}

}
