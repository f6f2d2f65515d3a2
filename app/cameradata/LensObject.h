#pragma once
// LensObject: one lens (one focal length of a series) in the reference database.

#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/store/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

class LensCollection;

/// A reference lens. Main thread only.
class LensObject : public store::Object {
public:
    using Object::Object;

    std::string uuid() const { return string("uuid"); }
    std::string lensSeries() const { return string("lensSeries"); }
    bool lensSet() const { return boolean("lensSet"); }
    std::string manufacturer() const { return string("manufacturer"); }
    float squeezeRatio() const { return static_cast<float>(real("squeezeRatio")); }
    float lensMM() const { return static_cast<float>(real("lensMM")); }
    bool zoom() const { return boolean("zoom"); }
    bool defaultLens() const { return boolean("defaultLens"); }
    std::optional<std::string> zoomRange() const { return optionalString("zoomRange"); }
    std::int64_t order() const { return integer("order"); }
    float minImageCircle() const { return static_cast<float>(real("minImageCircle")); }
    float maxImageCircle() const { return static_cast<float>(real("maxImageCircle")); }
    std::shared_ptr<LensCollection> lensCollection() const;

    /// Every attribute by name; the relationship is left out.
    ObjectDictionary dictionary() const { return toDict(*this); }
    std::string fullLensManufacturerDescription() const { return lensSeries(); }
    float lensNumber() const { return lensMM(); }
    /// "SHOW" for a lens of the default selection, else "HIDE".
    std::string showLensByDefault() const { return lensSet() ? "SHOW" : "HIDE"; }
};

}
