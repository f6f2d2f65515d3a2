/*
 * Maps the kinds of camera list to their display texts and turns raw numbers back into kinds.
 */
#include "app/pickers/CameraPickType.h"

namespace orv {

std::string title(CameraPickType type)
{
    switch (type) {
    case CameraPickType::digital:
        return "DIGITAL";
    case CameraPickType::film:
        return "FILM";
    case CameraPickType::stills:
        return "STILLS";
    case CameraPickType::custom:
        return "CUSTOM";
    case CameraPickType::search:
        return "SEARCH";
    }
    // Reached only by a value that is none of the enumerators; without a default case the compiler
    // can warn when a new kind is not handled.
    return {};
}

std::string formatTitle(CameraPickType type)
{
    switch (type) {
    case CameraPickType::digital:
        return "Digital Motion Picture Cameras";
    case CameraPickType::film:
        return "Film Motion Picture Cameras";
    case CameraPickType::stills:
        return "Stills Cameras";
    case CameraPickType::custom:
    case CameraPickType::search:
        return {};
    }
    return {};
}

std::optional<CameraPickType> cameraPickType(int rawValue)
{
    // The array's size serves as the upper limit, so the raw values must run from 0 without gaps
    // and a new kind must join the array too.
    if (rawValue < 0 || rawValue >= static_cast<int>(allCameraPickTypes.size()))
        return std::nullopt;
    return static_cast<CameraPickType>(rawValue);
}

}
