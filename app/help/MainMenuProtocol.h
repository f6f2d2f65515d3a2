#pragma once
// MainMenuProtocol: what the main menu tells its delegate, the viewfinder's overlay host.

#include "app/help/MenuChoices.h"

namespace orv {

/// Receives the touched entry once per opening of the menu, on the main thread.
class MainMenuProtocol {
public:
    virtual ~MainMenuProtocol() = default;
    virtual void menuItemTouched(TesselMenuChoice) = 0;
};

}
