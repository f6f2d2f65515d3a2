#pragma once
// Ports for tests that listen on the machine's own network: one of the test's own, which nothing else holds.

#include <cstdint>

namespace test {

/// A UDP port for a test's discovery datagrams: below the range the system hands out to sockets that name no port of
/// their own (so no other program's socket comes to hold it while the test runs), apart from process to process and
/// call to call, and free as it is given: no socket holds it, not even another test's listening to its group there.
uint16_t discoveryPort();

}
