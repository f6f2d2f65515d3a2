#include "platform/ui/PointerShape.h"

#include "platform/ui/Control.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace ui {

PointerShape pointerShapeAt(Window& window, gfx::Point point)
{
    for (auto view = window.hitTest(point); view; view = view->superview()) {
        if (dynamic_cast<const TextField*>(view.get()) || dynamic_cast<const TextView*>(view.get()))
            return takesTyping(*view) ? PointerShape::text : PointerShape::arrow;
        if (auto* control = dynamic_cast<const Control*>(view.get()))
            return control->isEnabled() ? PointerShape::hand : PointerShape::arrow;
    }
    return PointerShape::arrow;
}

}
