#pragma once
// CameraPackage: one saved set-up (camera, lens series with its checked lenses, extender, frame lines shown).

#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/store/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class FramelineMarkings;
class LensBag;
class OrvaneCamera;
class RangeExtender;

/// A favourite (pinned) or recent set-up of the user's store. Main thread only.
class CameraPackage : public store::Object {
public:
    using Object::Object;

    std::optional<std::string> title() const { return optionalString("title"); }
    void setTitle(const std::string& value) { setValue("title", value); }
    std::string cameraTitle() const { return string("cameraTitle"); }
    std::optional<std::string> cameraID() const { return optionalString("cameraID"); }
    std::optional<std::string> cameraMatchID() const { return optionalString("cameraMatchID"); }
    std::optional<std::string> lensSeriesID() const { return optionalString("lensSeriesID"); }
    std::string lenses() const { return string("lenses"); }
    std::optional<std::string> extenderID() const { return optionalString("extenderID"); }
    double timeStamp() const { return real("timeStamp"); }
    bool pinnedPackage() const { return boolean("pinnedPackage"); }
    void setPinnedPackage(bool value) { setValue("pinnedPackage", value); }
    std::vector<std::shared_ptr<FramelineMarkings>> framelineMarkings() const;

    /// The user's title, else "<camera title> : <series>".
    std::string theTitle() const;
    /// Records the set-up in use and saves at once; the title, pin and match id stay.
    void updatePreviousCamera(LensBag&, const OrvaneCamera&, const RangeExtender*,
        const std::vector<std::shared_ptr<FramelineMarkings>>& shown);
    /// The checked focal lengths, rounded to one place and joined with " / ".
    std::string cleanedLenses() const;
    std::vector<float> selectedLenses() const;
    /// Shows every frame-line set-up recorded here, saving each.
    void showAllCurrentFrameLines();
    ObjectDictionary dictionary() const { return toDict(*this); }
};

}
