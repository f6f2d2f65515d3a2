#pragma once
// Session: the undo and redo history of a drawing canvas, with the background state under it.

#include "app/storyboard/Drawing.h"

#include <deque>
#include <memory>

namespace orv {

/// Two lists of whole canvas states, newest last, each holding at most `maxSessionSize`; the oldest entry goes
/// first. States are shared, never copied. Main thread only.
class Session {
public:
    static constexpr size_t maxSessionSize = 50;

    static std::shared_ptr<Session> create();

    /// A present drawing becomes the background state; an absent one is ignored.
    void appendBackground(std::shared_ptr<Drawing>);
    /// Records a state (an absent one is ignored) and empties the redo list in every case.
    void append(std::shared_ptr<Drawing>);
    /// The newest undo state, else the background state, else none.
    std::shared_ptr<Drawing> lastSession() const;
    void undo();
    void redo();
    /// Empties both lists; the background state stays.
    void clear();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    bool canReset() const { return canUndo() || canRedo(); }

private:
    Session() = default;
    static void appendBounded(std::deque<std::shared_ptr<Drawing>>&, std::shared_ptr<Drawing>);

    std::deque<std::shared_ptr<Drawing>> m_undo;
    std::deque<std::shared_ptr<Drawing>> m_redo;
    std::shared_ptr<Drawing> m_background;
};

}
