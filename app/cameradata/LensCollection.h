#pragma once
// LensCollection: one lens series of the reference database, with its lenses.

#include "platform/core/Result.h"
#include "platform/store/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace orv {

class LensObject;

/// A reference lens series. Main thread only.
class LensCollection : public store::Object {
public:
    using Object::Object;

    std::string lensSeries() const { return string("lensSeries"); }
    float squeezeRatio() const { return static_cast<float>(real("squeezeRatio")); }
    std::string uuid() const { return string("uuid"); }
    std::vector<std::shared_ptr<LensObject>> lenses() const;

    /// The lenses from shortest to longest focal length.
    std::vector<std::shared_ptr<LensObject>> lensesInOrder() const;
    /// The focal lengths of the default selection, shortest first.
    std::vector<float> checkedLensesInOrder() const;
    void resetAllCheckedLenses() { }
    /// Makes this record the series of the given lenses (a non-empty list): it takes the first lens's series
    /// name, id and squeeze, then saves; the save's outcome is returned.
    pf::Result<void> setUpWithLenses(const std::vector<std::shared_ptr<LensObject>>& lenses);
    /// False without lenses; else the zoom flag of the first lens in focal-length order.
    bool isZoom() const;
};

}
