#pragma once
// NavigationBar: the bar at the top of a navigation controller, with the top screen's title and right-hand button.

#include "platform/ui/View.h"

#include "platform/graphics/Font.h"

#include <optional>

namespace ui {

class Label;
class NavigationItem;

/// The look every navigation bar takes, set once for the whole program (the platform's appearance proxy).
struct NavigationBarTheme {
    std::optional<gfx::Color> barTintColor;
    std::optional<gfx::Color> backgroundColor;
    gfx::Font titleFont { gfx::Font::boldSystemFont(17) };
    gfx::Color titleColor { gfx::Color::black() };
    std::optional<gfx::Color> tintColor;
};

/// Shows one navigation item: its title centred, its right bar button's custom view at the right edge, 8 points
/// in. Takes the global theme on every layout pass, so a theme changed later shows on bars made before. The bar
/// background is the theme's background colour, else its bar tint, else a light grey. Main thread only.
class NavigationBar : public View {
public:
    static constexpr double height = 44;
    static std::shared_ptr<NavigationBar> create(gfx::Rect frame = {});

    /// The theme of every bar; change it on the main thread and bars follow on their next layout pass.
    static NavigationBarTheme& appearance();

    /// The item shown; the bar follows its edits until another is set.
    void setItem(NavigationItem*);
    NavigationItem* item() const { return m_item; }
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    /// The right bar button's view as placed in the bar, or null.
    std::shared_ptr<View> rightView() const { return m_rightView.lock(); }

protected:
    explicit NavigationBar(gfx::Rect frame);
    void layoutSubviews() override;

private:
    NavigationItem* m_item { nullptr };
    std::shared_ptr<Label> m_titleLabel;
    std::weak_ptr<View> m_rightView;
};

}
