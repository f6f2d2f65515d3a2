#pragma once
// ViewController: owns a screen's view, loaded on first use, with its appearance life cycle and modal presentation.

#include "platform/graphics/Rect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class View;
class Window;

enum class ModalPresentationStyle { fullScreen, overFullScreen, formSheet, popover };

/// The navigation bar's entries for a controller.
struct NavigationItem {
    std::string title;
    /// Shown at the right end of the bar.
    std::shared_ptr<View> rightBarButtonView;
};

/// The view is made by `loadView()` the first time `view()` is asked, then `viewDidLoad()` runs. Appearance
/// callbacks come in pairs around each transition (will before it starts, did after it ends). A presented
/// controller is owned by its presenter until dismissed; a full-screen presentation makes the presenter
/// disappear, the others (form sheet, popover: on the desktop a centred modal) leave it in view behind a dimmed
/// backdrop. Presentation answers of the phone platform (landscape right, no autorotation, status bar hidden)
/// are constants here. Main thread only.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    static std::shared_ptr<ViewController> create();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return m_view != nullptr; }
    /// The view when loaded, without loading it.
    const std::shared_ptr<View>& viewIfLoaded() const { return m_view; }

    const std::string& title() const { return m_navigationItem.title; }
    void setTitle(std::string title) { m_navigationItem.title = std::move(title); }
    NavigationItem& navigationItem() { return m_navigationItem; }

    /// The navigation controller of this controller or its nearest parent.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<ViewController> parent() const { return m_parent.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return m_children; }
    void addChild(const std::shared_ptr<ViewController>&);
    void removeFromParent();

    // Modal presentation.
    ModalPresentationStyle modalPresentationStyle() const { return m_modalStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_modalStyle = style; }
    /// The size of a form sheet or popover; 540 × 620 when unset.
    gfx::Size preferredContentSize() const { return m_preferredContentSize; }
    void setPreferredContentSize(gfx::Size size) { m_preferredContentSize = size; }
    /// Where a popover points from; on the desktop it is centred whatever these say.
    std::weak_ptr<View> popoverSourceView;
    gfx::Rect popoverSourceRect;

    /// Shows `controller` over this one's window; `completion` runs when the transition ends. Refused (false)
    /// while this controller already presents one, or when it is in no window.
    bool present(const std::shared_ptr<ViewController>&, bool animated, std::function<void()> completion = {});
    /// Dismisses the controller this one presents, or this one when it is presented.
    void dismiss(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    std::shared_ptr<ViewController> presentingViewController() const { return m_presenting.lock(); }
    bool isBeingPresented() const { return m_transitioning; }

    // Answers of the phone platform, fixed on the desktop.
    bool shouldAutorotate() const { return false; }
    bool prefersStatusBarHidden() const { return true; }
    bool prefersHomeIndicatorAutoHidden() const { return true; }

    /// The window the view is in, or null.
    Window* window() const;

    // Called by containers around transitions; subclasses override them (calling the base is optional).
    virtual void viewWillAppear(bool) { }
    virtual void viewDidAppear(bool) { }
    virtual void viewWillDisappear(bool) { }
    virtual void viewDidDisappear(bool) { }

protected:
    ViewController() = default;
    /// Makes `m_view`; the default is an empty view. Override to build a view of your own, then call setView.
    virtual void loadView();
    virtual void viewDidLoad() { }
    void setView(std::shared_ptr<View>);

private:
    friend class NavigationController;
    gfx::Rect presentedFrame(const View& container) const;

    std::shared_ptr<View> m_view;
    NavigationItem m_navigationItem;
    std::weak_ptr<ViewController> m_parent;
    std::vector<std::shared_ptr<ViewController>> m_children;
    ModalPresentationStyle m_modalStyle { ModalPresentationStyle::fullScreen };
    gfx::Size m_preferredContentSize;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    std::shared_ptr<View> m_dimmingView;
    bool m_transitioning { false };
};

}
