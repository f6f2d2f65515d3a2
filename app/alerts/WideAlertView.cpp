// The wide message alert.

#include "app/alerts/WideAlertView.h"

namespace orv {

gfx::Rect WideAlertView::alertRect() const
{
    return gfx::Rect(0, 0, 350, 250);
}

std::shared_ptr<WideAlertView> WideAlertView::create(
    const std::string& title, const std::vector<std::string>& buttonTitles, const std::string& message)
{
    // The virtual `alertRect` resolves to this class only once the object is constructed, so
    // `build` is called on the finished alert and not from a constructor. The message is applied
    // after it.
    std::shared_ptr<WideAlertView> alert(new WideAlertView());
    alert->build(title, buttonTitles);
    alert->applyMessage(message);
    return alert;
}

std::shared_ptr<WideAlertView> WideAlertView::create(const std::string& title,
    const std::vector<std::string>& buttonTitles, const std::string& message, Action completion)
{
    // The completion forms reuse the plain one and add their closures last, so title, buttons and
    // message are set up in one place.
    auto alert = create(title, buttonTitles, message);
    alert->applyCompletion(std::move(completion));
    return alert;
}

std::shared_ptr<WideAlertView> WideAlertView::create(const std::string& title,
    const std::vector<std::string>& buttonTitles, const std::string& message, std::vector<Action> completionBlocks)
{
    auto alert = create(title, buttonTitles, message);
    alert->applyCompletionBlocks(std::move(completionBlocks));
    return alert;
}

}
