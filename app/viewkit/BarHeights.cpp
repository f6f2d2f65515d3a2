// The bar heights and the start-up fact beside them.

#include "app/viewkit/BarHeights.h"

#include "app/foundation/DeviceFacts.h"

#include "platform/core/ProcessFiles.h"

namespace orv {

namespace {
double storedPopUpSlidersHeight = 50;
}

double bottomBarHeight()
{
    return isIpad() ? 50 : 40;
}

double popUpSlidersHeight()
{
    return storedPopUpSlidersHeight;
}

void setPopUpSlidersHeight(double value)
{
    storedPopUpSlidersHeight = value;
}

bool isDebuggerAttached()
{
    // A debugger traces the process. The parent's id says nothing here: a desktop program is always started by
    // something other than process 1, and would never offer its PDFs.
    return pf::processStatusNumber("TracerPid").valueOr(0) != 0;
}

}
