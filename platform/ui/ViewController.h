#pragma once
// ViewController: one screen: its lazily made view, its appearance life cycle, child screens and modal presentation.

#include "platform/ui/NavigationItem.h"

#include "platform/graphics/Rect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class View;
class Window;

/// How a presented screen covers its presenter. Full screen covers it and makes it disappear (sliding up); over full
/// screen covers the window too but leaves the presenter on screen (fading in: for screens with see-through parts,
/// such as dialogs); a form sheet (sliding up) and a popover (fading in) are centred cards of
/// `preferredContentSize` over a dimmed backdrop, and the presenter stays on screen. On the desktop a popover has no
/// arrow: it is a centred card that keeps its source view and rectangle for callers.
enum class ModalPresentationStyle { fullScreen, overFullScreen, formSheet, popover };

/// Orientation masks and screen edges as the platform numbers them.
enum InterfaceOrientationMask : unsigned {
    orientationPortrait = 1 << 1,
    orientationPortraitUpsideDown = 1 << 2,
    orientationLandscapeRight = 1 << 3,
    orientationLandscapeLeft = 1 << 4,
    orientationLandscape = orientationLandscapeLeft | orientationLandscapeRight,
    orientationAllButUpsideDown = orientationPortrait | orientationLandscape,
};
enum RectEdge : unsigned { rectEdgeNone = 0, rectEdgeTop = 1, rectEdgeLeft = 2, rectEdgeBottom = 4, rectEdgeRight = 8 };

/// Where a popover points from: kept for callers; the desktop centres the card whatever they say.
struct PopoverAnchor {
    std::weak_ptr<View> sourceView;
    gfx::Rect sourceRect;
    unsigned permittedArrowDirections { 0 };
};

/// Where a screen is in its appearance cycle.
enum class Appearance { disappeared, appearing, appeared, disappearing };

/// The view is made on first use of `view()` (loadView, then viewDidLoad). Appearance callbacks come in the
/// platform's order: viewWillAppear before a screen's view goes on screen and viewDidAppear when its transition has
/// finished; viewWillDisappear and viewDidDisappear likewise; a callback never repeats for a state already reached.
/// A container forwards them to the children it shows, after its own. A screen presents from the outermost screen
/// that contains it (its navigation controller, say), one presented screen at a time; the presenter keeps the
/// presented screen alive until it is dismissed. Animated transitions run on the ui layer's clock (Window::tick);
/// unanimated ones finish, completion included, before the call returns. Main thread only.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    static std::shared_ptr<ViewController> create();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    /// The screen's view, loaded on first use.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return m_view != nullptr; }
    const std::shared_ptr<View>& viewIfLoaded() const { return m_view; }
    void loadViewIfNeeded() { view(); }

    const std::string& title() const { return m_navigationItem.title(); }
    void setTitle(std::string title) { m_navigationItem.setTitle(std::move(title)); }
    NavigationItem& navigationItem() { return m_navigationItem; }

    // Containment.
    std::shared_ptr<ViewController> parent() const { return m_parent.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return m_children; }
    /// Adopts a child screen (leaving its previous parent); placing its view is the container's business.
    void addChild(const std::shared_ptr<ViewController>&);
    void removeFromParent();
    /// The nearest navigation controller among the ancestors, or null.
    std::shared_ptr<NavigationController> navigationController() const;

    // Modal presentation.
    /// Presents over the outermost screen containing this one; when that screen presents one already, over the
    /// top of its chain of presented screens, and when the top one is being dismissed, once it is gone (true is
    /// returned then too). Refused (with a console line, completion not run) when the screen is not in a window or
    /// `controller` already has a presenter or parent.
    bool present(
        const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion = {});
    /// Dismisses the screen this one presents, or else the presented screen this one is (or is inside). The
    /// completion runs once the screen is gone; nothing to dismiss, or a dismissal already under way, drops it.
    void dismiss(bool animated, std::function<void()> completion = {});
    /// The screen presented by the outermost screen containing this one.
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const { return m_presenting.lock(); }
    bool isBeingPresented() const { return m_beingPresented; }
    bool isBeingDismissed() const { return m_beingDismissed; }

    ModalPresentationStyle modalPresentationStyle() const { return m_modalStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_modalStyle = style; }
    /// The card size of a form sheet or popover; a zero size picks 540 by 620 (form sheet) or 320 by 480 (popover),
    /// in either case shrunk to fit the window less 20 points on every side.
    gfx::Size preferredContentSize() const { return m_preferredContentSize; }
    void setPreferredContentSize(gfx::Size size) { m_preferredContentSize = size; }
    PopoverAnchor& popoverAnchor() { return m_popoverAnchor; }

    // Appearance.
    Appearance appearance() const { return m_appearance; }
    /// Starts (will-) and ends (did-) an appearance change; containers call them on the children they show.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Answers to the platform. The desktop window neither rotates nor has a status bar or home indicator, so these
    // are only asked, never acted on; the defaults are the platform's.
    virtual unsigned supportedInterfaceOrientations() const { return orientationAllButUpsideDown; }
    virtual bool shouldAutorotate() const { return true; }
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual bool prefersHomeIndicatorAutoHidden() const { return false; }
    virtual unsigned preferredScreenEdgesDeferringSystemGestures() const { return rectEdgeNone; }

protected:
    ViewController() = default;

    /// Makes the view; the default is a plain view the size of the application's screen.
    virtual void loadView();
    void setView(std::shared_ptr<View>);
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool /*animated*/) { }
    virtual void viewDidAppear(bool /*animated*/) { }
    virtual void viewWillDisappear(bool /*animated*/) { }
    virtual void viewDidDisappear(bool /*animated*/) { }
    /// The children whose appearance follows this screen's: all of them by default.
    virtual std::vector<std::shared_ptr<ViewController>> childrenShown() const { return m_children; }

private:
    ViewController* outermost();
    const ViewController* outermost() const;
    void finishPresentation(bool animated, std::function<void()> completion);
    void dismissPresented(bool animated, std::function<void()> completion);

    std::shared_ptr<View> m_view;
    bool m_loadingView { false };
    NavigationItem m_navigationItem;
    std::weak_ptr<ViewController> m_parent;
    std::vector<std::shared_ptr<ViewController>> m_children;

    std::shared_ptr<ViewController> m_presented;
    struct WaitingPresentation {
        std::shared_ptr<ViewController> controller;
        bool animated { false };
        std::function<void()> completion;
    };
    /// Screens asked for while the one this presents was leaving.
    std::vector<WaitingPresentation> m_waitingPresentations;
    std::weak_ptr<ViewController> m_presenting;
    std::shared_ptr<View> m_presentationContainer; // Held by the presented screen: the backdrop its view sits in.
    bool m_beingPresented { false };
    bool m_beingDismissed { false };
    ModalPresentationStyle m_modalStyle { ModalPresentationStyle::fullScreen };
    gfx::Size m_preferredContentSize;
    PopoverAnchor m_popoverAnchor;

    Appearance m_appearance { Appearance::disappeared };
    bool m_appearanceAnimated { false };
};

}
