#pragma once
// CustomNavigationController: the program's own navigation controller class, which adds nothing yet.

#include "platform/ui/NavigationController.h"

namespace orv {

/// A plain navigation stack under the program's own name. Main thread only.
class CustomNavigationController : public ui::NavigationController {
public:
    static std::shared_ptr<CustomNavigationController> create(std::shared_ptr<ui::ViewController> root = nullptr);

protected:
    CustomNavigationController() = default;
};

}
