#pragma once
// BottomMenu: the bar along the bottom of a screen, with one centred confirming button.

#include "app/ui/BottomBarProtocol.h"
#include "app/ui/TopMenuBar.h"

namespace orv {

class StandardButton;

/// A `TopMenuBar` without a visible title: a centred text button (between two dividers in this program's look)
/// reports to the delegate, which the bar keeps alive; on request an add icon with a caption sits at the left. The
/// screen moves the bar to its bottom edge. Main thread only.
class BottomMenu : public TopMenuBar {
public:
    /// An empty title gives no button.
    static std::shared_ptr<BottomMenu> create(const std::string& title);

    /// The delegate of the centred button, kept alive by the bar.
    std::shared_ptr<orv::BottomBarProtocol> bottomBarProtocol;
    const std::shared_ptr<StandardButton>& doneButton() const { return m_doneButton; }
    const std::shared_ptr<SimpleMenuButton>& addButton() const { return m_addButton; }

    /// An add icon at the left with the caption beside it; the screen gives the icon its action.
    void addButton(const std::string& title);
    void setUp(const std::string& title) override;

protected:
    friend class TopMenuBar;
    using TopMenuBar::TopMenuBar;

private:
    std::shared_ptr<StandardButton> m_doneButton;
    std::shared_ptr<SimpleMenuButton> m_addButton;
};

}
