#pragma once
// The close button the full-screen help panels put in their top right corner.

#include <functional>
#include <memory>

namespace ui {
class View;
}

namespace orv {

class AnimatingCloseButtonFromNothing;

/// A 40-point animated close button added to the view, 10 points below its top and 10 points clear of the right
/// safe-area inset; a tap runs `action`.
std::shared_ptr<AnimatingCloseButtonFromNothing> addCornerCloseButton(ui::View&, std::function<void()> action);

}
