#pragma once
// CameraSetup: the camera set-up in use as the central model reads it; the camera package implements it.

#include "platform/core/Result.h"

#include <filesystem>
#include <string>

namespace shell {

/// The inputs of the lens scale and the start-up restore. Lengths are millimetres. Main thread only.
class CameraSetup {
public:
    virtual ~CameraSetup();
    CameraSetup(const CameraSetup&) = delete;
    CameraSetup& operator=(const CameraSetup&) = delete;

    /// Restores the current camera, camera match, lens bag and range extender from the synced settings.
    virtual void initialLoad() = 0;
    /// The current lens's focal length times the range extender's factor.
    virtual double effectiveLensMM() const = 0;
    /// The horizontal size of the current recording format.
    virtual double cameraHSize() const = 0;
    /// 1 for spherical lenses.
    virtual double squeezeRatio() const = 0;
    /// Width over height of the current format.
    virtual double sensorAspectRatio() const = 0;
    /// Selects the lens bag's first lens that is not shorter than the given focal length.
    virtual void jumpToFirstMeaningfulLens(double widestFocalLength) = 0;
    /// Replaces the set-up with the one of a shared set-up file, after reading and checking the whole file; a file
    /// that cannot be used is returned as the error and leaves the set-up in use alone.
    virtual pf::Result<void> loadFromURL(const std::filesystem::path&) = 0;
    /// The current camera's sensor name and aspect-ratio text, for feedback reports.
    virtual std::string currentCameraSensorName() const { return {}; }
    virtual std::string currentCameraAspectRatio() const { return {}; }

protected:
    CameraSetup() = default;
};

}
