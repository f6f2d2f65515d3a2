#pragma once
// The pieces every code-built export panel shares: the close button, the delayed entrance, taps with a report.

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace orv {

class AnimatingCloseButtonFromNothing;

/// The 40-point close button at the panel's top right, 20 points down; it fades the panel out and removes it.
std::shared_ptr<AnimatingCloseButtonFromNothing> addPanelCloseButton(const std::shared_ptr<ui::View>& panel);
/// Makes the view invisible and bounces it in after the delay, if it still lives then.
void appearAfter(const std::shared_ptr<ui::View>& view, double delay);
/// A tap on `target` bounces `feedback` at once and, when `report` is given, runs it 0.2 s later. The views are
/// held weakly.
void onPanelTap(const std::shared_ptr<ui::View>& target, const std::shared_ptr<ui::View>& feedback,
    std::function<void()> report = {});

}
