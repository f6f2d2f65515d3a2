#pragma once
// CoreDataService: the generic fetch, count, distinct-value, look-up, insert, delete and save operations that
// every database service builds on.

#include "app/cameradata/EntityType.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/core/Result.h"
#include "platform/store/Predicate.h"
#include "platform/store/SortDescriptor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace store {
class Context;
class Object;
}

namespace orv {

/// The base of the database services, over one context. Every outside value in a predicate is bound, never
/// spliced. A failed fetch or count prints " error: " with the reason and gives an empty result; a failed save
/// prints "Unresolved error " and is returned, the changes staying pending in the context. Main thread only.
class CoreDataService {
public:
    virtual ~CoreDataService();
    CoreDataService(const CoreDataService&) = delete;
    CoreDataService& operator=(const CoreDataService&) = delete;

    const std::shared_ptr<store::Context>& context() const { return m_context; }

    /// Deletes every object of the entity, then saves once (also when there was none).
    pf::Result<void> deleteAllObjects(EntityType);
    /// Saves the context, also when it has no changes.
    pf::Result<void> saveContext(store::Context&);
    std::shared_ptr<store::Object> returnFirstObjectOfType(EntityType, const std::optional<store::Predicate>& = {});
    std::shared_ptr<store::Object> returnNewObjectOfType(EntityType);
    /// A new object, or with `isNew` false the object of that id when there is one. A new object never gets the id.
    std::shared_ptr<store::Object> returnNewObject(EntityType, bool isNew = true, const std::string& id = "");
    /// The first object whose `uuid` equals the id.
    std::shared_ptr<store::Object> findItemWithID(const std::string& id, EntityType);
    std::size_t countEntitiesRequest(
        EntityType, const std::optional<store::Predicate>& = {}, const std::vector<store::SortDescriptor>& sortBy = {});
    /// The distinct texts of one attribute, sorted ascending by `sortKey` compared case-insensitively.
    std::vector<std::string> fetchDictionaryRequest(EntityType, const std::string& key,
        const std::optional<store::Predicate>& = {}, const std::optional<std::string>& sortKey = {});
    /// The text values under `key` of the dictionaries whose values are all texts.
    static std::vector<std::string> convertDictionaryToStringArray(
        const std::vector<ObjectDictionary>&, const std::string& key);
    std::vector<std::shared_ptr<store::Object>> fetchEntitiesRequest(EntityType,
        const std::optional<store::Predicate>& = {}, const std::vector<store::SortDescriptor>& sortBy = {},
        std::optional<std::size_t> limit = {});

protected:
    explicit CoreDataService(std::shared_ptr<store::Context>);

private:
    std::shared_ptr<store::Context> m_context;
};

}
