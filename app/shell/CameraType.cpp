/*
 * Maps each camera kind to its display title and zoom factor.
 */
#include "app/shell/CameraType.h"

#include "platform/core/Assert.h"

namespace shell {

std::string title(CameraType type)
{
    switch (type) {
    case CameraType::telephoto:
        return "Telephoto";
    case CameraType::wideAngle:
        return "Wide Angle";
    case CameraType::superWideAngle:
        return "Super Wide";
    }
    ORV_UNREACHABLE("CameraType outside its cases");
}

double zoomFactor(CameraType type)
{
    // The factor doubles with each step from super wide, at 1, to telephoto. Without a default
    // case, compilers can warn about an unhandled new kind.
    switch (type) {
    case CameraType::telephoto:
        return 4;
    case CameraType::wideAngle:
        return 2;
    case CameraType::superWideAngle:
        return 1;
    }
    ORV_UNREACHABLE("CameraType outside its cases");
}

}
