#pragma once
// The parts of the program's one location service on this machine: its own position and motion sources, the web
// look-ups, the main queue and the default notification centre.

#include "app/location/LocationAndDirection.h"

namespace orv {

/// Main thread only; call once, when the central model makes the service.
LocationServiceParts systemLocationServiceParts();

}
