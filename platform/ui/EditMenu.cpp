/*
 * Builds a bar of buttons for the commands a target accepts, places it in the window and routes a
 * tap back to the target. showMenu replaces the bar of any earlier showing and announces the new
 * one before adding it to the window. The buttons lead to perform, which hides the bar and then
 * acts. m_bar is the shared state: it is set before the announcement, so observers can read the
 * frame or replace the bar.
 */
#include "platform/ui/EditMenu.h"

#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

#include "platform/core/Assert.h"
#include "platform/core/NotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double barHeight = 36;
constexpr double gap = 8;
constexpr double buttonPadding = 14;

}

std::string editCommandTitle(EditCommand command)
{
    switch (command) {
    case EditCommand::cut:
        return "Cut";
    case EditCommand::copy:
        return "Copy";
    case EditCommand::paste:
        return "Paste";
    case EditCommand::selectAll:
        return "Select All";
    }
    return {};
}

const std::shared_ptr<EditMenu>& EditMenu::shared()
{
    static const auto menu = std::make_shared<EditMenu>();
    return menu;
}

void EditMenu::showMenu(View& from, gfx::Rect targetRect, std::weak_ptr<EditMenuTarget> target)
{
    ORV_ASSERT_MAIN_THREAD();
    auto* window = from.window();
    auto object = target.lock();
    if (!window || !object)
        return;
    std::vector<EditCommand> commands;
    for (auto command : { EditCommand::cut, EditCommand::copy, EditCommand::paste, EditCommand::selectAll })
        if (object->canPerformEditCommand(command))
            commands.push_back(command);
    // Done even when no command applies, so an earlier menu does not stay up for another target.
    hideMenu();
    if (commands.empty())
        return;
    m_targetObject = target;
    m_commands = commands;
    m_target = from.convertRectTo(targetRect, window);

    auto bar = View::create();
    bar->setBackgroundColor(gfx::Color::rgba(0.17, 0.17, 0.18, 0.96));
    bar->setCornerRadius(8);
    double x = 0;
    // The menu owns the bar and so its buttons; a strong pointer in their actions would form a
    // cycle.
    std::weak_ptr<EditMenu> weak = shared_from_this();
    for (size_t i = 0; i < commands.size(); ++i) {
        auto command = commands[i];
        auto button = Button::create();
        button->setTitle(editCommandTitle(command));
        button->setTitleColor(gfx::Color::white());
        double width = std::ceil(button->sizeThatFits({}).width) + 2 * buttonPadding;
        button->setFrame({ x, 0, width, barHeight });
        button->addAction(touchUpInside, [weak, command](Control&, ControlEvent) {
            if (auto menu = weak.lock())
                menu->perform(command);
        });
        bar->addSubview(button);
        x += width;
        if (i + 1 < commands.size()) {
            auto line = View::create(gfx::Rect(x, 8, 0.5, barHeight - 16));
            line->setBackgroundColor(gfx::Color::white().withAlpha(0.3));
            bar->addSubview(line);
            x += 0.5;
        }
    }
    auto bounds = window->bounds();
    // The inner max keeps the upper limit from falling below the lower, as std::clamp requires. A
    // 200-point bar centred on 20 would start at -80 and is moved to 8.
    double left = std::clamp(m_target.midX() - x / 2, gap, std::max(gap, bounds.width() - x - gap));
    // A target from 30 to 50 gives a top of -14, so the bar goes below it, at 58.
    double top = m_target.minY() - gap - barHeight;
    if (top < gap)
        top = std::min(m_target.maxY() + gap, bounds.height() - barHeight - gap);
    bar->setFrame({ left, top, x, barHeight });
    m_bar = bar;
    // Observers see where the bar is about to go (`menuFrame`) and may show it again from elsewhere; that showing
    // then stands in place of this one.
    m_announcing = true;
    pf::NotificationCenter::defaultCenter().post(willShowMenuNotification, shared_from_this());
    m_announcing = false;
    // An observer has shown the menu again or hidden it, so this bar is dropped.
    if (m_bar != bar)
        return;
    window->addSubview(bar);
}

void EditMenu::hideMenu()
{
    if (m_bar)
        m_bar->removeFromSuperview();
    m_bar.reset();
}

bool EditMenu::isMenuVisible() const
{
    // The bar can outlive its place on screen, so a bar without a window counts as hidden.
    return m_bar && m_bar->window() && !m_targetObject.expired();
}

gfx::Rect EditMenu::menuFrame() const
{
    return m_bar && (m_announcing || isMenuVisible()) ? m_bar->frame() : gfx::Rect {};
}

void EditMenu::perform(EditCommand command)
{
    // Hiding comes before acting, so a menu shown by the command itself stays up. The target is
    // asked again because what it can do may have changed since the bar was built.
    auto target = m_targetObject.lock();
    hideMenu();
    if (target && target->canPerformEditCommand(command))
        target->performEditCommand(command);
}

}
