// Session: bounded appends and the moves between the undo and redo lists.

#include "app/storyboard/Session.h"

namespace orv {

// Keeps the current state at the back of the undo list: undoing moves it to the redo list, and the
// state before it, or the background, becomes the one to show.
std::shared_ptr<Session> Session::create()
{
    return std::shared_ptr<Session>(new Session());
}

void Session::appendBounded(std::deque<std::shared_ptr<Drawing>>& list, std::shared_ptr<Drawing> drawing)
{
    if (!drawing)
        return;
    // Making room before the push keeps the list at 50 or fewer.
    while (list.size() >= maxSessionSize)
        list.pop_front();
    list.push_back(std::move(drawing));
}

void Session::appendBackground(std::shared_ptr<Drawing> drawing)
{
    if (drawing)
        m_background = std::move(drawing);
}

void Session::append(std::shared_ptr<Drawing> drawing)
{
    appendBounded(m_undo, std::move(drawing));
    m_redo.clear();
}

std::shared_ptr<Drawing> Session::lastSession() const
{
    if (!m_undo.empty())
        return m_undo.back();
    return m_background;
}

void Session::undo()
{
    if (m_undo.empty())
        return;
    auto last = m_undo.back();
    // With A and B recorded, B moves to redo and lastSession() then returns A.
    appendBounded(m_redo, last);
    m_undo.pop_back();
}

void Session::redo()
{
    if (m_redo.empty())
        return;
    auto last = m_redo.back();
    appendBounded(m_undo, last);
    m_redo.pop_back();
}

void Session::clear()
{
    m_undo.clear();
    m_redo.clear();
}

}
