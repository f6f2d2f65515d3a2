#pragma once
// EditMenu: the window's menu of Cut, Copy, Paste and Select All over the text being edited.

#include "platform/graphics/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

enum class EditCommand { cut, copy, paste, selectAll };

/// The title a command shows: "Cut", "Copy", "Paste", "Select All".
std::string editCommandTitle(EditCommand);

/// What the menu's commands act on: a text view or field being edited.
class EditMenuTarget {
public:
    virtual ~EditMenuTarget() = default;
    virtual bool canPerformEditCommand(EditCommand) const = 0;
    virtual void performEditCommand(EditCommand) = 0;
};

/// One menu for the program. Shown from a view for a rectangle in that view's space (the text or the selection it
/// concerns): a bar of the commands the target can perform, centred over the rectangle, or under it when there is no
/// room above, kept inside the window. Posts `willShowMenuNotification` (object: the menu) before it shows, so a view
/// may move it; a command hides the menu, then acts. Hidden when its window goes or its target does. Main thread only.
class EditMenu : public std::enable_shared_from_this<EditMenu> {
public:
    static constexpr const char* willShowMenuNotification = "EditMenuWillShowMenu";

    static const std::shared_ptr<EditMenu>& shared();

    void showMenu(View& from, gfx::Rect targetRect, std::weak_ptr<EditMenuTarget>);
    void hideMenu();
    bool isMenuVisible() const;
    /// The bar's frame in its window (while the menu is announced, where it is about to go); empty while hidden.
    gfx::Rect menuFrame() const;
    /// The rectangle the menu was last shown for, in window space.
    gfx::Rect targetRectInWindow() const { return m_target; }
    /// The commands shown, left to right.
    const std::vector<EditCommand>& commands() const { return m_commands; }
    /// Runs a shown command on the target (as its button does).
    void perform(EditCommand);
    /// The target of the menu being shown, if any.
    std::shared_ptr<EditMenuTarget> target() const { return m_targetObject.lock(); }

private:
    std::shared_ptr<View> m_bar;
    std::weak_ptr<EditMenuTarget> m_targetObject;
    std::vector<EditCommand> m_commands;
    gfx::Rect m_target;
    bool m_announcing { false };
};

}
