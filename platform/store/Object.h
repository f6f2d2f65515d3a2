#pragma once
// Object: one row of a store, live in one context; entity classes of the program derive from it.

#include "platform/core/Result.h"
#include "platform/store/ObjectSeed.h"
#include "platform/store/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class Context;
class EntityDescription;
class Model;

/// A managed object. A context keeps exactly one object per row, so state held on it survives a refetch.
/// Reading an attribute that holds no value gives null (`value`) or the empty text, 0 or false (typed readers).
/// Attribute names in the typed readers and writers are the program's own and must exist (asserted);
/// names that come from outside go through `valueForKey` and `setValueForKey`, which report an error.
/// Main thread only, like its context.
class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(ObjectSeed);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const EntityDescription& entity() const { return *m_entity; }
    const std::string& entityName() const;
    /// Empty once the object was deleted and that deletion saved, or when its context is gone.
    std::shared_ptr<Context> context() const;

    bool isInserted() const { return m_inserted; }
    bool isDeleted() const { return m_deleted; }
    bool isUpdated() const { return m_updated; }
    bool hasChanges() const { return m_inserted || m_deleted || m_updated; }
    /// The row's key once saved; 0 before.
    std::int64_t rowId() const { return m_rowId; }
    /// A text naming this object in its store, "orvane-store://<model>/<entity>/p<row>"; an unsaved object has a
    /// temporary one ending in "t<number>" instead, which changes when it is saved.
    std::string uriRepresentation() const;

    pf::Result<Value> valueForKey(std::string_view name) const;
    pf::Result<void> setValueForKey(std::string_view name, const Value&);

    Value value(std::string_view name) const;
    void setValue(std::string_view name, const Value&);
    std::string string(std::string_view name) const;
    bool boolean(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    double real(std::string_view name) const;
    std::optional<pf::Date> date(std::string_view name) const;
    std::optional<std::string> optionalString(std::string_view name) const;

    /// To-one relationships; null when none. Setting keeps the inverse side in step.
    std::shared_ptr<Object> relatedObject(std::string_view relationship) const;
    void setRelatedObject(std::string_view relationship, const std::shared_ptr<Object>&);
    /// To-many relationships, in a stable order (saved rows by key, then new ones as they were added).
    std::vector<std::shared_ptr<Object>> relatedObjects(std::string_view relationship) const;
    void addRelatedObject(std::string_view relationship, const std::shared_ptr<Object>&);
    void removeRelatedObject(std::string_view relationship, const std::shared_ptr<Object>&);

private:
    friend class Context;

    struct Relation {
        bool loaded { false };
        std::int64_t storedKey { 0 }; // The to-one row key read from the store, until loaded.
        bool manyToManyDirty { false };
        std::vector<std::weak_ptr<Object>> targets;
    };

    /// The room an object of the entity needs for its values and relations.
    static std::size_t roomBytes(const EntityDescription&);

    std::size_t attributeIndexOrAssert(std::string_view name) const;
    std::size_t relationshipIndexOrAssert(std::string_view name) const;

    std::shared_ptr<const Model> m_model;
    const EntityDescription* m_entity;
    std::weak_ptr<Context> m_context;
    // Both live in the room made with the object (or in m_ownRoom when it came without).
    std::span<Value> m_values;
    std::span<Relation> m_relations;
    std::unique_ptr<std::byte[]> m_ownRoom;
    std::int64_t m_rowId { 0 };
    std::uint64_t m_insertionOrder { 0 };
    /// Set while every value is known to hold no memory of its own, so freeing the object need not visit them.
    bool m_valuesHoldNoMemory { false };
    bool m_inserted { false };
    bool m_deleted { false };
    bool m_updated { false };
};

}
