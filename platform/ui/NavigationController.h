#pragma once
// NavigationController: a stack of controllers shown one at a time under a navigation bar, pushed and popped.

#include "platform/ui/ViewController.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <optional>

namespace ui {

class Label;

/// The look of every navigation bar, set once by the program (in place of an appearance proxy).
struct NavigationBarTheme {
    std::optional<gfx::Color> barTintColor;
    gfx::Color backgroundColor { gfx::Color::rgba(0.97, 0.97, 0.97) };
    gfx::Font titleFont { gfx::Font::systemFont(17, gfx::FontWeight::semibold) };
    gfx::Color titleColor { gfx::Color::black() };

    static NavigationBarTheme& shared();
};

/// The top controller's view fills the area under the bar (all of the view when the bar is hidden). Pushing
/// slides the new view in from the right; popping slides the top one out. Controllers on the stack are owned by
/// it; their `navigationController()` answers it. Main thread only.
class NavigationController : public ViewController {
public:
    static constexpr double barHeight = 44;
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>>, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    /// The top controller, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>&, bool animated);
    /// Pops the top controller unless it is the root; returns it.
    std::shared_ptr<ViewController> popViewController(bool animated);
    /// Pops down to `controller` (which stays on top); returns the popped ones.
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>&, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    const std::shared_ptr<View>& navigationBar();

    void viewWillAppear(bool) override;
    void viewDidAppear(bool) override;
    void viewWillDisappear(bool) override;
    void viewDidDisappear(bool) override;

protected:
    NavigationController() = default;
    void loadView() override;

private:
    void transition(
        std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to, bool animated, bool forward);
    void updateBar();
    gfx::Rect contentFrame() const;
    void layoutContent();

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<View> m_bar;
    std::shared_ptr<Label> m_barTitle;
    std::shared_ptr<View> m_barRightView;
    bool m_barHidden { false };
    bool m_appeared { false };
};

}
