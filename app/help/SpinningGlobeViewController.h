#pragma once
// SpinningGlobeViewController: the screen that shows where the program was used during the last month.

#include "app/ui/DefaultViewController.h"

#include <memory>

namespace orv {

class BlurredLabel;
class SpinningGlobe;
class TopMenuBar;

/// The globe under a title bar whose close button pops the screen, and a hint at the bottom that goes for good
/// when the globe is first dragged or pinched. Main thread only.
class SpinningGlobeViewController : public DefaultViewController {
public:
    static std::shared_ptr<SpinningGlobeViewController> create();

    const std::shared_ptr<SpinningGlobe>& globe() const { return m_globe; }
    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<BlurredLabel>& label() const { return m_label; }

    virtual void addTopBar();

protected:
    SpinningGlobeViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<SpinningGlobe> m_globe;
    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<BlurredLabel> m_label;
};

}
