/*
 * Defines the abstract set-up's virtual destructor out of line.
 */
#include "app/shell/CameraSetup.h"

namespace shell {

CameraSetup::~CameraSetup() = default;

}
