/*
 * Turns a graph of stored objects into nested dictionaries and arrays. The two convert methods
 * call each other and share one set of reached objects, so an object found through a relationship
 * is expanded at most once per parser, even when relationships form a loop.
 */
#include "app/cameradata/ManagedParser.h"

#include "platform/store/Model.h"
#include "platform/store/Object.h"

#include <cctype>

namespace orv {

std::shared_ptr<ManagedParser> ManagedParser::create()
{
    return std::shared_ptr<ManagedParser>(new ManagedParser());
}

static bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, hence the casts to unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

PlainValue::Array ManagedParser::convertToArray(
    const std::vector<std::shared_ptr<store::Object>>* objects, const std::optional<std::string>& parentNode)
{
    PlainValue::Array array;
    if (!objects)
        return array;
    for (const auto& object : *objects) {
        if (!object || m_parsedObjs.count(object.get()))
            continue;
        m_parsedObjs.insert(object.get());
        // The set knows objects by address only; holding them here keeps an address from being
        // reused by another object while the parser lives.
        m_reached.push_back(object);
        array.push_back(PlainValue { convertToDictionary(object, parentNode) });
    }
    return array;
}

PlainValue::Dictionary ManagedParser::convertToDictionary(
    const std::shared_ptr<store::Object>& object, const std::optional<std::string>& parentNode)
{
    PlainValue::Dictionary dictionary;
    if (!object)
        return dictionary;
    const auto& entity = object->entity();
    // The name of the starting entity is handed down unchanged through every level. Members with
    // that name are skipped whatever their case, so from an entity "LensCollection" a lens's
    // "lensCollection" link back is left out.
    std::string node = parentNode.value_or(entity.name());
    for (const auto& attribute : entity.attributes()) {
        if (equalIgnoringCase(attribute.name, node))
            continue;
        auto value = object->value(attribute.name);
        if (!value.isNull())
            dictionary.emplace(attribute.name, PlainValue { std::move(value) });
    }
    for (const auto& relationship : entity.relationships()) {
        if (equalIgnoringCase(relationship.name, node))
            continue;
        if (relationship.kind == store::RelationshipKind::toMany) {
            auto members = object->relatedObjects(relationship.name);
            // A to-many relationship gets its entry even when the array is empty, while a missing
            // to-one object gets none.
            dictionary.emplace(relationship.name, PlainValue { convertToArray(&members, node) });
            continue;
        }
        auto related = object->relatedObject(relationship.name);
        if (!related || m_parsedObjs.count(related.get()))
            continue;
        m_parsedObjs.insert(related.get());
        m_reached.push_back(related);
        if (related->entityName() != node)
            dictionary.emplace(relationship.name, PlainValue { convertToDictionary(related, node) });
    }
    return dictionary;
}

}
