#include "app/ui/LayoutHelpers.h"

#include "app/foundation/Dispatch.h"

#include "platform/core/Assert.h"
#include "platform/ui/Window.h"

namespace orv {

namespace {

gfx::EdgeInsets safeArea(const ui::View& view)
{
    auto* window = view.window();
    return window ? window->safeAreaInsets() : gfx::EdgeInsets {};
}

void appendDescendants(const ui::View& view, std::vector<std::shared_ptr<ui::View>>& out)
{
    for (auto& subview : view.subviews()) {
        out.push_back(subview);
        appendDescendants(*subview, out);
    }
}

}

ui::View& svFixed(ui::View& parent, const std::vector<std::shared_ptr<ui::View>>& views)
{
    for (auto& view : views) {
        view->setAutoresizingMask(view->autoresizingMask() & ~(ui::flexibleWidth | ui::flexibleHeight));
        parent.addSubview(view);
    }
    return parent;
}

ui::View& svFull(ui::View& parent, const std::vector<std::shared_ptr<ui::View>>& views)
{
    for (auto& view : views) {
        parent.addSubview(view);
        fillWithinParent(*view);
    }
    return parent;
}

void fillWithinParent(ui::View& view)
{
    auto superview = view.superview();
    if (!superview)
        return;
    view.setFrame(gfx::Rect({ 0, 0 }, superview->bounds().size));
    view.setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
}

void fillWithinSafeAreas(ui::View& view)
{
    auto superview = view.superview();
    if (!superview)
        return;
    view.setFrame(gfx::Rect({ 0, 0 }, superview->bounds().size).inset(safeArea(view)));
    view.setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
}

void fillWithinSafeAreasHorizontally(ui::View& view)
{
    auto superview = view.superview();
    if (!superview)
        return;
    gfx::EdgeInsets insets = safeArea(view);
    gfx::Rect frame = view.frame();
    view.setFrame({ insets.left, frame.minY(), superview->bounds().width() - insets.left - insets.right, frame.height() });
    view.setAutoresizingMask(view.autoresizingMask() | ui::flexibleWidth);
}

void fixHeightAutoWidth(ui::View& view)
{
    auto superview = view.superview();
    if (!superview)
        return;
    gfx::Rect frame = view.frame();
    view.setFrame({ 0, frame.minY(), superview->bounds().width(), frame.height() });
    view.setAutoresizingMask((view.autoresizingMask() | ui::flexibleWidth) & ~ui::flexibleHeight);
}

std::vector<std::shared_ptr<ui::View>> getAllSubviews(const ui::View& view)
{
    std::vector<std::shared_ptr<ui::View>> all;
    appendDescendants(view, all);
    return all;
}

std::shared_ptr<ResizeView> ResizeView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<ResizeView>(new ResizeView(frame));
    view->observeOrientation();
    return view;
}

void ResizeView::observeOrientation()
{
    std::weak_ptr<ResizeView> weak = std::static_pointer_cast<ResizeView>(shared_from_this());
    m_orientationObserver = pf::NotificationCenter::defaultCenter().addObserver(
        deviceOrientationDidChangeNotification, [weak](const pf::Notification&) {
            auto deliver = [weak] {
                if (auto view = weak.lock())
                    view->resizeEverything();
            };
            if (pf::isMainThread())
                deliver();
            else
                mainThread(deliver);
        });
}

ResizeView::ResizeView(gfx::Rect frame)
    : View(frame)
{
}

}
