/*
 * Keeps an object's attribute values and relations in one block of memory, values first, and gives
 * access to them by name. A name is turned into an index by the entity description, and that index
 * selects the slot. Attribute writes are stored here, with the context told before and after;
 * relationship changes are handed to the context entirely, and relationship reads let it load the
 * targets first. The object holds its context weakly, so every use locks it and copes with its
 * absence.
 */
#include "platform/store/Object.h"

#include "platform/store/Context.h"
#include "platform/store/Model.h"

#include <fmt/core.h>

#include <memory>
#include <new>

namespace store {

// The object's own block comes from new std::byte[], which guarantees alignment only up to
// max_align_t.
static_assert(alignof(Value) <= alignof(std::max_align_t));

std::size_t Object::roomBytes(const EntityDescription& entity)
{
    // Relations follow the last value without padding, so the size of a Value must be a multiple
    // of a Relation's alignment. With sizes of 16 and an alignment of 8, three values put the
    // relations at offset 48, which is aligned.
    static_assert(sizeof(Value) % alignof(Relation) == 0);
    return entity.attributes().size() * sizeof(Value) + entity.relationships().size() * sizeof(Relation);
}

Object::Object(ObjectSeed seed)
    : m_model(std::move(seed.model))
    , m_entity(seed.entity)
    , m_context(std::move(seed.context))
{
    auto* room = static_cast<std::byte*>(seed.room);
    // A room given by the seed is used but not owned: m_ownRoom stays empty and the object never
    // frees it. It must hold roomBytes of the entity and outlive the object.
    if (!room) {
        m_ownRoom.reset(new std::byte[roomBytes(*m_entity)]);
        room = m_ownRoom.get();
    }
    const auto& attributes = m_entity->attributes();
    auto* values = reinterpret_cast<Value*>(room);
    // Values about to be read from a row skip the defaults; a new object starts with a copy of
    // each.
    if (seed.readFromRow) {
        std::uninitialized_default_construct_n(values, attributes.size());
    } else {
        std::size_t made = 0;
        try {
            for (; made < attributes.size(); ++made)
                new (values + made) Value(attributes[made].defaultValue);
        } catch (...) {
            // A destructor does not run for an object whose constructor throws, so the finished
            // copies are destroyed by hand. If the third copy throws, made is 2 and values 0 and 1
            // are destroyed.
            std::destroy_n(values, made);
            throw;
        }
    }
    m_values = { values, attributes.size() };
    auto* relations = reinterpret_cast<Relation*>(room + attributes.size() * sizeof(Value));
    std::uninitialized_value_construct_n(relations, m_entity->relationships().size());
    m_relations = { relations, m_entity->relationships().size() };
}

Object::~Object()
{
    // Placement-built elements need explicit destruction, and it must happen before m_ownRoom
    // releases the bytes, which it does after this body. Values are skipped when the flag says
    // none of them owns memory; relations are always destroyed.
    std::destroy(m_relations.begin(), m_relations.end());
    if (!m_valuesHoldNoMemory)
        std::destroy(m_values.begin(), m_values.end());
}

const std::string& Object::entityName() const
{
    return m_entity->name();
}

std::string Object::uriRepresentation() const
{
    // Row id 0 means the object has no row yet. In model "Mail", a Note with row 7 ends in
    // "Mail/Note/p7"; without a row, as the third insertion, it ends in "Mail/Note/t3". The text
    // therefore changes once a row id is set.
    if (m_rowId != 0)
        return fmt::format("orvane-store://{}/{}/p{}", m_model->name(), m_entity->name(), m_rowId);
    return fmt::format("orvane-store://{}/{}/t{}", m_model->name(), m_entity->name(), m_insertionOrder);
}

std::shared_ptr<Context> Object::context() const
{
    return m_context.lock();
}

// The index fits m_values because the constructor makes one slot per attribute in declaration
// order. An attribute added to the entity afterwards would have no slot in existing objects.
std::size_t Object::attributeIndexOrAssert(std::string_view name) const
{
    auto index = m_entity->attributeIndex(name);
    ORV_ASSERT(index.has_value(), "no attribute of that name in the entity");
    return *index;
}

std::size_t Object::relationshipIndexOrAssert(std::string_view name) const
{
    auto index = m_entity->relationshipIndex(name);
    ORV_ASSERT(index.has_value(), "no relationship of that name in the entity");
    return *index;
}

pf::Result<Value> Object::valueForKey(std::string_view name) const
{
    auto index = m_entity->attributeIndex(name);
    if (!index)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the entity {} has no attribute named \"{}\"", m_entity->name(), name) };
    return m_values[*index];
}

pf::Result<void> Object::setValueForKey(std::string_view name, const Value& value)
{
    auto index = m_entity->attributeIndex(name);
    if (!index)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the entity {} has no attribute named \"{}\"", m_entity->name(), name) };
    auto coerced = m_entity->attributes()[*index].coerce(value);
    if (coerced.isError())
        return coerced.error();
    // The comparison uses the coerced value, so the integer 3 written to a double64 attribute
    // holding 3.0 is no change and the context hears nothing.
    if (m_values[*index] == coerced.value())
        return {};
    // willChange has to come before the write, while the object still holds the old value. Without
    // a context the value is stored all the same.
    if (auto context = m_context.lock())
        context->willChange(*this);
    m_values[*index] = std::move(coerced).value();
    // The new value may own memory, such as a long text, so the destructor must destroy the values
    // from now on.
    m_valuesHoldNoMemory = false;
    if (auto context = m_context.lock())
        context->markUpdated(*this);
    return {};
}

Value Object::value(std::string_view name) const
{
    return m_values[attributeIndexOrAssert(name)];
}

void Object::setValue(std::string_view name, const Value& value)
{
    auto set = setValueForKey(name, value);
    ORV_ASSERT(!set.isError(), "setValue with an unknown attribute or a value of the wrong kind");
}

std::string Object::string(std::string_view name) const
{
    return m_values[attributeIndexOrAssert(name)].asText();
}

bool Object::boolean(std::string_view name) const
{
    return m_values[attributeIndexOrAssert(name)].asBool();
}

std::int64_t Object::integer(std::string_view name) const
{
    return m_values[attributeIndexOrAssert(name)].asInteger();
}

double Object::real(std::string_view name) const
{
    return m_values[attributeIndexOrAssert(name)].asReal();
}

std::optional<pf::Date> Object::date(std::string_view name) const
{
    const auto& value = m_values[attributeIndexOrAssert(name)];
    // Null yields nullopt here, so callers can tell an unset date from a real one.
    if (value.kind() != Value::Kind::date)
        return std::nullopt;
    return value.asDate();
}

std::optional<std::string> Object::optionalString(std::string_view name) const
{
    const auto& value = m_values[attributeIndexOrAssert(name)];
    if (value.kind() != Value::Kind::text)
        return std::nullopt;
    return value.asText();
}

std::shared_ptr<Object> Object::relatedObject(std::string_view name) const
{
    auto index = relationshipIndexOrAssert(name);
    ORV_ASSERT(m_entity->relationships()[index].kind == RelationshipKind::toOne, "relatedObject on a to-many");
    // Loading must precede the read of targets, and it may fill them even though this method is
    // const, hence the cast. Without a context, only targets already present are seen.
    if (auto context = m_context.lock())
        context->ensureLoaded(const_cast<Object&>(*this), index);
    const auto& targets = m_relations[index].targets;
    // Targets are weak references, so the result is null both when none is set and when the target
    // no longer exists.
    return targets.empty() ? nullptr : targets.front().lock();
}

void Object::setRelatedObject(std::string_view name, const std::shared_ptr<Object>& target)
{
    auto index = relationshipIndexOrAssert(name);
    ORV_ASSERT(m_entity->relationships()[index].kind == RelationshipKind::toOne, "setRelatedObject on a to-many");
    // The context makes the change, so without one the call has no effect. A null target is passed
    // on, unlike in addRelatedObject.
    if (auto context = m_context.lock())
        context->setToOne(*this, index, target);
}

std::vector<std::shared_ptr<Object>> Object::relatedObjects(std::string_view name) const
{
    auto index = relationshipIndexOrAssert(name);
    ORV_ASSERT(m_entity->relationships()[index].kind == RelationshipKind::toMany, "relatedObjects on a to-one");
    if (auto context = m_context.lock())
        context->ensureLoaded(const_cast<Object&>(*this), index);
    std::vector<std::shared_ptr<Object>> result;
    for (const auto& weak : m_relations[index].targets) {
        // Targets that no longer exist are left out, so the result can be shorter than the stored
        // list.
        if (auto target = weak.lock())
            result.push_back(std::move(target));
    }
    return result;
}

void Object::addRelatedObject(std::string_view name, const std::shared_ptr<Object>& target)
{
    auto index = relationshipIndexOrAssert(name);
    ORV_ASSERT(m_entity->relationships()[index].kind == RelationshipKind::toMany, "addRelatedObject on a to-one");
    // A null target is ignored before the context is involved; removeRelatedObject does the same.
    if (!target)
        return;
    if (auto context = m_context.lock())
        context->addToMany(*this, index, target);
}

void Object::removeRelatedObject(std::string_view name, const std::shared_ptr<Object>& target)
{
    auto index = relationshipIndexOrAssert(name);
    ORV_ASSERT(m_entity->relationships()[index].kind == RelationshipKind::toMany, "removeRelatedObject on a to-one");
    if (!target)
        return;
    if (auto context = m_context.lock())
        context->removeToMany(*this, index, target);
}

}
