#pragma once
// Camera: one recording format of one camera in the reference database.

#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/store/Object.h"

#include <string>

namespace orv {

/// A reference camera format: a recording area in millimetres and its label. Main thread only.
class Camera : public store::Object {
public:
    using Object::Object;

    std::string uuid() const { return string("uuid"); }
    bool defaultCamera() const { return boolean("defaultCamera"); }
    std::string cameraManufacturer() const { return string("cameraManufacturer"); }
    std::string formatName() const { return string("formatName"); }
    std::string sensorName() const { return string("sensorName"); }
    std::string aspectRatio() const { return string("aspectRatio"); }
    double verticalSize() const { return real("verticalSize"); }
    double horozontalSize() const { return real("horozontalSize"); }
    std::int64_t sensorOrder() const { return integer("sensorOrder"); }
    std::int64_t order() const { return integer("order"); }
    bool showInImax() const { return boolean("showInImax"); }
    bool showInTessel() const { return boolean("showInTessel"); }
    bool showInPro() const { return boolean("showInPro"); }
    bool showInTesselXL() const { return boolean("showInTesselXL"); }

    /// Width over height; infinite or not a number for a zero height, as the quotient gives.
    double sensorAspectRatio() const;
    /// The name, one space, the format label.
    std::string fullTitle() const;
    /// "36.0 x 24.0": each size in its shortest exact decimal form with at least one decimal place.
    std::string sensorSize() const;
    ObjectDictionary dictionary() const { return toDict(*this); }
};

/// A double in its shortest exact decimal form, always with a fractional part (35 gives "35.0").
std::string shortestDecimalWithFraction(double);

}
