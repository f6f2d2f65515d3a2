#pragma once
// Declarations of the network layer's types, for headers that only refer to them.

namespace net {

class Reachability;
enum class NetworkStatus;

}
