#pragma once
// The wiring of screens and services that live in different libraries and find each other only at launch.

namespace orv {

/// Fills in the hooks through which screens reach screens and services built above them: the frame-line editor
/// behind the list, the colour screen behind the editor, the base screens' services. Run once at launch, on the
/// main thread, after the shared model exists.
void installScreens();

}
