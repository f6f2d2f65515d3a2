#pragma once
// Model: the entities of one store as data, with their typed attributes and their relationships.

#include "platform/core/Result.h"
#include "platform/store/ObjectSeed.h"
#include "platform/store/Value.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace store {

class Object;

enum class AttributeType { text, boolean, integer64, double64, float32, date, binary };

const char* attributeTypeName(AttributeType);

enum class Optionality { optional, required };

struct AttributeDescription {
    std::string name;
    AttributeType type { AttributeType::text };
    /// A required attribute must hold a value when its object is saved; an optional one may stay null.
    Optionality optionality { Optionality::optional };
    /// What a newly inserted object holds; null when none is given.
    Value defaultValue;

    /// The value as this attribute stores it (an integer given to a real attribute becomes a real, a real given
    /// to a 32-bit float is rounded to float), or an error for a value of another kind. Null always fits.
    pf::Result<Value> coerce(const Value&) const;
};

enum class RelationshipKind { toOne, toMany };
enum class DeleteRule { nullify, cascade };

struct RelationshipDescription {
    std::string name;
    std::string destination;
    RelationshipKind kind { RelationshipKind::toOne };
    /// The relationship of the destination that points back; every to-many relationship has one.
    std::string inverse;
    DeleteRule deleteRule { DeleteRule::nullify };
};

/// One entity: its attributes and relationships in declaration order, and the class its objects are made of.
/// Built on one thread, then read-only and safe to read from any.
class EntityDescription {
public:
    using Factory = std::function<std::shared_ptr<Object>(ObjectSeed)>;

    explicit EntityDescription(std::string name);

    const std::string& name() const { return m_name; }
    const std::vector<AttributeDescription>& attributes() const { return m_attributes; }
    const std::vector<RelationshipDescription>& relationships() const { return m_relationships; }

    EntityDescription& addAttribute(AttributeDescription);
    EntityDescription& addAttribute(
        std::string name, AttributeType, Optionality = Optionality::optional, Value defaultValue = {});
    EntityDescription& addRelationship(RelationshipDescription);

    std::optional<std::size_t> attributeIndex(std::string_view name) const;
    std::optional<std::size_t> relationshipIndex(std::string_view name) const;
    const AttributeDescription* attribute(std::string_view name) const;
    const RelationshipDescription* relationship(std::string_view name) const;

    /// Objects of this entity are made as T, a subclass of Object constructible from an ObjectSeed.
    template <class T> EntityDescription& setObjectClass()
    {
        m_factory = [](ObjectSeed seed) { return makeObject<T>(std::move(seed)); };
        return *this;
    }
    const Factory& factory() const { return m_factory; }

private:
    std::string m_name;
    std::vector<AttributeDescription> m_attributes;
    std::vector<RelationshipDescription> m_relationships;
    std::unordered_map<std::string, std::size_t> m_attributeIndex;
    std::unordered_map<std::string, std::size_t> m_relationshipIndex;
    Factory m_factory;
};

/// A store's model. Built once, validated when a container opens it, then shared read-only (any thread).
class Model {
public:
    explicit Model(std::string name);

    const std::string& name() const { return m_name; }
    /// The version of the model's schema, which its stores carry (1 unless set): raised whenever a later program
    /// stores more than an earlier one can keep, so that the earlier one opens such a store read-only.
    int version() const { return m_version; }
    void setVersion(int version) { m_version = version; }
    /// References stay valid while the model lives, also across later additions.
    EntityDescription& addEntity(std::string name);
    const EntityDescription* entity(std::string_view name) const;
    EntityDescription* entity(std::string_view name);
    const std::deque<EntityDescription>& entities() const { return m_entities; }
    std::optional<std::size_t> entityIndex(std::string_view name) const;

    /// Adds a relationship and its inverse in one step.
    void relate(std::string entity, std::string name, RelationshipKind, std::string destination, std::string inverse,
        RelationshipKind inverseKind, DeleteRule = DeleteRule::nullify, DeleteRule inverseRule = DeleteRule::nullify);

    /// Checks names (letters, digits and underscores), uniqueness, destinations and inverses.
    pf::Result<void> validate() const;

private:
    std::string m_name;
    int m_version { 1 };
    std::deque<EntityDescription> m_entities;
};

}
