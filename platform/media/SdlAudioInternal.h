#pragma once
// The SDL audio subsystem, started once for microphones and sound outputs alike. Internal to platform/media.

namespace media {

/// Whether SDL's audio subsystem runs (started at the first call).
bool sdlAudioReady();

}
