/*
 * Finds the top-most screen and dismisses it only if another screen presented it, which leaves a
 * root screen alone.
 */
#include "app/ui/CloseModalPopUp.h"

#include "app/ui/ViewHelpers.h"
#include "platform/ui/ViewController.h"

namespace orv {

void closeModalPopUp()
{
    auto top = getTopMostViewController();
    if (!top || !top->presentingViewController())
        return;
    top->dismiss(true);
}

}
