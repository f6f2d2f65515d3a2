#include "platform/ui/TextEditor.h"

#include "platform/ui/Pasteboard.h"

#include "platform/core/Utf8.h"

#include <algorithm>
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
    m_text = std::move(text);
    m_selection = { m_text.size(), 0 };
    m_anchor = m_text.size();
}

void TextEditor::setSelection(TextRange range)
{
    size_t start = floorBoundary(m_text, range.location);
    size_t end = floorBoundary(m_text, std::max(start, std::min(range.end(), m_text.size())));
    m_selection = { start, end - start };
    m_anchor = start;
}

void TextEditor::selectAll()
{
    m_selection = { 0, m_text.size() };
    m_anchor = 0;
}

void TextEditor::placeCaret(size_t offset)
{
    offset = floorBoundary(m_text, offset);
    m_selection = { offset, 0 };
    m_anchor = offset;
}

bool TextEditor::replace(TextRange range, const std::string& replacement)
{
    range.location = std::min(range.location, m_text.size());
    range.length = std::min(range.length, m_text.size() - range.location);
    if (shouldChange && !shouldChange(range, replacement))
        return false;
    m_text.replace(range.location, range.length, replacement);
    placeCaret(range.location + replacement.size());
    if (didChange)
        didChange();
    return true;
}

bool TextEditor::insert(const std::string& text)
{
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
    size_t at = caret();
    if (!extend && m_selection.length > 0)
        at = characters < 0 ? m_selection.location : m_selection.end();
    else
        for (int i = 0; i < std::abs(characters); ++i)
            at = characters < 0 ? previousBoundary(m_text, at) : nextBoundary(m_text, at);
    if (extend)
        m_selection = { std::min(m_anchor, at), std::max(m_anchor, at) - std::min(m_anchor, at) };
    else
        placeCaret(at);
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
    std::string piece = m_text.substr(m_selection.location, m_selection.length);
    if (!replace(m_selection, ""))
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
    if (!multiline) {
        std::replace(pasted.begin(), pasted.end(), '\n', ' ');
        std::replace(pasted.begin(), pasted.end(), '\r', ' ');
    }
    return replace(m_selection, pasted);
}

bool TextEditor::handleKey(std::string_view name)
{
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
    else
        return false;
    return true;
}

}
