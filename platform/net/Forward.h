#pragma once
// Declarations of the network layer's types, for headers that only refer to them.

namespace net {

class HttpClient;
struct HttpRequest;
struct HttpResponse;
class Keychain;
class Reachability;
enum class NetworkStatus;

}
