#pragma once
// RangeExtender: an extender or anamorphic adapter between lens and camera, from the reference database.

#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/store/Object.h"

#include <string>

namespace orv {

/// A reference range extender. Main thread only.
class RangeExtender : public store::Object {
public:
    using Object::Object;

    std::string manufacturer() const { return string("manufacturer"); }
    std::string model() const { return string("model"); }
    std::string uuid() const { return string("uuid"); }
    double magnification() const { return real("magnification"); }
    double squeeze() const { return real("squeeze"); }
    std::int64_t order() const { return integer("order"); }

    /// The model, and for a squeeze above 1 " squeeze " with the squeeze to one place in the user's locale
    /// ("X squeeze 1.3").
    std::string fullTitle() const;
    ObjectDictionary dictionary() const { return toDict(*this); }
};

}
