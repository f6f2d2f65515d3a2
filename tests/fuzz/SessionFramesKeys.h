#pragma once
// The invited device's key the session-frame seeds commit to and the harness reads their pairings towards, so that
// a seed's reveal keeps its commitment.

namespace test {

inline constexpr const char* sessionFramesInvitedKey
    = "5e55104f7a3e0c1d2b9a8f7e6d5c4b3a29180716f5e4d3c2b1a09f8e7d6c5b4a";

}
