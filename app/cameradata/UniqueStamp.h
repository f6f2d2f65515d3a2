#pragma once
// Time-stamp ids that never collide with an id already in use.

#include <functional>
#include <string>
#include <string_view>

namespace store {
class Object;
}

namespace orv {

/// The stamp text (seconds since 1970, shortest form with a fraction), raised by the smallest step a double can
/// take until `taken` is false for it, so records made within one clock tick still get distinct, ordered ids.
std::string uniqueTimeStamp(double seconds, const std::function<bool(const std::string&)>& taken);
/// Now, made unique among the `attribute` values of the entity's objects in the object's context (unsaved ones
/// included); the object itself does not count.
std::string uniqueTimeStamp(const store::Object& beside, std::string_view entity, std::string_view attribute);

}
