#pragma once
// LaunchHooks: the hooks through which screens reach what is built above them, each filled by the program at launch.

#include <functional>
#include <string>
#include <vector>

namespace orv {

/// A library that leaves a hook for the program to fill names it here, once, with a test of whether it is filled;
/// the launch test then fails while any is empty, so a hook cannot be forgotten. Returns true, for use as the
/// initialiser of a static. Thread-safe.
bool registerLaunchHook(std::string name, std::function<bool()> isFilled);
/// The names of the registered hooks that are empty now, in registration order.
std::vector<std::string> unfilledLaunchHooks();
/// Every registered name.
std::vector<std::string> registeredLaunchHooks();

}
