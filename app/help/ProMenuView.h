#pragma once
// ProMenuView: the main menu of this edition, with its nine entries and the tour's highlighted words.

#include "app/help/TesselMenuView.h"

namespace orv {

/// The menu the viewfinder opens. Main thread only.
class ProMenuView : public TesselMenuView {
public:
    static std::shared_ptr<ProMenuView> create(gfx::Rect frame);

    bool showReview() const { return m_showReview; }
    bool showOrvaneRemote() const { return m_showOrvaneRemote; }

    void showHelp() override;
    std::vector<TesselMenuChoice> buttonTypes() const override;

protected:
    explicit ProMenuView(gfx::Rect frame);
    std::vector<std::string> coachMarkTexts() const override;
    std::optional<std::vector<std::vector<std::string>>> coachMarkHighlights() const override;

private:
    bool m_showReview { true };
    bool m_showOrvaneRemote { true };
};

}
