#pragma once
// SilhouetteMenu: the bottom bar of silhouette editing: "ADD", "SAVE STAND-IN" and the delete icon.

#include "app/silhouettes/SilhouetteMenuDelegate.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

class SimpleMenuButton;
class StandardButton;

/// The controls stand at the right end, from the right: delete, "SAVE STAND-IN", "ADD", 10 points apart, each
/// 30 points high and centred whatever the bar's height. Main thread only.
class SilhouetteMenu : public ui::View {
public:
    static std::shared_ptr<SilhouetteMenu> create(gfx::Rect frame);

    SilhouetteMenuDelegate delegate;
    static constexpr double spacing = 10;
    const std::shared_ptr<StandardButton>& add() const { return m_add; }
    const std::shared_ptr<StandardButton>& save() const { return m_save; }
    const std::shared_ptr<SimpleMenuButton>& deleteButton() const { return m_delete; }

protected:
    explicit SilhouetteMenu(gfx::Rect frame)
        : ui::View(frame)
    {
    }

private:
    void build();

    std::shared_ptr<StandardButton> m_add;
    std::shared_ptr<StandardButton> m_save;
    std::shared_ptr<SimpleMenuButton> m_delete;
};

}
