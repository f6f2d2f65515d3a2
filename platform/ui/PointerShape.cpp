/*
 * Finds the pointer's shape by walking from the view hit at the point up through its superviews;
 * the first text input, control or collection item met decides, and a walk that meets none ends in
 * the arrow.
 */
#include "platform/ui/PointerShape.h"

#include "platform/ui/CollectionView.h"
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
        // A match returns at once, even with the arrow, so a disabled control inside a collection
        // item hides the item's hand.
        if (auto* control = dynamic_cast<const Control*>(view.get()))
            return control->isEnabled() ? PointerShape::hand : PointerShape::arrow;
        // A click on an item of a collection selects it, when something hears of the choice.
        if (auto* collection = dynamic_cast<const CollectionView*>(view.get()); collection
            && !collection->delegate.expired()
            && collection->indexPathForItem(collection->convertPointFrom(point, nullptr)))
            return PointerShape::hand;
    }
    return PointerShape::arrow;
}

}
