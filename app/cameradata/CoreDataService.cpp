/*
 * Provides the shared database operations, each taking an entity type whose name goes into a
 * request on the one context given at construction. The look-ups build on one another: finding by
 * id uses the first-object look-up, which uses the general fetch. Read failures are printed and
 * turned into an empty result, whereas delete and save hand their error back. Inserted objects
 * stay pending until someone saves.
 */
#include "app/cameradata/CoreDataService.h"

#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/core/Console.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Object.h"

#include <fmt/core.h>

namespace orv {

CoreDataService::CoreDataService(std::shared_ptr<store::Context> context)
    : m_context(std::move(context))
{
}

CoreDataService::~CoreDataService() = default;

static void reportFetchError(const pf::Error& error)
{
    pf::console(fmt::format(" error: {}", error.message));
}

pf::Result<void> CoreDataService::deleteAllObjects(EntityType type)
{
    ORV_ASSERT_MAIN_THREAD();
    auto fetched = m_context->fetch(store::FetchRequest::of(std::string(entityName(type))));
    // Returns before anything is marked for deletion, so a failed fetch leaves the context as it
    // was.
    if (fetched.isError()) {
        reportFetchError(fetched.error());
        return fetched.error();
    }
    for (const auto& object : fetched.value())
        m_context->deleteObject(object);
    // One save covers all the deletions. It works on the whole context, so changes already pending
    // there are saved too.
    return saveContext(*m_context);
}

// Takes the context as a parameter and calls save without asking for changes first, unlike
// `saveContextChanges`.
pf::Result<void> CoreDataService::saveContext(store::Context& context)
{
    ORV_ASSERT_MAIN_THREAD();
    auto saved = context.save();
    if (saved.isError())
        logUnresolvedError(saved.error());
    return saved;
}

// Null means either no match or a failed fetch, which was printed. No sort order is given, so
// callers should not rely on which of several matches comes first.
std::shared_ptr<store::Object> CoreDataService::returnFirstObjectOfType(
    EntityType type, const std::optional<store::Predicate>& predicate)
{
    auto objects = fetchEntitiesRequest(type, predicate);
    return objects.empty() ? nullptr : objects.front();
}

std::shared_ptr<store::Object> CoreDataService::returnNewObjectOfType(EntityType type)
{
    ORV_ASSERT_MAIN_THREAD();
    auto inserted = m_context->insertObject(entityName(type));
    // A failed insert is treated as a programming error, an entity the model does not know, and
    // not as something the caller handles.
    ORV_ASSERT(!inserted.isError(), "the service's store has no such entity");
    return std::move(inserted).value();
}

std::shared_ptr<store::Object> CoreDataService::returnNewObject(EntityType type, bool isNew, const std::string& id)
{
    // With `isNew` true the id is ignored. With it false, a look-up that finds nothing, or fails,
    // still ends in a new object, so the result alone does not tell whether the object existed.
    if (!isNew) {
        if (auto found = findItemWithID(id, type))
            return found;
    }
    return returnNewObjectOfType(type);
}

std::shared_ptr<store::Object> CoreDataService::findItemWithID(const std::string& id, EntityType type)
{
    return returnFirstObjectOfType(type, store::Predicate::equal("uuid", id));
}

std::size_t CoreDataService::countEntitiesRequest(
    EntityType type, const std::optional<store::Predicate>& predicate, const std::vector<store::SortDescriptor>& sortBy)
{
    ORV_ASSERT_MAIN_THREAD();
    auto request = store::FetchRequest::of(std::string(entityName(type)));
    request.predicate = predicate;
    request.sortDescriptors = sortBy;
    auto counted = m_context->count(request);
    if (counted.isError()) {
        reportFetchError(counted.error());
        // A failed count looks the same as no objects, so 0 should not be taken as proof that the
        // store is empty.
        return 0;
    }
    return counted.value();
}

std::vector<std::string> CoreDataService::fetchDictionaryRequest(EntityType type, const std::string& key,
    const std::optional<store::Predicate>& predicate, const std::optional<std::string>& sortKey)
{
    ORV_ASSERT_MAIN_THREAD();
    auto values = m_context->distinctValues(entityName(type), key, predicate, sortKey);
    if (values.isError()) {
        reportFetchError(values.error());
        return {};
    }
    // Each value is wrapped in a dictionary of one entry so that the shared filter can drop those
    // that are not text. Values "A", 3 and "B" come back as "A" and "B", in the order the context
    // gave them.
    std::vector<ObjectDictionary> dictionaries;
    for (auto& value : values.value())
        dictionaries.push_back(ObjectDictionary { { key, std::move(value) } });
    return convertDictionaryToStringArray(dictionaries, key);
}

std::vector<std::string> CoreDataService::convertDictionaryToStringArray(
    const std::vector<ObjectDictionary>& dictionaries, const std::string& key)
{
    std::vector<std::string> texts;
    for (const auto& dictionary : dictionaries) {
        // One value of another kind rejects the whole dictionary, even under a different key: with
        // key "name", { name: "A", size: 2 } adds nothing. A dictionary without the key is skipped
        // too, so the result can be shorter than the input and positions do not correspond.
        bool allTexts = true;
        for (const auto& [name, value] : dictionary)
            allTexts = allTexts && value.kind() == store::Value::Kind::text;
        auto found = dictionary.find(key);
        if (allTexts && found != dictionary.end())
            texts.push_back(found->second.asText());
    }
    return texts;
}

// The predicate, sort order and limit go to the context as part of the request, so the limit
// applies to the matches in sorted order. An empty vector means no match or a failed fetch.
std::vector<std::shared_ptr<store::Object>> CoreDataService::fetchEntitiesRequest(EntityType type,
    const std::optional<store::Predicate>& predicate, const std::vector<store::SortDescriptor>& sortBy,
    std::optional<std::size_t> limit)
{
    ORV_ASSERT_MAIN_THREAD();
    auto request = store::FetchRequest::of(std::string(entityName(type)));
    request.predicate = predicate;
    request.sortDescriptors = sortBy;
    request.limit = limit;
    auto fetched = m_context->fetch(request);
    if (fetched.isError()) {
        reportFetchError(fetched.error());
        return {};
    }
    return std::move(fetched).value();
}

}
