#pragma once
// AccessRequests: how the program asks the user for camera, photo-library and microphone access.

#include "app/shell/Permissions.h"

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

namespace orv {

/// The desktop has no system prompt for these accesses, so the program asks itself and records the answer
/// (`shell::setAuthorizationStatus`). Every request asks again, so an access declined earlier can be granted later.
struct AccessRequests {
    using Answer = std::function<void(shell::AuthorizationStatus)>;
    /// Asks for the access; the answer may arrive on any thread.
    std::function<void(shell::Permission, Answer)> request;
    /// Where the user would change the program's accesses.
    std::function<void()> openSettings;

    /// Asks with a dialog presented over the screen and records the answer; the settings are the options page
    /// (`OptionsViewController`), pushed over the screen, whose switches change each answer.
    static AccessRequests dialogs(std::weak_ptr<ui::ViewController> presenter);
};

}
