#pragma once
// WideAlertView: the message alert in a larger box.

#include "app/alerts/AlertView.h"

namespace orv {

/// An `AlertView` whose box starts at 350 by 250 points; its height, like the base box's, comes from the layout
/// pass. Main thread only.
class WideAlertView : public AlertView {
public:
    static std::shared_ptr<WideAlertView> create(
        const std::string& title, const std::vector<std::string>& buttonTitles, const std::string& message);
    static std::shared_ptr<WideAlertView> create(const std::string& title, const std::vector<std::string>& buttonTitles,
        const std::string& message, Action completion);
    static std::shared_ptr<WideAlertView> create(const std::string& title, const std::vector<std::string>& buttonTitles,
        const std::string& message, std::vector<Action> completionBlocks);

    gfx::Rect alertRect() const override;

protected:
    WideAlertView() = default;
};

}
