/*
 * Gives stored objects shortcuts for saving, listing attributes, editing to-many relationships and
 * finding other objects. Saving and searching go through the object's own context, and without one
 * they do nothing or find nothing. Failed saves and fetches are printed to the console; a save
 * also returns its error, whereas a search answers with an empty list.
 */
#include "app/foundation/ManagedObjectHelpers.h"

#include "platform/core/Console.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"

#include <fmt/core.h>

namespace orv {

void logUnresolvedError(const pf::Error& error)
{
    pf::console(fmt::format("Unresolved error {}, {{code = {}}}", error.message, pf::errorCodeName(error.code)));
}

static pf::Result<void> saveContextOf(const store::Object& object)
{
    auto context = object.context();
    // An object without a context counts as a successful save, so success alone does not prove
    // that something was stored.
    if (!context)
        return {};
    auto saved = context->save();
    if (saved.isError())
        logUnresolvedError(saved.error());
    return saved;
}

pf::Result<void> save(const store::Object& object)
{
    return saveContextOf(object);
}

pf::Result<void> safeSave(const store::Object& object)
{
    return saveContextOf(object);
}

ObjectDictionary toDict(const store::Object& object)
{
    ObjectDictionary dictionary;
    // Walks the entity's description rather than the values that are set, so unset attributes get
    // an entry too.
    for (const auto& attribute : object.entity().attributes())
        dictionary.emplace(attribute.name, object.value(attribute.name));
    return dictionary;
}

void addObject(store::Object& object, const std::shared_ptr<store::Object>& value, std::string_view key)
{
    const auto* relationship = object.entity().relationship(key);
    // An unknown key or a to-one relationship is ignored silently; the caller gets no sign that
    // nothing was added.
    if (!relationship || relationship->kind != store::RelationshipKind::toMany)
        return;
    object.addRelatedObject(key, value);
}

void removeObject(store::Object& object, const std::shared_ptr<store::Object>& value, std::string_view key)
{
    const auto* relationship = object.entity().relationship(key);
    if (!relationship || relationship->kind != store::RelationshipKind::toMany)
        return;
    object.removeRelatedObject(key, value);
}

std::vector<std::shared_ptr<store::Object>> findItemWithPredicate(
    const store::Object& object, const store::Predicate& predicate, std::string_view type)
{
    auto context = object.context();
    // An entity name the model does not know ends here with an empty list and no console line,
    // before a request is built.
    if (!context || !context->model().entity(type))
        return {};
    auto fetched = context->fetch(store::FetchRequest::of(std::string(type)).where(predicate));
    if (fetched.isError()) {
        pf::console(fmt::format(" error: {}", fetched.error().message));
        return {};
    }
    return std::move(fetched).value();
}

std::shared_ptr<store::Object> findItemWithID(const store::Object& object, std::string_view id, std::string_view type)
{
    // Fetches the full list of matches and takes the first, so duplicates of an id raise no error.
    // Null means no match, no context, an unknown entity or a failed fetch.
    auto found = findItemWithPredicate(object, store::Predicate::equal("id", std::string(id)), type);
    return found.empty() ? nullptr : found.front();
}

}
