#pragma once
// SpinningGlobeViewController: the screen that shows where the program was used during the last month.

#include "app/ui/DefaultViewController.h"

#include <memory>

namespace orv {

class BlurredLabel;
class SpinningGlobe;
class TopMenuBar;

/// The globe under a title bar whose close button pops the screen, and a hint at the bottom that goes for good
/// when the globe is first dragged or pinched; the hint is drawn over the globe's black without reading it while the
/// globe keeps clear of it. Main thread only.
class SpinningGlobeViewController : public DefaultViewController {
public:
    /// How far from the hint, in radii of its blur, the globe may draw before the hint reads its backdrop: what lies
    /// further out moves none of the blur's pixels by more than a level.
    static constexpr double hintClearance = 1.6;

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
