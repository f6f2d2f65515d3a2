#pragma once
// Declarations of the host layer's types, for headers that only name them.

namespace host {

struct DeviceProfile;
class HeadlessHost;
class DesktopHost;

}
