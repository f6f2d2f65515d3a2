#pragma once
// ControllerView: the root view of a screen that lays out its subviews in its controller's code.

#include "platform/ui/View.h"

#include <functional>

namespace ui {

/// Runs `layout` on every layout pass of the view. The closure should hold its controller weakly, since the
/// controller owns the view. Main thread only.
class ControllerView : public View {
public:
    static std::shared_ptr<ControllerView> create(gfx::Rect frame, std::function<void()> layout)
    {
        return std::shared_ptr<ControllerView>(new ControllerView(frame, std::move(layout)));
    }

protected:
    ControllerView(gfx::Rect frame, std::function<void()> layout)
        : View(frame)
        , m_layout(std::move(layout))
    {
    }
    void layoutSubviews() override
    {
        if (m_layout)
            m_layout();
    }

private:
    std::function<void()> m_layout;
};

}
