#pragma once
// Context: the working set of one store on the main thread: insert, delete, fetch, count and save.

#include "platform/core/Result.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class Container;
class EntityDescription;
struct StoreConnection;
class Model;
class Object;

/// The main-queue context of a container. It keeps one live object per row; fetches and counts see its unsaved
/// inserts, changes and deletes. A save is one transaction: when it fails the store file is left as it was, the
/// changes stay pending here, and the error says why. A store made by a newer program takes no save: the save drops
/// the pending changes (as rollback() does) and fails with readOnly. Main thread only.
class Context : public std::enable_shared_from_this<Context> {
public:
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const Model& model() const;
    bool isReadOnly() const;

    /// A new object of the entity with its attributes' defaults; an unknown entity is an error.
    pf::Result<std::shared_ptr<Object>> insertObject(std::string_view entityName);
    /// Marks the object deleted and cuts its relationships (cascading where the model says); saved by `save()`.
    void deleteObject(const std::shared_ptr<Object>&);

    /// The saved object that `Object::uriRepresentation` named, or null when there is none (or the text is not one).
    std::shared_ptr<Object> existingObject(std::string_view uri);

    pf::Result<std::vector<std::shared_ptr<Object>>> fetch(const FetchRequest&);
    pf::Result<std::size_t> count(const FetchRequest&);
    /// The distinct non-null values of `key` among the matching objects, ordered by the smallest `sortKey`
    /// (case-insensitively for texts) of the objects holding each value, then by the value; unordered without.
    pf::Result<std::vector<Value>> distinctValues(std::string_view entityName, std::string_view key,
        const std::optional<Predicate>&, std::optional<std::string> sortKey);

    bool hasChanges() const;
    pf::Result<void> save();
    /// Drops every pending change: new objects leave the context, changed ones read their stored values again.
    void rollback();

    /// Whether the object's saved values came, in part or whole, from another machine through the store's mirror
    /// (so files that go with it may still be on their way); false for a store not mirrored through a journal.
    bool cameFromAnotherMachine(const Object&) const;

    /// Called after every save that failed, whoever asked for it, with the changes still pending.
    std::function<void(const pf::Error&)> onSaveFailure;

private:
    friend class Object;
    friend class Container;
    friend class StoreMirror;
    struct State;

    /// From here on, the first change made to each object keeps what it was, so that `undoChanges` puts back every
    /// change made since, exactly: the changes pending before stay pending as they were, objects inserted since leave
    /// the context. `keepChanges` forgets what was kept (the changes stay). One at a time.
    void beginUndoable();
    void undoChanges();
    void keepChanges();
    /// Called before the object changes, while changes are undoable.
    void willChange(Object&);
    /// The saved object of a row, found by its entity's place in the model and its key, as `existingObject` finds
    /// the one a URI names; null when there is none.
    std::shared_ptr<Object> existingObject(std::size_t entityIndex, std::int64_t key);

    static std::shared_ptr<Context> create(std::shared_ptr<StoreConnection>);

    explicit Context(std::shared_ptr<StoreConnection>);

    pf::Result<void> saveChanges();

    // Used by Object.
    void markUpdated(Object&);
    void ensureLoaded(Object&, std::size_t relationship);
    void setToOne(Object&, std::size_t relationship, const std::shared_ptr<Object>&);
    void addToMany(Object&, std::size_t relationship, const std::shared_ptr<Object>&);
    void removeToMany(Object&, std::size_t relationship, const std::shared_ptr<Object>&);

    std::unique_ptr<State> m_state;
};

}
