#pragma once
// NewCameraStage: the steps of the picker's choice sequence: camera, lens and extender, each maker first.

#include <array>
#include <optional>

namespace orv {

/// A plain value; the raw values fix the order of the sequence. Any thread.
enum class NewCameraStage {
    cameraManufacturer = 0,
    cameraSensor = 1,
    cameraFormat = 2,
    lensManufacturer = 3,
    lensSeries = 4,
    lensPicker = 5,
    extenderManufacturer = 6,
    extender = 7,
};

inline constexpr std::array<NewCameraStage, 8> allNewCameraStages {
    NewCameraStage::cameraManufacturer,
    NewCameraStage::cameraSensor,
    NewCameraStage::cameraFormat,
    NewCameraStage::lensManufacturer,
    NewCameraStage::lensSeries,
    NewCameraStage::lensPicker,
    NewCameraStage::extenderManufacturer,
    NewCameraStage::extender,
};

inline int rawValue(NewCameraStage stage)
{
    return static_cast<int>(stage);
}
/// None for a raw value outside 0…7.
inline std::optional<NewCameraStage> newCameraStage(int rawValue)
{
    if (rawValue < 0 || rawValue >= static_cast<int>(allNewCameraStages.size()))
        return std::nullopt;
    return static_cast<NewCameraStage>(rawValue);
}
/// The camera steps: maker, sensor, format.
inline bool isCamera(NewCameraStage stage)
{
    return rawValue(stage) <= 2;
}
/// The lens steps: maker, series, focal lengths.
inline bool isLens(NewCameraStage stage)
{
    return rawValue(stage) >= 3 && rawValue(stage) <= 5;
}
/// The extender steps: maker, extender.
inline bool isExtender(NewCameraStage stage)
{
    return rawValue(stage) >= 6;
}

}
