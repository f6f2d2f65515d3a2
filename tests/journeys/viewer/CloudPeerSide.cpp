// The other machine of the cloud journeys: a second program with its own home and its own synced folder, started by
// a journey beside itself. It says what its screen shows at each step through the exchange folder, and waits there
// for the other machine's steps.

#include "tests/journeys/JourneyExchange.h"
#include "tests/journeys/JourneyFixture.h"

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>

namespace test {
namespace {

using CloudPeerSide = JourneyFixture;

}
}
