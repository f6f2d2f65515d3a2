#pragma once
// NavigationItem: what a screen shows in its navigation bar (a title and a right-hand button), with BarButtonItem.

#include <functional>
#include <memory>
#include <string>

namespace ui {

class View;

/// A bar button that shows a view of the screen's own (a rounded "DONE" button, say). Main thread only.
class BarButtonItem {
public:
    static std::shared_ptr<BarButtonItem> create(std::shared_ptr<View> customView)
    {
        return std::shared_ptr<BarButtonItem>(new BarButtonItem(std::move(customView)));
    }
    const std::shared_ptr<View>& customView() const { return m_customView; }

private:
    explicit BarButtonItem(std::shared_ptr<View> customView)
        : m_customView(std::move(customView))
    {
    }
    std::shared_ptr<View> m_customView;
};

/// A screen's entry in its navigation bar; changes show on the bar's next layout pass. Main thread only.
class NavigationItem {
public:
    const std::string& title() const { return m_title; }
    void setTitle(std::string title)
    {
        m_title = std::move(title);
        changed();
    }
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item)
    {
        m_right = std::move(item);
        changed();
    }
    /// Run after every edit; the navigation bar showing the item sets it to lay itself out again.
    std::function<void()> onChange;

private:
    void changed()
    {
        if (onChange)
            onChange();
    }
    std::string m_title;
    std::shared_ptr<BarButtonItem> m_right;
};

}
