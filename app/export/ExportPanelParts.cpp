#include "app/export/ExportPanelParts.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/foundation/Dispatch.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/GestureRecognizer.h"

namespace orv {

std::shared_ptr<AnimatingCloseButtonFromNothing> addPanelCloseButton(const std::shared_ptr<ui::View>& panel)
{
    auto button = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    button->setBackgroundColor(gfx::Color::clear());
    panel->addSubview(button);
    setRightX(*button, width(*panel));
    setY(*button, 20);
    button->setAutoresizingMask(ui::flexibleLeftMargin);
    std::weak_ptr<ui::View> weak = panel;
    button->setDidTouchUpInside([weak] {
        if (auto shown = weak.lock())
            fadeOutAndRemove(shown);
    });
    return button;
}

void appearAfter(const std::shared_ptr<ui::View>& view, double seconds)
{
    view->setAlpha(0);
    std::weak_ptr<ui::View> weak = view;
    delay(seconds, [weak] {
        if (auto shown = weak.lock())
            bounceIn(*shown);
    });
}

void onPanelTap(
    const std::shared_ptr<ui::View>& target, const std::shared_ptr<ui::View>& feedback, std::function<void()> report)
{
    std::weak_ptr<ui::View> weak = feedback;
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak, report](ui::GestureRecognizer&) {
        if (auto view = weak.lock())
            bounceIn(*view);
        if (report)
            delay(0.2, report);
    });
    target->setUserInteractionEnabled(true);
    target->addGestureRecognizer(tap);
}

}
