// The bar heights and the start-up fact beside them.

#include "app/viewkit/BarHeights.h"

#include "app/foundation/DeviceFacts.h"

#include <unistd.h>

namespace orv {

namespace {
double storedPopUpSlidersHeight = 50;
}

double bottomBarHeight() { return isIpad() ? 50 : 40; }

double popUpSlidersHeight() { return storedPopUpSlidersHeight; }

void setPopUpSlidersHeight(double value) { storedPopUpSlidersHeight = value; }

bool isDebuggerAttached() { return getppid() != 1; }

}
