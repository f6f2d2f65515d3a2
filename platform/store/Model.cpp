/*
 * Builds the description of a store's entities and checks it as a whole. The building calls append
 * and let repeated names through; validate later walks the finished model and returns the first
 * problem it meets. Each entity keeps a name-to-position map beside its attribute list and another
 * beside its relationship list, and objects use those positions to find their value and relation
 * slots. coerce turns a given value into the form its attribute stores, both for defaults declared
 * here and for later writes to an object.
 */
#include "platform/store/Model.h"

#include "platform/store/Object.h"

#include <fmt/core.h>

#include <cmath>
#include <set>

namespace store {

const char* attributeTypeName(AttributeType type)
{
    switch (type) {
    case AttributeType::text:
        return "text";
    case AttributeType::boolean:
        return "Boolean";
    case AttributeType::integer64:
        return "64-bit integer";
    case AttributeType::double64:
        return "double";
    case AttributeType::float32:
        return "float";
    case AttributeType::date:
        return "date";
    case AttributeType::binary:
        return "binary";
    }
    // Reached only when type holds a number that matches no enumerator, as a cast can produce.
    return "?";
}

pf::Result<Value> AttributeDescription::coerce(const Value& value) const
{
    using Kind = Value::Kind;
    // Null passes before the type is looked at, for required attributes too; whether a required
    // attribute is filled is not decided here.
    if (value.isNull())
        return Value {};
    auto mismatch = [&]() -> pf::Result<Value> {
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the {} attribute \"{}\" cannot hold a {} value", attributeTypeName(type), name,
                valueKindName(value.kind())) };
    };
    // Numeric kinds convert among one another, while text, date and binary must match exactly: the
    // integer 5 given to a text attribute is an error, not "5".
    switch (type) {
    case AttributeType::text:
        return value.kind() == Kind::text ? pf::Result<Value>(value) : mismatch();
    case AttributeType::boolean:
        return value.isNumeric() ? pf::Result<Value>(Value(value.asBool())) : mismatch();
    case AttributeType::integer64:
        // NaN has no integer counterpart, so it is refused before asInteger is asked to convert
        // it.
        if (value.kind() == Kind::real && std::isnan(value.asReal()))
            return mismatch();
        return value.isNumeric() ? pf::Result<Value>(Value(value.asInteger())) : mismatch();
    case AttributeType::double64:
        return value.isNumeric() ? pf::Result<Value>(Value(value.asReal())) : mismatch();
    case AttributeType::float32:
        // Narrowing here makes the stored value carry float precision already: 0.1 becomes about
        // 0.100000001. Setting 0.1 again then yields an equal value, which Object::setValueForKey
        // treats as no change.
        return value.isNumeric() ? pf::Result<Value>(Value(static_cast<float>(value.asReal()))) : mismatch();
    case AttributeType::date:
        return value.kind() == Kind::date ? pf::Result<Value>(value) : mismatch();
    case AttributeType::binary:
        return value.kind() == Kind::binary ? pf::Result<Value>(value) : mismatch();
    }
    return mismatch();
}

// Until setObjectClass replaces the factory, it makes plain Object instances.
EntityDescription::EntityDescription(std::string name)
    : m_name(std::move(name))
    , m_factory([](ObjectSeed seed) { return makeObject<Object>(std::move(seed)); })
{
}

EntityDescription& EntityDescription::addAttribute(AttributeDescription attribute)
{
    // The position is taken before push_back, while size() is still the index the new element will
    // get, and the name is copied before attribute is moved from. emplace leaves an existing entry
    // alone: with two attributes of one name at 0 and 3, lookups find 0, but both stay in the
    // list, where validate notices the repeat.
    m_attributeIndex.emplace(attribute.name, m_attributes.size());
    m_attributes.push_back(std::move(attribute));
    return *this;
}

EntityDescription& EntityDescription::addAttribute(
    std::string name, AttributeType type, Optionality optionality, Value defaultValue)
{
    AttributeDescription attribute { std::move(name), type, optionality, {} };
    // The Object constructor copies defaultValue without coercing it, so the conversion has to
    // happen here. The integer 1 as default of a double64 attribute is kept as the real 1.0.
    auto coerced = attribute.coerce(defaultValue);
    ORV_ASSERT(!coerced.isError(), "an attribute's default value must fit its type");
    attribute.defaultValue = std::move(coerced).value();
    return addAttribute(std::move(attribute));
}

EntityDescription& EntityDescription::addRelationship(RelationshipDescription relationship)
{
    m_relationshipIndex.emplace(relationship.name, m_relationships.size());
    m_relationships.push_back(std::move(relationship));
    return *this;
}

std::optional<std::size_t> EntityDescription::attributeIndex(std::string_view name) const
{
    auto found = m_attributeIndex.find(std::string(name));
    if (found == m_attributeIndex.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::size_t> EntityDescription::relationshipIndex(std::string_view name) const
{
    auto found = m_relationshipIndex.find(std::string(name));
    if (found == m_relationshipIndex.end())
        return std::nullopt;
    return found->second;
}

// The pointer leads into a vector, so a later addAttribute can leave it dangling; an index stays
// valid because elements are only appended.
const AttributeDescription* EntityDescription::attribute(std::string_view name) const
{
    auto index = attributeIndex(name);
    return index ? &m_attributes[*index] : nullptr;
}

const RelationshipDescription* EntityDescription::relationship(std::string_view name) const
{
    auto index = relationshipIndex(name);
    return index ? &m_relationships[*index] : nullptr;
}

Model::Model(std::string name)
    : m_name(std::move(name))
{
}

EntityDescription& Model::addEntity(std::string name)
{
    // Appending to a deque moves no existing element; with a vector, references returned earlier
    // could dangle.
    return m_entities.emplace_back(std::move(name));
}

// A linear search in declaration order, so the first of two entities with the same name wins.
std::optional<std::size_t> Model::entityIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < m_entities.size(); ++i) {
        if (m_entities[i].name() == name)
            return i;
    }
    return std::nullopt;
}

const EntityDescription* Model::entity(std::string_view name) const
{
    auto index = entityIndex(name);
    return index ? &m_entities[*index] : nullptr;
}

EntityDescription* Model::entity(std::string_view name)
{
    auto index = entityIndex(name);
    return index ? &m_entities[*index] : nullptr;
}

void Model::relate(std::string entityName, std::string name, RelationshipKind kind, std::string destination,
    std::string inverse, RelationshipKind inverseKind, DeleteRule rule, DeleteRule inverseRule)
{
    auto* from = entity(entityName);
    auto* to = entity(destination);
    ORV_ASSERT(from && to, "relate() needs both entities in the model");
    // The two descriptions mirror each other. Relating Folder.items (to-many) to Item.folder
    // (to-one) gives Folder a relationship "items" with inverse "folder", and Item a relationship
    // "folder" with inverse "items". Both entities may be the same one, but the two names must
    // then differ for validate to accept them.
    from->addRelationship({ name, destination, kind, inverse, rule });
    to->addRelationship({ inverse, entityName, inverseKind, name, inverseRule });
}

// Accepts 1 to 64 ASCII characters that do not start with a digit. "Z" and "Zone" pass, while
// "Z_a" is refused for its prefix; the test is case-sensitive, so "z_a" passes.
static bool isIdentifier(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0]))
        return false;
    for (char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    // Names beginning "Z_" are the store's own bookkeeping columns and tables.
    return !(name.size() >= 2 && name[0] == 'Z' && name[1] == '_');
}

pf::Result<void> Model::validate() const
{
    auto invalid = [&](std::string message) -> pf::Result<void> {
        return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("model {}: {}", m_name, message) };
    };
    std::set<std::string> entityNames;
    for (const auto& entity : m_entities) {
        if (!isIdentifier(entity.name()))
            return invalid(fmt::format("\"{}\" is not a valid entity name", entity.name()));
        if (!entityNames.insert(entity.name()).second)
            return invalid(fmt::format("the entity {} is declared twice", entity.name()));
        // One set serves attributes and relationships together, so an attribute and a relationship
        // of the same entity cannot share a name.
        std::set<std::string> names;
        for (const auto& attribute : entity.attributes()) {
            if (!isIdentifier(attribute.name) || !names.insert(attribute.name).second)
                return invalid(fmt::format("{}.{} is not a valid or unique name", entity.name(), attribute.name));
        }
        for (const auto& relationship : entity.relationships()) {
            if (!isIdentifier(relationship.name) || !names.insert(relationship.name).second)
                return invalid(fmt::format("{}.{} is not a valid or unique name", entity.name(), relationship.name));
        }
    }
    // A second pass, because a relationship may point to an entity declared later. Names are known
    // to be unique by now, so each lookup by name has one possible answer.
    for (const auto& entity : m_entities) {
        for (const auto& relationship : entity.relationships()) {
            const auto* destination = this->entity(relationship.destination);
            if (!destination)
                return invalid(fmt::format("{}.{} points to the unknown entity {}", entity.name(), relationship.name,
                    relationship.destination));
            // A to-one relationship may be one-way; with no inverse there is nothing further to
            // compare.
            if (relationship.inverse.empty()) {
                if (relationship.kind == RelationshipKind::toMany)
                    return invalid(fmt::format("the to-many {}.{} needs an inverse", entity.name(), relationship.name));
                continue;
            }
            const auto* inverse = destination->relationship(relationship.inverse);
            // The inverse must exist, lead back to this entity and name this very relationship. If
            // A.b names B.a as its inverse but B.a names A.c, the model is rejected.
            if (!inverse || inverse->destination != entity.name() || inverse->inverse != relationship.name)
                return invalid(fmt::format("{}.{} and its inverse {}.{} do not match", entity.name(), relationship.name,
                    relationship.destination, relationship.inverse));
        }
    }
    return {};
}

}
