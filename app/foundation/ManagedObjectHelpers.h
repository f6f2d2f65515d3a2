#pragma once
// Helpers every stored record of the program uses: saving its context, its dictionary form and look-ups beside it.

#include "platform/core/Result.h"
#include "platform/store/Predicate.h"
#include "platform/store/Value.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {
class Object;
}

namespace orv {

/// A record's attributes by name; an attribute without a value holds the null value.
using ObjectDictionary = std::map<std::string, store::Value>;

/// Prints the "Unresolved error " line of a failed save or load: the reason, ", " and its details.
void logUnresolvedError(const pf::Error&);

/// Saves the context the object belongs to. A failed save writes one "Unresolved error " console line, leaves the
/// changes pending in the context and is returned to the caller; an object without a context saves nothing.
/// Main thread only.
pf::Result<void> save(const store::Object&);
/// The same save, for callers already on the context's thread (every context here is a main-thread one).
pf::Result<void> safeSave(const store::Object&);

/// Every attribute of the object's entity (relationships left out), keyed by its name.
ObjectDictionary toDict(const store::Object&);

/// Adds to, or removes from, the to-many relationship of that name, keeping the inverse in step.
void addObject(store::Object&, const std::shared_ptr<store::Object>& value, std::string_view key);
void removeObject(store::Object&, const std::shared_ptr<store::Object>& value, std::string_view key);

/// The objects of the named entity in the object's context that match, in the store's order. A failed fetch
/// prints " error: " with the reason and gives an empty list, as does an object without a context.
std::vector<std::shared_ptr<store::Object>> findItemWithPredicate(
    const store::Object&, const store::Predicate&, std::string_view type);
/// The first object of the named entity whose attribute `id` equals the text, bound as a value.
std::shared_ptr<store::Object> findItemWithID(const store::Object&, std::string_view id, std::string_view type);

}
