#pragma once
// CustomCamera: a camera the user defined by its sensor size, kept in the user's database.

#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/core/PropertyList.h"
#include "platform/store/Object.h"

#include <optional>
#include <string>

namespace orv {

/// A user-defined camera format. Main thread only.
class CustomCamera : public store::Object {
public:
    using Object::Object;

    double horozontalSize() const { return real("horozontalSize"); }
    void setHorozontalSize(double value) { setValue("horozontalSize", value); }
    double verticalSize() const { return real("verticalSize"); }
    void setVerticalSize(double value) { setValue("verticalSize", value); }
    std::optional<pf::Date> lastUsed() const { return date("lastUsed"); }
    std::optional<std::string> uuid() const { return optionalString("uuid"); }
    std::string customCameraMake() const { return string("customCameraMake"); }
    void setCustomCameraMake(const std::string& value) { setValue("customCameraMake", value); }
    std::string customCameraAspect() const { return string("customCameraAspect"); }
    void setCustomCameraAspect(const std::string& value) { setValue("customCameraAspect", value); }

    std::string sensorName() const { return customCameraMake(); }
    std::string aspectRatio() const { return customCameraAspect(); }
    ObjectDictionary dictionary() const { return toDict(*this); }
    /// The name, one space, the label.
    std::string fullTitle() const { return sensorName() + " " + aspectRatio(); }
    double sensorAspectRatio() const { return horozontalSize() / verticalSize(); }
    void updateLastUsed();
    std::string emailDescription() const;
    /// Takes a camera over from a dictionary: always a new id and `lastUsed`, then the sizes (only finite ones
    /// from 1 to 100 mm), make and label that are present with the right kind; then saves.
    void setUp(const pf::PropertyList& dictionary);
    /// "20.96 x 11.78".
    std::string sensorDesc() const;
    /// "Sensor Size H:20.96mm x V:11.78mm".
    std::string chipSizeString() const;
    /// The defaults of a camera made in the picker, with a new id; then saves.
    void setDefaultValuesForCustomCamera();

private:
    void giveNewId();
};

}
