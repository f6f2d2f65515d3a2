/*
 * Adds the button to the view and then places it from the width the view has at the time of the
 * call, so size the view first.
 */
#include "app/help/CornerCloseButton.h"

#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<AnimatingCloseButtonFromNothing> addCornerCloseButton(ui::View& view, std::function<void()> action)
{
    auto close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    view.addSubview(close);
    setRightX(*close, view.bounds().size.width - safeArea().right - 10);
    setY(*close, 10);
    close->setDidTouchUpInside(std::move(action));
    return close;
}

}
