/*
 * Draws a bar from a borrowed item and a shared theme. setItem only hooks into the item's onChange
 * and asks for layout; colours, font, title and right view are all pulled in layoutSubviews, so an
 * edit shows at the next pass.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace ui {

namespace {
constexpr double rightMargin = 8;
}

std::shared_ptr<NavigationBar> NavigationBar::create(gfx::Rect frame)
{
    return std::shared_ptr<NavigationBar>(new NavigationBar(frame));
}

NavigationBarTheme& NavigationBar::appearance()
{
    static NavigationBarTheme theme;
    return theme;
}

NavigationBar::NavigationBar(gfx::Rect frame)
    : View(frame)
    , m_titleLabel(Label::create())
{
    m_titleLabel->setTextAlignment(gfx::TextAlignment::center);
    addSubview(m_titleLabel);
}

void NavigationBar::setItem(NavigationItem* item)
{
    if (m_item == item)
        return;
    // The old item is written to here, so whoever owns it must keep it alive until the bar has
    // another item or null.
    if (m_item)
        m_item->onChange = nullptr;
    m_item = item;
    if (m_item) {
        std::weak_ptr<View> weakBar = weak_from_this();
        m_item->onChange = [weakBar] {
            if (auto bar = weakBar.lock())
                bar->setNeedsLayout();
        };
    }
    setNeedsLayout();
}

void NavigationBar::layoutSubviews()
{
    const auto& theme = appearance();
    setBackgroundColor(theme.backgroundColor ? theme.backgroundColor
            : theme.barTintColor             ? theme.barTintColor
                                             : std::optional(gfx::Color::rgba(0.97, 0.97, 0.97)));
    setTintColor(theme.tintColor);

    std::shared_ptr<View> right
        = m_item && m_item->rightBarButtonItem() ? m_item->rightBarButtonItem()->customView() : nullptr;
    auto previous = m_rightView.lock();
    if (previous != right) {
        // The view may have moved to another parent since the last pass; it must not be pulled out
        // of there.
        if (previous && previous->superview().get() == this)
            previous->removeFromSuperview();
        if (right)
            addSubview(right);
        m_rightView = right;
    }
    double rightWidth = 0;
    if (right) {
        auto frame = right->frame();
        right->setFrame({ bounds().width() - rightMargin - frame.width(), (bounds().height() - frame.height()) / 2,
            frame.width(), frame.height() });
        rightWidth = frame.width() + rightMargin;
    }

    m_titleLabel->setFont(theme.titleFont);
    m_titleLabel->setTextColor(theme.titleColor);
    m_titleLabel->setText(m_item ? m_item->title() : std::string {});
    // The wider margin is used on both sides, which keeps the title centred on the whole bar: at
    // width 320 a 60-point button gives side 68 and a title 184 wide.
    double side = std::max(rightWidth, 8.0);
    m_titleLabel->setFrame({ side, 0, std::max(0.0, bounds().width() - 2 * side), bounds().height() });
}

}
