#pragma once
// ModelAppearanceMenu: the top bar of silhouette editing: the selected figure's colours, reset, help and close.

#include "app/silhouettes/SilhouetteMenuDelegate.h"
#include "platform/scene/Material.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace orv {

class AnimatingCloseButtonFromNothing;
class SimpleMenuButton;
class StandardButton;

/// "SKIN" and "HAIR" stand for the materials of those names (exactly; "HAIR" is hidden when there is none), and
/// every other material gets a round swatch of its colour, in the figure's order; the reset, help and close icons
/// stand at the right end. Every assignment of `colors` and every colour tap rebuilds the row. Main thread only.
class ModelAppearanceMenu : public ui::View {
public:
    static std::shared_ptr<ModelAppearanceMenu> create(gfx::Rect frame);

    SilhouetteMenuDelegate delegate;
    static constexpr double spacing = 10;
    const std::vector<std::shared_ptr<scene::Material>>& colors() const { return m_colors; }
    void setColors(std::vector<std::shared_ptr<scene::Material>>);
    /// One button per material, in order.
    const std::vector<std::shared_ptr<StandardButton>>& colorButtons() const { return m_colorButtons; }
    const std::shared_ptr<StandardButton>& skinButton() const { return m_skin; }
    const std::shared_ptr<StandardButton>& hairButton() const { return m_hair; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& close() const { return m_close; }

    /// Borders the button of material `which` and tells the delegate.
    void colorPicked(std::size_t which, SwatchType);
    void addColors();

protected:
    explicit ModelAppearanceMenu(gfx::Rect frame)
        : ui::View(frame)
    {
    }

private:
    void build();

    std::vector<std::shared_ptr<scene::Material>> m_colors;
    std::vector<std::shared_ptr<StandardButton>> m_colorButtons;
    std::vector<std::shared_ptr<ui::View>> m_placed;
    std::shared_ptr<StandardButton> m_skin;
    std::shared_ptr<StandardButton> m_hair;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_close;
};

}
