// The program's own navigation controller class.

#include "app/ui/CustomNavigationController.h"

namespace orv {

std::shared_ptr<CustomNavigationController> CustomNavigationController::create(std::shared_ptr<ui::ViewController> root)
{
    std::shared_ptr<CustomNavigationController> navigation(new CustomNavigationController());
    // A null root leaves the new stack as constructed; a given one becomes its single entry and is
    // set without animation.
    if (root)
        navigation->setViewControllers({ std::move(root) }, false);
    return navigation;
}

}
