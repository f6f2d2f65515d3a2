// The lens alert.

#include "app/alerts/LensAlertViewWithPicker.h"
#include "app/foundation/LaunchHooks.h"

#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

namespace {
// Created on the first call, so it is ready even for code that runs during static initialisation.
LensBagAccess& access()
{
    static LensBagAccess bag;
    return bag;
}
}

// Replaces both functions together. An alert already open keeps the list it copied, but its "DONE"
// calls the new setter.
void LensAlertViewWithPicker::setLensBagAccess(LensBagAccess bag)
{
    access() = std::move(bag);
}

namespace {
// Registered by the initialiser; the check itself looks at the bag when it is called, and holds
// only if both functions are set.
[[maybe_unused]] const bool lensBagHook = registerLaunchHook("LensAlertViewWithPicker: lens bag",
    [] { return bool(access().lensesInOrder) && bool(access().setCurrentLensto); });
}

const LensBagAccess& LensAlertViewWithPicker::lensBagAccess()
{
    return access();
}

gfx::Rect LensAlertViewWithPicker::alertRect() const
{
    return gfx::Rect(0, 0, 400, 330);
}

void LensAlertViewWithPicker::moveToPosition()
{
    springIn(0.8, 0.7, 0.2);
}

int LensAlertViewWithPicker::numberOfRows(ui::PickerView&, int)
{
    return int(m_data.size());
}

std::optional<gfx::AttributedString> LensAlertViewWithPicker::attributedTitleForRow(ui::PickerView&, int row, int)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (row < 0 || size_t(row) >= m_data.size())
        return std::nullopt;
    return wheelRowTitle(roundTo(m_data[size_t(row)], 1));
}

std::shared_ptr<LensAlertViewWithPicker> LensAlertViewWithPicker::create(
    const std::string& title, std::function<void()> closure)
{
    std::shared_ptr<LensAlertViewWithPicker> alert(new LensAlertViewWithPicker());
    alert->build(title, { "DONE", "CANCEL" });
    // Filled before the wheel is added, so that the rows are there when the wheel asks its
    // delegate for them.
    if (access().lensesInOrder)
        alert->m_data = access().lensesInOrder();
    alert->m_picker = alert->addWheel(alert);
    alert->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.6));
    // The alert owns the button and the button owns this closure; a strong reference here would
    // keep the alert alive for good.
    auto weak = alert->weakSelf<LensAlertViewWithPicker>();
    alert->buttons().front()->setDidTouchUpInside([weak, closure = std::move(closure)] {
        auto live = weak.lock();
        if (!live)
            return;
        int row = live->m_picker->selectedRow(0);
        // With an empty list no row passes, so neither the setter nor the closure runs and the
        // alert just closes.
        if (row >= 0 && size_t(row) < live->m_data.size()) {
            // The lens is set first, so the caller's closure already finds it current.
            if (access().setCurrentLensto)
                access().setCurrentLensto(live->m_data[size_t(row)]);
            if (closure)
                closure();
        }
        live->fadeOutAndRemoveSelf();
    });
    return alert;
}

}
