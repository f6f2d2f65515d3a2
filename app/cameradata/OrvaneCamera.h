#pragma once
// OrvaneCamera: the camera format in use, copied from a reference camera or a custom camera.

#include "platform/core/PropertyList.h"
#include "platform/core/Result.h"

#include <optional>
#include <string>

namespace orv {

class Camera;
class CustomCamera;

/// A copy of a camera's id, name, label, sensor size and custom flag. A value: later edits of the record it was
/// made from do not reach it. Any thread.
class OrvaneCamera {
public:
    /// The starting values: a default film format whose id "UUID" names no record.
    OrvaneCamera() = default;
    /// The starting values, with size, id, name and label taken from the camera when one is given.
    explicit OrvaneCamera(const Camera*);
    explicit OrvaneCamera(const CustomCamera&);

    double horozontalSize { 22.0 };
    double verticalSize { 16.0 };
    std::string uuid { "UUID" };
    bool customCamera { false };
    std::string sensorName { "Standard 35mm Film" };
    std::string aspectRatio { "1.37:1 (Academy Open Gate)" };

    /// Width over height; infinite or not a number for a zero height.
    double sensorAspectRatio() const { return horozontalSize / verticalSize; }
    /// The name, one space, the label.
    std::string fullTitle() const { return sensorName + " " + aspectRatio; }
    /// "22.0 x 16.0".
    std::string sensorSize() const;

    /// The encoded form: the six properties by name.
    pf::PropertyList dictionary() const;
    /// Reads the encoded form; every key is required with a value of its kind (a whole number reads as a size).
    static std::optional<OrvaneCamera> fromDictionary(const pf::PropertyList&);

    bool operator==(const OrvaneCamera&) const = default;
};

/// The JSON form: the six properties by name (the set-up export writes it through `dict`).
pf::PropertyList jsonValue(const OrvaneCamera&);
pf::Result<void> fromJsonValue(const pf::PropertyList&, OrvaneCamera&);

}
