/*
 * Keeps one program-wide list of alerts, at most one entry per window, and lays a clear hosting
 * view over the window for each. Presenting records the entry, adds the view at alpha 0 and leaves
 * the fade to a later turn of the main queue. Cancelling only runs the callback stored with the
 * entry; taking the alert away is left to dismissing, which drops the entry first and the view
 * after it.
 */
#include "app/alerts/AlertWindow.h"

#include "platform/decl/HostingView.h"

#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <vector>

namespace orv {

namespace {

constexpr double crossDissolveSeconds = 0.3;

struct Entry {
    ui::Window* key;
    // Tells whether the window behind `key` still lives; `key` itself is only compared, so a dead
    // window's address is never followed.
    std::weak_ptr<ui::View> window;
    std::shared_ptr<decl::HostingView> view;
    std::function<void()> cancel;
};

// Every access purges first, so a new window at a reused address can't match an old entry. The
// purge and later changes move entries: a pointer from `find` holds only until the next call.
std::vector<Entry>& allWindows()
{
    static std::vector<Entry> entries;
    // Windows that went away take their alerts with them.
    std::erase_if(entries, [](const Entry& entry) { return entry.window.expired(); });
    return entries;
}

Entry* find(const ui::Window& window)
{
    auto& entries = allWindows();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == &window; });
    return it == entries.end() ? nullptr : &*it;
}

}

void AlertWindow::present(ui::Window& on, const std::function<decl::AnyView()>& builder, std::function<void()> cancel)
{
    ORV_ASSERT_MAIN_THREAD();
    if (find(on))
        return;
    auto view = decl::HostingView::create(builder ? builder() : decl::AnyView());
    allWindows().push_back({ &on, on.weak_from_this(), view, std::move(cancel) });
    view->setBackgroundColor(gfx::Color::clear());
    view->setFrame(on.bounds());
    view->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
    view->setAlpha(0);
    on.addSubview(view);
    // Held weakly, so an alert dismissed before this turn comes has no superview left and the
    // block does nothing.
    std::weak_ptr<decl::HostingView> weak = view;
    pf::DispatchQueue::main().async([weak] {
        auto view = weak.lock();
        auto window = view ? view->superview() : nullptr;
        if (!window)
            return;
        // Above whatever was presented in the meantime.
        window->bringSubviewToFront(view);
        ui::View::animate(crossDissolveSeconds, [view] { view->setAlpha(1); });
    });
}

bool AlertWindow::cancel(const ui::Window& on)
{
    ORV_ASSERT_MAIN_THREAD();
    auto* entry = find(on);
    if (!entry || !entry->cancel)
        return false;
    auto cancel = entry->cancel; // It may take the entry away.
    cancel();
    return true;
}

void AlertWindow::dismiss(ui::Window* on)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!on) {
        dismiss();
        return;
    }
    auto& entries = allWindows();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == on; });
    if (it == entries.end())
        return;
    auto view = it->view;
    entries.erase(it);
    view->setHidden(true);
    view->removeFromSuperview();
}

void AlertWindow::dismiss()
{
    // Each dismissal erases from the live list, which would break a loop over it, so the loop
    // walks a copy.
    std::vector<Entry> copy = allWindows();
    for (auto& entry : copy)
        if (auto window = entry.window.lock())
            dismiss(entry.key);
}

std::shared_ptr<decl::HostingView> AlertWindow::shown(const ui::Window& window)
{
    auto* entry = find(window);
    return entry ? entry->view : nullptr;
}

size_t AlertWindow::count()
{
    return allWindows().size();
}

}
