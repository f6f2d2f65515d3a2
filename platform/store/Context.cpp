/*
 * Keeps a store's rows as live objects and holds changes to them in memory until a save. A row
 * read once is registered, and later reads hand back the same object, so unsaved values are not
 * overwritten. Changes gather in three pending lists, which queries merge with the stored rows and
 * which a save writes in one transaction. Relationship changes go through the context so that both
 * sides stay in step and both objects become pending. Rolling back returns to the stored rows,
 * while the undoable calls return to the pending state they began with, without reading the store.
 */
#include "platform/store/Context.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/store/MirrorInternal.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"
#include "platform/store/RowTable.h"
#include "platform/store/StoreInternal.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace store {

// The vectors kept per entity run parallel to the model's entity list, so one index from indexOf
// serves all of them and the connection's column and table tables too. An object stands in at most
// one of the three pending lists, and its m_inserted, m_updated and m_deleted flags must agree
// with that list.
struct Context::State {
    std::shared_ptr<StoreConnection> connection;
    // Passed to each object the context makes, weakly, so that an object a caller still holds does
    // not keep the context alive.
    std::weak_ptr<Context> self;
    // Keyed by the address of the description inside the model's own list, so a copy of a
    // description is not found, and indexOf throws for one that belongs to another model.
    std::unordered_map<const EntityDescription*, std::size_t> entityIndex;
    /// Per entity: the live object of each saved row.
    std::vector<RowTable<std::shared_ptr<Object>>> registered;
    /// Per entity, made at first use (the columns a store holds are known as it opens): the query of one row, and
    /// the update of one row's columns.
    std::vector<std::string> rowSql, updateSql;
    // Objects with no row yet: their m_rowId is 0 until writeInsertions gives them one.
    std::vector<std::shared_ptr<Object>> inserted;
    // Saved objects with changed values or links, each entered once by markUpdated, which passes
    // over an object that is pending already.
    std::vector<std::shared_ptr<Object>> updated;
    // Saved objects waiting for their row to be removed; they stay registered until settleSaved,
    // so every lookup through objectForRow has to check m_deleted.
    std::vector<std::shared_ptr<Object>> deleted;
    // Starts at 1 because markUpdated reads an order of 0 as not given yet.
    std::uint64_t nextInsertionOrder { 1 };

    /// An object as it was before its first change since `beginUndoable`.
    struct Before {
        std::shared_ptr<Object> object;
        std::vector<Value> values;
        std::vector<Object::Relation> relations;
        // Kept because deleting an unsaved object cuts it from its context, and undoing must tie
        // it back.
        std::weak_ptr<Context> context;
        std::uint64_t insertionOrder { 0 };
        bool valuesHoldNoMemory { false };
        bool inserted { false };
        bool deleted { false };
        bool updated { false };
    };
    // What undoChanges needs: copies of changed objects, the objects made since, and the three
    // pending lists as they stood at the start.
    struct Undoable {
        // The key is a bare address; the shared pointer inside Before keeps the object alive, so
        // the address cannot come to mean another object while the entry exists.
        std::unordered_map<const Object*, Before> before;
        // The same objects as in made, for quick lookup; made owns them and so keeps these
        // addresses valid.
        std::unordered_set<const Object*> madeSince;
        std::vector<std::shared_ptr<Object>> made;
        std::vector<std::shared_ptr<Object>> inserted, updated, deleted;
    };
    std::optional<Undoable> undoable;

    // Must run before the object is touched, since it copies what it finds. Only the first call
    // for an object counts: with a value going from 1 to 2 to 3, the second call finds an entry
    // and the copy stays at 1. Objects made since the start need no copy, because undoing discards
    // them whole.
    void keepBefore(Object& object)
    {
        if (!undoable || undoable->madeSince.contains(&object) || undoable->before.contains(&object))
            return;
        Before before;
        before.object = object.shared_from_this();
        before.values.assign(object.m_values.begin(), object.m_values.end());
        before.relations.assign(object.m_relations.begin(), object.m_relations.end());
        before.context = object.m_context;
        before.insertionOrder = object.m_insertionOrder;
        before.valuesHoldNoMemory = object.m_valuesHoldNoMemory;
        before.inserted = object.m_inserted;
        before.deleted = object.m_deleted;
        before.updated = object.m_updated;
        undoable->before.emplace(&object, std::move(before));
    }

    sqlite3* db() const { return connection->db.get(); }
    const Model& model() const { return *connection->model; }
    std::size_t indexOf(const EntityDescription& entity) const { return entityIndex.at(&entity); }

    // Decides whether SQL alone can answer a question about the entity. It walks all three lists,
    // so its cost grows with the number of pending objects of every entity.
    bool hasPending(std::size_t entity) const
    {
        auto of = [&](const std::vector<std::shared_ptr<Object>>& list) {
            return std::any_of(
                list.begin(), list.end(), [&](const auto& object) { return indexOf(object->entity()) == entity; });
        };
        return of(inserted) || of(updated) || of(deleted);
    }

    // The column order here is a contract with materialize: the key, the attributes, then the
    // to-one relationships. A column the file lacks is selected as NULL so that later positions do
    // not shift. To-many relationships take a place in the presence table but none in the list:
    // with two attributes, a to-many and a to-one, the to-one is looked up at present[3] and is
    // also result column 3, after the key and the two attributes.
    std::string selectList(std::size_t entityIndex) const
    {
        const auto& entity = model().entities()[entityIndex];
        const auto& present = connection->columnPresent[entityIndex];
        std::string list = "Z_PK";
        std::size_t column = 0;
        for (const auto& attribute : entity.attributes())
            list += present[column++] ? ", " + sqlName(attribute.name) : std::string(", NULL");
        for (const auto& relationship : entity.relationships()) {
            if (relationship.kind == RelationshipKind::toOne)
                list += present[column] ? ", " + sqlName(relationship.name) : std::string(", NULL");
            ++column;
        }
        return list;
    }

    // Gives the live object of the row the statement stands on. For a row registered already, the
    // values just read are ignored and the live object is returned as it is, pending changes
    // included; a caller that wants the stored values must first take the object out of the table,
    // as rollback does.
    std::shared_ptr<Object> materialize(std::size_t entityIndex, const Statement& row)
    {
        std::int64_t key = row.columnInteger(0);
        auto& rows = registered[entityIndex];
        if (auto* found = rows.find(key))
            return *found;
        const auto& entity = model().entities()[entityIndex];
        auto object = entity.factory()(ObjectSeed(connection->model, &entity, self, Object::roomBytes(entity), true));
        int column = 1;
        bool holdNoMemory = true;
        for (std::size_t i = 0; i < entity.attributes().size(); ++i) {
            auto& value = object->m_values[i];
            row.readColumn(column++, entity.attributes()[i].type, value);
            holdNoMemory = holdNoMemory && value.holdsNoMemory();
        }
        object->m_valuesHoldNoMemory = holdNoMemory;
        for (std::size_t i = 0; i < entity.relationships().size(); ++i) {
            // Just the key is taken; the target is looked up when ensureLoaded first needs it, so
            // reading one row does not pull in its neighbours.
            if (entity.relationships()[i].kind == RelationshipKind::toOne)
                object->m_relations[i].storedKey = row.columnKey(column);
            if (entity.relationships()[i].kind == RelationshipKind::toOne)
                ++column;
        }
        object->m_rowId = key;
        rows.insert(key, object);
        return object;
    }

    /// Runs a query whose columns are selectList(entity) and returns the live objects of its rows.
    pf::Result<std::vector<std::shared_ptr<Object>>> query(
        std::size_t entityIndex, const std::string& sql, const std::vector<Value>& binds)
    {
        auto statement = Statement::prepare(db(), sql);
        if (statement.isError())
            return statement.error();
        statement.value().bindAll(binds);
        std::vector<std::shared_ptr<Object>> objects;
        int rc;
        while ((rc = statement.value().step()) == SQLITE_ROW)
            objects.push_back(materialize(entityIndex, statement.value()));
        // The loop ends on any code but a row, so a failure halfway has to be told from the normal
        // end; the rows gathered until then are not returned.
        if (rc != SQLITE_DONE)
            return sqliteError(db(), rc, "fetching from the store");
        return objects;
    }

    // Looks in memory first and reads the store on a miss. The result is null when the table or
    // the row is absent or the query fails, and a failure is printed. It may return an object
    // waiting to be deleted, so callers check for that.
    std::shared_ptr<Object> objectForRow(std::size_t entityIndex, std::int64_t key)
    {
        if (auto* found = registered[entityIndex].find(key))
            return *found;
        if (!connection->tablePresent[entityIndex])
            return nullptr;
        auto& sql = rowSql[entityIndex];
        if (sql.empty())
            sql = fmt::format("SELECT {} FROM {} WHERE Z_PK = ?", selectList(entityIndex),
                sqlName(model().entities()[entityIndex].name()));
        auto objects = query(entityIndex, sql, { Value(key) });
        if (objects.isError()) {
            pf::console(fmt::format(" error: {}", objects.error().message));
            return nullptr;
        }
        return objects.value().empty() ? nullptr : objects.value().front();
    }

    // The steps of a save, in the order it takes them inside one transaction; each returns the first failure.
    pf::Result<void> checkRequired() const;
    /// Deletions, insertions, changed columns and join rows, the mirror's record, then the commit.
    pf::Result<void> writePending(std::vector<Object*>& assigned);
    pf::Result<void> writeDeletions();
    /// Inserts the new objects, giving each its row; `assigned` gets every object given one.
    pf::Result<void> writeInsertions(std::vector<Object*>& assigned);
    /// The object's attributes and to-one keys, where the store's table has their columns.
    pf::Result<void> writeColumns(const Object&);
    /// The join rows of each many-to-many relationship of the object that changed.
    pf::Result<void> writeJoinRows(const Object&);
    pf::Result<void> recordInMirror();
    /// After the commit: the pending lists emptied, new rows registered, deleted objects let go.
    void settleSaved();
    // The column counts attributes first and relationships after them, to-many ones included, so
    // relationship i is at the number of attributes plus i.
    bool columnPresent(const Object&, std::size_t column) const;
    /// The key a to-one relationship stores: its target's row, or the key read with it while it is not loaded.
    static Value toOneKey(const Object&, std::size_t relationship);
};

namespace {

// An expired entry locks to null and so matches no real object.
bool holds(const std::vector<std::weak_ptr<Object>>& targets, const Object* object)
{
    return std::any_of(targets.begin(), targets.end(), [&](const auto& weak) { return weak.lock().get() == object; });
}

// Drops entries whose object is gone along with the one asked for, so expired pointers do not pile
// up in the list.
void eraseFrom(std::vector<std::weak_ptr<Object>>& targets, const Object* object)
{
    std::erase_if(targets, [&](const auto& weak) {
        auto locked = weak.lock();
        return !locked || locked.get() == object;
    });
}

void eraseObject(std::vector<std::shared_ptr<Object>>& list, const Object* object)
{
    std::erase_if(list, [&](const auto& entry) { return entry.get() == object; });
}

}

// The weak pointer to itself can be set only once a shared pointer owns the context, so this is
// done here and not in the constructor. Objects made with self unset would have no context.
std::shared_ptr<Context> Context::create(std::shared_ptr<StoreConnection> connection)
{
    auto context = std::shared_ptr<Context>(new Context(std::move(connection)));
    context->m_state->self = context;
    return context;
}

// Sizes the tables kept per entity once, so the methods can index them without checking; the SQL
// strings start empty, which means not built yet.
Context::Context(std::shared_ptr<StoreConnection> connection)
    : m_state(std::make_unique<State>())
{
    m_state->connection = std::move(connection);
    const auto& entities = m_state->model().entities();
    for (std::size_t i = 0; i < entities.size(); ++i)
        m_state->entityIndex.emplace(&entities[i], i);
    m_state->registered.resize(entities.size());
    m_state->rowSql.resize(entities.size());
    m_state->updateSql.resize(entities.size());
}

// Defined here because State is a complete type only in this file.
Context::~Context() = default;

const Model& Context::model() const
{
    return m_state->model();
}

bool Context::isReadOnly() const
{
    return m_state->connection->options.mode == OpenMode::readOnly;
}

// Makes an object in memory alone; the store is not touched until the save. An unknown entity name
// is returned as an error and leaves the context unchanged.
pf::Result<std::shared_ptr<Object>> Context::insertObject(std::string_view entityName)
{
    ORV_ASSERT_MAIN_THREAD();
    const auto* entity = m_state->model().entity(entityName);
    if (!entity)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the model {} has no entity named \"{}\"", m_state->model().name(), entityName) };
    auto object
        = entity->factory()(ObjectSeed(m_state->connection->model, entity, m_state->self, Object::roomBytes(*entity)));
    object->m_inserted = true;
    object->m_insertionOrder = m_state->nextInsertionOrder++;
    // A new object has no stored links to read, so its empty lists are already the truth.
    for (auto& relation : object->m_relations)
        relation.loaded = true;
    m_state->inserted.push_back(object);
    if (m_state->undoable) {
        m_state->undoable->madeSince.insert(object.get());
        m_state->undoable->made.push_back(object);
    }
    return object;
}

// Puts a saved object on the updated list once. It returns early for an object that is pending
// already, before keepBefore is reached, so code that changes such an object has to call
// keepBefore itself first, as setToOne and addToMany do.
void Context::markUpdated(Object& object)
{
    if (object.m_inserted || object.m_deleted || object.m_updated)
        return;
    m_state->keepBefore(object);
    object.m_updated = true;
    // A number given at an earlier change or at insertion is kept, also across saves.
    if (object.m_insertionOrder == 0)
        object.m_insertionOrder = m_state->nextInsertionOrder++;
    m_state->updated.push_back(object.shared_from_this());
}

// Fills a relationship's target list on first use and does nothing after that. A to-one follows
// its stored key; a to-many is found from the other side, through the destination's to-one column
// or the join table. Rows can be older than pending changes, so targets that are deleted or now
// point elsewhere are left out.
void Context::ensureLoaded(Object& object, std::size_t relationshipIndex)
{
    auto& relation = object.m_relations[relationshipIndex];
    if (relation.loaded)
        return;
    relation.loaded = true;
    relation.targets.clear();
    // An unsaved object has no key that a stored row could refer to.
    if (object.m_rowId == 0)
        return;
    const auto& relationship = object.entity().relationships()[relationshipIndex];
    const auto& model = m_state->model();
    std::size_t destination = *model.entityIndex(relationship.destination);
    const auto& destinationEntity = model.entities()[destination];
    if (relationship.kind == RelationshipKind::toOne) {
        if (relation.storedKey != 0) {
            auto target = m_state->objectForRow(destination, relation.storedKey);
            if (target && !target->m_deleted)
                relation.targets.push_back(target);
        }
        return;
    }
    if (!m_state->connection->tablePresent[destination])
        return;
    const auto* inverse = destinationEntity.relationship(relationship.inverse);
    std::string sql;
    // With a to-one inverse the link lives in the destination's own table, so the targets are the
    // rows whose column holds this object's key.
    if (inverse->kind == RelationshipKind::toOne) {
        // With three attributes and the inverse at relationship index 1, the column checked is 4.
        // Where the file lacks it, no stored row can point back and the list stays empty.
        if (!m_state->connection->columnPresent[destination][destinationEntity.attributes().size()
                + *destinationEntity.relationshipIndex(relationship.inverse)])
            return;
        sql = fmt::format("SELECT {} FROM {} WHERE {} = ? ORDER BY Z_PK", m_state->selectList(destination),
            sqlName(destinationEntity.name()), sqlName(relationship.inverse));
    } else {
        // The owning side's keys are in Z_SOURCE and the other side's in Z_TARGET. An owner with
        // key 7 therefore reads Z_TARGET where Z_SOURCE is 7, and a non-owner does the reverse.
        bool owner = ownsJoinTable(object.entity(), relationship);
        sql = fmt::format("SELECT {} FROM {} WHERE Z_PK IN (SELECT {} FROM {} WHERE {} = ?) ORDER BY Z_PK",
            m_state->selectList(destination), sqlName(destinationEntity.name()), owner ? "Z_TARGET" : "Z_SOURCE",
            joinTableName(object.entity(), relationship, model), owner ? "Z_SOURCE" : "Z_TARGET");
    }
    auto objects = m_state->query(destination, sql, { Value(object.m_rowId) });
    if (objects.isError()) {
        pf::console(fmt::format(" error: {}", objects.error().message));
        return;
    }
    std::size_t inverseIndex = *destinationEntity.relationshipIndex(relationship.inverse);
    for (const auto& target : objects.value()) {
        if (target->m_deleted)
            continue;
        // Suppose a child was moved from parent A to B and not saved: its row still names A, but
        // its loaded side holds B, so it is skipped while A loads. The opposite case needs no
        // search here, because setToOne and addToMany load a list before they add to it.
        const auto& back = target->m_relations[inverseIndex];
        // A target whose own side is loaded already tells the truth, pending changes included.
        if (back.loaded && !holds(back.targets, &object))
            continue;
        relation.targets.push_back(target);
    }
}

// Points a to-one relationship at a target, or at nothing when the target is null, and updates the
// inverse side of every object involved. The target must be of the destination entity, belong to
// this context and not be deleted. The other methods that change links with a to-one side come
// through here, so the pairing rules stand in one place.
void Context::setToOne(Object& object, std::size_t relationshipIndex, const std::shared_ptr<Object>& target)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(!object.m_deleted, "changing a relationship of a deleted object");
    const auto& relationship = object.entity().relationships()[relationshipIndex];
    if (target) {
        ORV_ASSERT(target->entityName() == relationship.destination, "relationship target of the wrong entity");
        ORV_ASSERT(target->context().get() == this, "relationship target from another context");
        ORV_ASSERT(!target->m_deleted, "relationship target was deleted");
    }
    ensureLoaded(object, relationshipIndex);
    auto& relation = object.m_relations[relationshipIndex];
    auto old = relation.targets.empty() ? nullptr : relation.targets.front().lock();
    // Setting the same target again changes nothing, so neither object becomes pending.
    if (old == target)
        return;
    // All copies are taken before the first list is edited. A side not loaded yet is copied as
    // such, so undoing makes it load again at its next use.
    m_state->keepBefore(object);
    if (old)
        m_state->keepBefore(*old);
    if (target)
        m_state->keepBefore(*target);
    if (!relationship.inverse.empty()) {
        const auto& destinationEntity = *m_state->model().entity(relationship.destination);
        std::size_t inverseIndex = *destinationEntity.relationshipIndex(relationship.inverse);
        const auto& inverse = destinationEntity.relationships()[inverseIndex];
        if (old) {
            ensureLoaded(*old, inverseIndex);
            eraseFrom(old->m_relations[inverseIndex].targets, &object);
            markUpdated(*old);
        }
        if (target) {
            ensureLoaded(*target, inverseIndex);
            auto& back = target->m_relations[inverseIndex];
            // A one-to-one partner can have one owner, so the target's earlier one is let go. If A
            // holds X and B is now set to X, A's side is emptied and A becomes pending too,
            // otherwise both A and B would store X's key.
            if (inverse.kind == RelationshipKind::toOne) {
                auto previous = back.targets.empty() ? nullptr : back.targets.front().lock();
                if (previous && previous.get() != &object) {
                    m_state->keepBefore(*previous);
                    // Loading sets the loaded flag, which makes toOneKey look at the emptied list;
                    // without it the save would write the old stored key again.
                    ensureLoaded(*previous, relationshipIndex);
                    previous->m_relations[relationshipIndex].targets.clear();
                    markUpdated(*previous);
                }
                back.targets.clear();
                back.targets.push_back(object.weak_from_this());
            } else if (!holds(back.targets, &object)) {
                back.targets.push_back(object.weak_from_this());
            }
            markUpdated(*target);
        }
    }
    relation.targets.clear();
    if (target)
        relation.targets.push_back(target);
    markUpdated(object);
}

// Links two objects through a to-many relationship, which must have an inverse. Where the inverse
// is a to-one, the change is really the target's, so setToOne does it and also takes the target
// away from its former owner. A many-to-many link is added to both lists here.
void Context::addToMany(Object& object, std::size_t relationshipIndex, const std::shared_ptr<Object>& target)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(!object.m_deleted && !target->m_deleted, "changing a relationship of a deleted object");
    const auto& relationship = object.entity().relationships()[relationshipIndex];
    ORV_ASSERT(target->entityName() == relationship.destination, "relationship target of the wrong entity");
    ORV_ASSERT(target->context().get() == this, "relationship target from another context");
    const auto& destinationEntity = *m_state->model().entity(relationship.destination);
    std::size_t inverseIndex = *destinationEntity.relationshipIndex(relationship.inverse);
    if (destinationEntity.relationships()[inverseIndex].kind == RelationshipKind::toOne) {
        setToOne(*target, inverseIndex, object.shared_from_this());
        return;
    }
    m_state->keepBefore(object);
    m_state->keepBefore(*target);
    ensureLoaded(object, relationshipIndex);
    ensureLoaded(*target, inverseIndex);
    // A link that exists already is left alone, so no join rows are rewritten for it.
    if (holds(object.m_relations[relationshipIndex].targets, target.get()))
        return;
    object.m_relations[relationshipIndex].targets.push_back(target);
    target->m_relations[inverseIndex].targets.push_back(object.weak_from_this());
    // The flag tells writeJoinRows to rewrite this side's join rows; an object that is pending for
    // other reasons leaves them untouched.
    object.m_relations[relationshipIndex].manyToManyDirty = true;
    target->m_relations[inverseIndex].manyToManyDirty = true;
    markUpdated(object);
    markUpdated(*target);
}

// The counterpart of addToMany. A target of another entity, or one that is not linked, is passed
// over without an error.
void Context::removeToMany(Object& object, std::size_t relationshipIndex, const std::shared_ptr<Object>& target)
{
    ORV_ASSERT_MAIN_THREAD();
    const auto& relationship = object.entity().relationships()[relationshipIndex];
    if (target->entityName() != relationship.destination)
        return;
    const auto& destinationEntity = *m_state->model().entity(relationship.destination);
    std::size_t inverseIndex = *destinationEntity.relationshipIndex(relationship.inverse);
    if (destinationEntity.relationships()[inverseIndex].kind == RelationshipKind::toOne) {
        ensureLoaded(*target, inverseIndex);
        const auto& back = target->m_relations[inverseIndex].targets;
        // The target is cleared only if it points at this object; asking A to remove a child that
        // belongs to B must leave B's child in place.
        if (!back.empty() && back.front().lock().get() == &object)
            setToOne(*target, inverseIndex, nullptr);
        return;
    }
    m_state->keepBefore(object);
    m_state->keepBefore(*target);
    ensureLoaded(object, relationshipIndex);
    ensureLoaded(*target, inverseIndex);
    if (!holds(object.m_relations[relationshipIndex].targets, target.get()))
        return;
    eraseFrom(object.m_relations[relationshipIndex].targets, target.get());
    eraseFrom(target->m_relations[inverseIndex].targets, &object);
    object.m_relations[relationshipIndex].manyToManyDirty = true;
    target->m_relations[inverseIndex].manyToManyDirty = true;
    markUpdated(object);
    markUpdated(*target);
}

// Cuts the object's links, marks it deleted, then deletes what its cascade rules reach. Null, an
// object deleted already and one from another context are ignored. The row itself stays until the
// save.
void Context::deleteObject(const std::shared_ptr<Object>& object)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!object || object->m_deleted || object->context().get() != this)
        return;
    m_state->keepBefore(*object);
    const auto& relationships = object->entity().relationships();
    std::vector<std::shared_ptr<Object>> cascade;
    for (std::size_t i = 0; i < relationships.size(); ++i) {
        ensureLoaded(*object, i);
        // A copy holding strong references, because removeToMany edits the relationship's own list
        // while this loop runs, and the cascade needs the targets after the links are cut.
        std::vector<std::shared_ptr<Object>> targets;
        for (const auto& weak : object->m_relations[i].targets) {
            if (auto target = weak.lock())
                targets.push_back(std::move(target));
        }
        if (relationships[i].deleteRule == DeleteRule::cascade)
            cascade.insert(cascade.end(), targets.begin(), targets.end());
        // Without an inverse the targets keep no list that names this object, so nothing has to be
        // unlinked.
        if (relationships[i].inverse.empty())
            continue;
        if (relationships[i].kind == RelationshipKind::toOne) {
            setToOne(*object, i, nullptr);
        } else {
            for (const auto& target : targets)
                removeToMany(*object, i, target);
        }
    }
    // An object that was never saved has no row to remove: it leaves the pending list and its
    // context at once, and the save does not see it.
    if (object->m_inserted) {
        object->m_inserted = false;
        object->m_deleted = true;
        eraseObject(m_state->inserted, object.get());
        object->m_context.reset();
    } else {
        // Cutting the links above may have just put the object on the updated list, and a deleted
        // object must not be written as an update.
        eraseObject(m_state->updated, object.get());
        object->m_updated = false;
        object->m_deleted = true;
        m_state->deleted.push_back(object);
    }
    // Runs after the object is marked deleted, so a cycle of cascade rules ends when it comes back
    // to an object already marked.
    for (const auto& target : cascade)
        deleteObject(target);
}

// Reads an object's address: the prefix with the model's name, then the entity, a slash, the
// letter p and the key. After the prefix, Item/p12 gives entity Item and key 12. Anything
// malformed gives null, as does an unknown entity.
std::shared_ptr<Object> Context::existingObject(std::string_view uri)
{
    ORV_ASSERT_MAIN_THREAD();
    auto prefix = fmt::format("orvane-store://{}/", m_state->model().name());
    if (uri.substr(0, prefix.size()) != prefix)
        return nullptr;
    auto rest = uri.substr(prefix.size());
    auto slash = rest.find('/');
    // The length test comes before the character test, so that Item/ with nothing behind the slash
    // is refused without reading past the end.
    if (slash == std::string_view::npos || slash + 2 > rest.size() || rest[slash + 1] != 'p')
        return nullptr;
    auto entityIndex = m_state->model().entityIndex(rest.substr(0, slash));
    if (!entityIndex)
        return nullptr;
    std::int64_t key = 0;
    auto digits = rest.substr(slash + 2);
    auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), key);
    // The whole rest must be digits of a positive key: p12x stops before its end, p alone holds no
    // number and p0 is no row, so all three are refused.
    if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || key <= 0)
        return nullptr;
    return existingObject(*entityIndex, key);
}

// An object waiting to be deleted counts as absent, although its row is still in the store.
std::shared_ptr<Object> Context::existingObject(std::size_t entityIndex, std::int64_t key)
{
    ORV_ASSERT_MAIN_THREAD();
    if (entityIndex >= m_state->registered.size() || key <= 0)
        return nullptr;
    auto object = m_state->objectForRow(entityIndex, key);
    return object && !object->m_deleted ? object : nullptr;
}

// Run before any SQL is built, since the keys become column names there, and fetch's comparison
// takes each key's attribute index without checking it.
static pf::Result<void> checkSortKeys(const EntityDescription& entity, const std::vector<SortDescriptor>& sort)
{
    for (const auto& descriptor : sort) {
        if (!entity.attribute(descriptor.key))
            return pf::Error { pf::ErrorCode::invalidArgument,
                fmt::format("the entity {} has no attribute named \"{}\" to sort by", entity.name(), descriptor.key) };
    }
    return {};
}

// Ends with the key, so rows with equal sort values still come in a fixed order; with no
// descriptors the key alone decides. fetch's in-memory sort follows the same rule for saved rows.
static std::string orderBy(const std::vector<SortDescriptor>& sort)
{
    std::string sql = " ORDER BY ";
    for (const auto& descriptor : sort) {
        sql += sqlName(descriptor.key);
        if (descriptor.caseInsensitive)
            sql += " COLLATE ORV_NOCASE";
        sql += descriptor.ascending ? " ASC, " : " DESC, ";
    }
    return sql + "Z_PK ASC";
}

namespace {

/// A request checked against the model, its predicate compiled: the entity, the WHERE clause (empty for every row)
/// and the values bound to it.
struct PreparedQuery {
    std::size_t entityIndex { 0 };
    const EntityDescription* entity { nullptr };
    // Its placeholders are filled from binds in order, so the two must be used together.
    std::string where;
    std::vector<Value> binds;
};

// Shared by fetch and count, so both refuse the same requests: an unknown entity, a predicate that
// does not compile or a sort key that is no attribute. The entity pointer in the result points
// into the model.
pf::Result<PreparedQuery> prepareQuery(const Model& model, const FetchRequest& request)
{
    auto entityIndex = model.entityIndex(request.entityName);
    if (!entityIndex)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the model {} has no entity named \"{}\"", model.name(), request.entityName) };
    PreparedQuery query;
    query.entityIndex = *entityIndex;
    query.entity = &model.entities()[*entityIndex];
    if (request.predicate) {
        auto compiled = compilePredicate(*request.predicate, *query.entity, query.where, query.binds);
        if (compiled.isError())
            return compiled.error();
    }
    if (auto checked = checkSortKeys(*query.entity, request.sortDescriptors); checked.isError())
        return checked.error();
    return query;
}

/// " WHERE " and the clause, or nothing for every row.
std::string whereClause(const PreparedQuery& query)
{
    return query.where.empty() ? std::string() : " WHERE " + query.where;
}

}

// Lets SQL do the whole work when nothing of the entity is pending. Otherwise it takes all stored
// matches, corrects them by the pending changes, and sorts and limits the result in memory, so
// callers see the data as it would stand after a save.
pf::Result<std::vector<std::shared_ptr<Object>>> Context::fetch(const FetchRequest& request)
{
    ORV_ASSERT_MAIN_THREAD();
    auto prepared = prepareQuery(m_state->model(), request);
    if (prepared.isError())
        return prepared.error();
    const auto& query = prepared.value();
    const auto& entity = *query.entity;
    bool pending = m_state->hasPending(query.entityIndex);

    std::vector<std::shared_ptr<Object>> stored;
    if (m_state->connection->tablePresent[query.entityIndex]) {
        std::string sql = fmt::format(
            "SELECT {} FROM {}{}", m_state->selectList(query.entityIndex), sqlName(entity.name()), whereClause(query));
        sql += orderBy(request.sortDescriptors);
        // With pending changes the limit must wait. Take rows 1, 2 and 3, a limit of 2 and row 1
        // waiting to be deleted: a limit in SQL would fetch 1 and 2 and leave just 2, where 2 and
        // 3 are right.
        if (request.limit && !pending)
            sql += fmt::format(" LIMIT {}", *request.limit);
        auto objects = m_state->query(query.entityIndex, sql, query.binds);
        if (objects.isError())
            return objects.error();
        stored = std::move(objects).value();
    }
    if (!pending)
        return stored;

    // Judges the live values, whereas the SQL above judged the stored ones; the two can differ for
    // an updated object.
    auto matches
        = [&](const Object& object) { return !request.predicate || evaluatePredicate(*request.predicate, object); };
    std::vector<std::shared_ptr<Object>> result;
    std::unordered_set<const Object*> included;
    for (auto& object : stored) {
        if (object->m_deleted || (object->m_updated && !matches(*object)))
            continue;
        included.insert(object.get());
        result.push_back(std::move(object));
    }
    // Adds what the SQL could not find: new objects, and updated ones that match now though their
    // stored row does not. The included set keeps out those taken from the stored rows already.
    for (const auto* list : { &m_state->inserted, &m_state->updated }) {
        for (const auto& object : *list) {
            if (&object->entity() != &entity || included.count(object.get()) || !matches(*object))
                continue;
            included.insert(object.get());
            result.push_back(object);
        }
    }
    // The SQL order no longer holds, because updated objects may carry new sort values and the
    // added ones stand at the end.
    std::stable_sort(result.begin(), result.end(), [&](const auto& a, const auto& b) {
        for (const auto& descriptor : request.sortDescriptors) {
            auto index = *entity.attributeIndex(descriptor.key);
            int order = compareValues(a->m_values[index], b->m_values[index], descriptor.caseInsensitive);
            if (order != 0)
                return descriptor.ascending ? order < 0 : order > 0;
        }
        // Saved rows by key, then new objects in the order they were made.
        if ((a->m_rowId == 0) != (b->m_rowId == 0))
            return a->m_rowId != 0;
        if (a->m_rowId != b->m_rowId)
            return a->m_rowId < b->m_rowId;
        return a->m_insertionOrder < b->m_insertionOrder;
    });
    if (request.limit && result.size() > *request.limit)
        result.resize(*request.limit);
    return result;
}

// Counts in SQL where the stored rows are the whole truth, and through fetch where they are not.
pf::Result<std::size_t> Context::count(const FetchRequest& request)
{
    ORV_ASSERT_MAIN_THREAD();
    auto prepared = prepareQuery(m_state->model(), request);
    if (prepared.isError())
        return prepared.error();
    const auto& query = prepared.value();
    if (m_state->hasPending(query.entityIndex) || !m_state->connection->tablePresent[query.entityIndex]) {
        // Unsaved changes count as they would once saved: the objects themselves are counted.
        FetchRequest unsorted = request;
        // Order does not change a count, so the sort is spared; the limit stays in the request and
        // fetch applies it.
        unsorted.sortDescriptors.clear();
        auto objects = fetch(unsorted);
        if (objects.isError())
            return objects.error();
        return objects.value().size();
    }
    auto statement = Statement::prepare(
        m_state->db(), fmt::format("SELECT count(*) FROM {}{}", sqlName(query.entity->name()), whereClause(query)));
    if (statement.isError())
        return statement.error();
    statement.value().bindAll(query.binds);
    int rc = statement.value().step();
    // An aggregate without grouping yields one row even when nothing matches, so any other code is
    // a failure.
    if (rc != SQLITE_ROW)
        return sqliteError(m_state->db(), rc, "counting in the store");
    auto counted = static_cast<std::size_t>(statement.value().columnInteger(0));
    // The limit cannot go into the SQL, where it would apply to the single result row: ten matches
    // with a limit of 3 are counted as ten and cut to 3 here.
    return request.limit ? std::min(counted, *request.limit) : counted;
}

// Gives each value of an attribute once, leaving out null. With a sort key the values are ordered
// by the smallest sort value among their rows, ignoring case; without one, by the value itself.
// Both names are checked before they enter the SQL.
pf::Result<std::vector<Value>> Context::distinctValues(std::string_view entityName, std::string_view key,
    const std::optional<Predicate>& predicate, std::optional<std::string> sortKey)
{
    ORV_ASSERT_MAIN_THREAD();
    auto entityIndex = m_state->model().entityIndex(entityName);
    if (!entityIndex)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the model {} has no entity named \"{}\"", m_state->model().name(), entityName) };
    const auto& entity = m_state->model().entities()[*entityIndex];
    const auto* attribute = entity.attribute(key);
    if (!attribute)
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the entity {} has no attribute named \"{}\"", entity.name(), key) };
    if (sortKey && !entity.attribute(*sortKey))
        return pf::Error { pf::ErrorCode::invalidArgument,
            fmt::format("the entity {} has no attribute named \"{}\" to sort by", entity.name(), *sortKey) };

    // Pending changes are covered by fetching the objects in order and keeping the first
    // appearance of each value. If a has sort values m and c, and b has d, the objects come as a,
    // b, a and give a, b, as the grouped query does with its smallest values c and d.
    if (m_state->hasPending(*entityIndex) || !m_state->connection->tablePresent[*entityIndex]) {
        auto request = FetchRequest::of(entity.name());
        request.predicate = predicate;
        if (sortKey)
            request.sortDescriptors.push_back(SortDescriptor::caseInsensitiveBy(*sortKey));
        request.sortDescriptors.push_back(SortDescriptor::by(std::string(key)));
        auto objects = fetch(request);
        if (objects.isError())
            return objects.error();
        std::vector<Value> values;
        auto index = *entity.attributeIndex(key);
        for (const auto& object : objects.value()) {
            const auto& value = object->m_values[index];
            // Searches the values found so far, so this path slows down as the number of distinct
            // values grows.
            if (value.isNull() || std::find(values.begin(), values.end(), value) != values.end())
                continue;
            values.push_back(value);
        }
        return values;
    }

    std::string where;
    std::vector<Value> binds;
    if (predicate) {
        auto compiled = compilePredicate(*predicate, entity, where, binds);
        if (compiled.isError())
            return compiled.error();
    }
    std::string sql;
    // A value can stand in many rows with different sort values, so the rows are grouped by value
    // and min picks the one that places the group. Equal places are settled by the value.
    if (sortKey) {
        sql = fmt::format("SELECT {0}, min({1} COLLATE ORV_NOCASE) AS Z_SORT FROM {2} WHERE {0} IS NOT NULL{3} "
                          "GROUP BY {0} ORDER BY Z_SORT COLLATE ORV_NOCASE, {0}",
            sqlName(key), sqlName(*sortKey), sqlName(entity.name()), where.empty() ? "" : " AND " + where);
    } else {
        sql = fmt::format("SELECT DISTINCT {0} FROM {1} WHERE {0} IS NOT NULL{2} ORDER BY {0}", sqlName(key),
            sqlName(entity.name()), where.empty() ? "" : " AND " + where);
    }
    auto statement = Statement::prepare(m_state->db(), sql);
    if (statement.isError())
        return statement.error();
    statement.value().bindAll(binds);
    std::vector<Value> values;
    int rc;
    while ((rc = statement.value().step()) == SQLITE_ROW)
        values.push_back(statement.value().column(0, attribute->type));
    if (rc != SQLITE_DONE)
        return sqliteError(m_state->db(), rc, "reading distinct values");
    return values;
}

bool Context::hasChanges() const
{
    return !m_state->inserted.empty() || !m_state->updated.empty() || !m_state->deleted.empty();
}

// Saves the pending changes and reports a failure both as the result and through onSaveFailure,
// when that is set. A store made by a newer program refuses changes, while a save with nothing
// pending still succeeds there.
pf::Result<void> Context::save()
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_state->connection->newerVersion && hasChanges()) {
        // Nothing can ever be saved to a newer program's store: what was changed leaves the context, so nothing is
        // shown that is not kept.
        rollback();
        pf::Error refused { pf::ErrorCode::readOnly,
            fmt::format("the store {} was made by a newer version (its version {}, this one's {}); nothing can be "
                        "saved to it",
                m_state->connection->path.filename().string(), *m_state->connection->newerVersion,
                m_state->model().version()) };
        if (onSaveFailure)
            onSaveFailure(refused);
        return refused;
    }
    auto saved = saveChanges();
    if (saved.isError() && onSaveFailure)
        onSaveFailure(saved.error());
    return saved;
}

// Writes everything pending in one transaction. After a failed write the pending lists and flags
// are left as they were, so the same changes can be saved again. The context is settled only after
// the commit has succeeded.
pf::Result<void> Context::saveChanges()
{
    if (!hasChanges())
        return {};
    auto& state = *m_state;
    // Checked before the transaction opens, so an incomplete object costs no write.
    if (auto complete = state.checkRequired(); complete.isError())
        return complete.error();
    sqlite3* db = state.db();
    // IMMEDIATE takes SQLite's write lock at the start, so a store another connection is writing
    // to fails here and not halfway through the changes.
    if (auto begun = execute(db, "BEGIN IMMEDIATE"); begun.isError())
        return begun.error();
    std::vector<Object*> assigned;
    if (auto written = state.writePending(assigned); written.isError()) {
        // discard: the save's own error is returned; SQLite has ended the transaction when ROLLBACK fails
        (void)execute(db, "ROLLBACK");
        // These keys belonged to rows the rollback removed. Back at 0 the objects count as unsaved
        // again, and the next attempt gives them new rows.
        for (auto* object : assigned)
            object->m_rowId = 0;
        if (auto* mirror = state.connection->mirror.get())
            mirror->saveEnded(false);
        return written.error();
    }
    // Comes after the commit, so the mirror hears of a success that can no longer be taken back.
    if (auto* mirror = state.connection->mirror.get()) {
        mirror->saveEnded(true);
        mirror->flushOutbox();
    }
    state.settleSaved();
    // Called last, when the pending lists are empty and new objects are registered, so the
    // callback meets a settled context.
    if (state.connection->afterSave)
        state.connection->afterSave();
    return {};
}

// Looks at new and updated objects and stops at the first required attribute without a value;
// deleted objects are left out, since their values are not written.
pf::Result<void> Context::State::checkRequired() const
{
    for (const auto* list : { &inserted, &updated }) {
        for (const auto& object : *list) {
            const auto& attributes = object->entity().attributes();
            for (std::size_t i = 0; i < attributes.size(); ++i) {
                if (attributes[i].optionality == Optionality::required && object->m_values[i].isNull())
                    return pf::Error { pf::ErrorCode::invalidArgument,
                        fmt::format("{}.{} is required and holds no value", object->entityName(), attributes[i].name) };
            }
        }
    }
    return {};
}

// Every new object gets its row before any relationship is written, because a link is stored as
// the target's key. If new A points at new B, they first get, say, keys 5 and 6, and then A's
// column is set to 6; written in one pass, A would find B's key still 0 and store null. The
// mirror's record lies inside the transaction, so when it fails the save fails with it.
pf::Result<void> Context::State::writePending(std::vector<Object*>& assigned)
{
    if (auto removed = writeDeletions(); removed.isError())
        return removed;
    if (auto added = writeInsertions(assigned); added.isError())
        return added;
    for (const auto* list : { &inserted, &updated }) {
        for (const auto& object : *list) {
            if (auto written = writeColumns(*object); written.isError())
                return written;
            if (auto linked = writeJoinRows(*object); linked.isError())
                return linked;
        }
    }
    if (auto recorded = recordInMirror(); recorded.isError())
        return recorded;
    return execute(db(), "COMMIT");
}

bool Context::State::columnPresent(const Object& object, std::size_t column) const
{
    return connection->columnPresent[indexOf(object.entity())][column];
}

// A relationship that was not loaded gives back the key read with the row, so saving another
// change to the object does not lose the link. A loaded one gives its target's key, or null when
// the target is gone, deleted or has no row.
Value Context::State::toOneKey(const Object& object, std::size_t relationship)
{
    const auto& relation = object.m_relations[relationship];
    if (!relation.loaded)
        return relation.storedKey ? Value(relation.storedKey) : Value();
    auto target = relation.targets.empty() ? nullptr : relation.targets.front().lock();
    if (!target || target->m_deleted || target->m_rowId == 0)
        return {};
    return target->m_rowId;
}

// Removes each deleted object's row and its join rows. Objects that pointed at it through a to-one
// need nothing here: deleteObject cleared their links, and they are written as updates.
pf::Result<void> Context::State::writeDeletions()
{
    for (const auto& object : deleted) {
        const auto& entity = object->entity();
        if (auto removed = execute(
                db(), fmt::format("DELETE FROM {} WHERE Z_PK = ?", sqlName(entity.name())), { Value(object->m_rowId) });
            removed.isError())
            return removed;
        for (const auto& relationship : entity.relationships()) {
            if (relationship.kind != RelationshipKind::toMany)
                continue;
            const auto* inverse = model().entity(relationship.destination)->relationship(relationship.inverse);
            // Only a relationship that is to-many on both sides has a join table.
            if (inverse->kind != RelationshipKind::toMany)
                continue;
            bool owner = ownsJoinTable(entity, relationship);
            auto cut = execute(db(),
                fmt::format("DELETE FROM {} WHERE {} = ?", joinTableName(entity, relationship, model()),
                    owner ? "Z_SOURCE" : "Z_TARGET"),
                { Value(object->m_rowId) });
            if (cut.isError())
                return cut;
        }
    }
    return {};
}

// Writes the attributes alone; the to-one keys follow in writeColumns, when all new objects have
// rows.
pf::Result<void> Context::State::writeInsertions(std::vector<Object*>& assigned)
{
    for (const auto& object : inserted) {
        const auto& entity = object->entity();
        std::string columns, placeholders;
        std::vector<Value> binds;
        for (std::size_t i = 0; i < entity.attributes().size(); ++i) {
            if (!columnPresent(*object, i))
                continue;
            columns += (columns.empty() ? "" : ", ") + sqlName(entity.attributes()[i].name);
            placeholders += placeholders.empty() ? "?" : ", ?";
            binds.push_back(object->m_values[i]);
        }
        // An INSERT needs at least one named column, so an entity with none present uses the form
        // that takes the defaults.
        std::string sql = columns.empty()
            ? fmt::format("INSERT INTO {} DEFAULT VALUES", sqlName(entity.name()))
            : fmt::format("INSERT INTO {} ({}) VALUES ({})", sqlName(entity.name()), columns, placeholders);
        if (auto added = execute(db(), sql, binds); added.isError())
            return added;
        // Has to be read before the next insert on this connection, which would replace it.
        object->m_rowId = sqlite3_last_insert_rowid(db());
        // Recorded at once, so that if a later step fails saveChanges knows whose key to take
        // back.
        assigned.push_back(object.get());
    }
    return {};
}

// Writes all the object's present columns, not just the changed ones, so one statement per entity
// serves every update. It is built on the first call and reused: attributes a and b with a to-one
// r give SET a = ?, b = ?, r = ? and a key at the end, four values in all. The values must be
// gathered in that same order on each call.
pf::Result<void> Context::State::writeColumns(const Object& object)
{
    const auto& entity = object.entity();
    std::string assignments;
    std::vector<Value> binds;
    auto& sql = updateSql[indexOf(entity)];
    std::size_t attributeCount = entity.attributes().size();
    for (std::size_t i = 0; i < attributeCount; ++i) {
        if (!columnPresent(object, i))
            continue;
        if (sql.empty())
            assignments += (assignments.empty() ? "" : ", ") + sqlName(entity.attributes()[i].name) + " = ?";
        binds.push_back(object.m_values[i]);
    }
    for (std::size_t i = 0; i < entity.relationships().size(); ++i) {
        if (entity.relationships()[i].kind != RelationshipKind::toOne || !columnPresent(object, attributeCount + i))
            continue;
        if (sql.empty())
            assignments += (assignments.empty() ? "" : ", ") + sqlName(entity.relationships()[i].name) + " = ?";
        binds.push_back(toOneKey(object, i));
    }
    // With no columns present there is nothing to set, and an UPDATE with an empty SET would not
    // parse.
    if (binds.empty())
        return {};
    if (sql.empty())
        sql = fmt::format("UPDATE {} SET {} WHERE Z_PK = ?", sqlName(entity.name()), assignments);
    // Goes last, to fill the placeholder of the WHERE clause.
    binds.push_back(object.m_rowId);
    return execute(db(), sql, binds);
}

// Replaces the object's join rows as a whole instead of working out the difference. If it was
// linked to 2 and 3 and is now linked to 2 and 5, both old rows go and the pairs with 2 and 5 are
// inserted.
pf::Result<void> Context::State::writeJoinRows(const Object& object)
{
    const auto& entity = object.entity();
    for (std::size_t i = 0; i < entity.relationships().size(); ++i) {
        const auto& relationship = entity.relationships()[i];
        const auto& relation = object.m_relations[i];
        if (relationship.kind != RelationshipKind::toMany || !relation.manyToManyDirty)
            continue;
        bool owner = ownsJoinTable(entity, relationship);
        auto table = joinTableName(entity, relationship, model());
        auto cut = execute(db(), fmt::format("DELETE FROM {} WHERE {} = ?", table, owner ? "Z_SOURCE" : "Z_TARGET"),
            { Value(object.m_rowId) });
        if (cut.isError())
            return cut;
        for (const auto& weak : relation.targets) {
            auto target = weak.lock();
            // A target without a row has no key to store, and one being deleted must not get a
            // join row again.
            if (!target || target->m_deleted || target->m_rowId == 0)
                continue;
            Value source = owner ? object.m_rowId : target->m_rowId;
            Value destination = owner ? target->m_rowId : object.m_rowId;
            // Both ends of a new link are marked dirty, so the same pair is written from each
            // side; OR IGNORE lets the second pass over a uniqueness conflict without failing the
            // save.
            auto linked
                = execute(db(), fmt::format("INSERT OR IGNORE INTO {} (Z_SOURCE, Z_TARGET) VALUES (?, ?)", table),
                    { source, destination });
            if (linked.isError())
                return linked;
        }
    }
    return {};
}

// Hands the mirror the rows of this save, new and updated ones together and deleted ones apart. It
// must follow writeInsertions, since it passes row keys. The bare object pointers hold for the
// call because the pending lists own the objects. Without a mirror it succeeds at once.
pf::Result<void> Context::State::recordInMirror()
{
    auto* mirror = connection->mirror.get();
    if (!mirror)
        return {};
    std::vector<SavedRow> changed, gone;
    for (const auto* list : { &inserted, &updated })
        for (const auto& object : *list)
            changed.push_back({ indexOf(object->entity()), object->m_rowId, object.get() });
    for (const auto& object : deleted)
        gone.push_back({ indexOf(object->entity()), object->m_rowId, object.get() });
    return mirror->recordSave(changed, gone);
}

// Brings the objects in line with what was committed. The pending lists are emptied at the end,
// since every step before walks them.
void Context::State::settleSaved()
{
    for (const auto* list : { &inserted, &updated }) {
        for (const auto& object : *list) {
            for (std::size_t i = 0; i < object->m_relations.size(); ++i) {
                auto& relation = object->m_relations[i];
                relation.manyToManyDirty = false;
                // The stored key is brought up to date from the loaded target, as it is what the
                // relationship falls back on when it is unloaded.
                if (object->entity().relationships()[i].kind == RelationshipKind::toOne && relation.loaded)
                    relation.storedKey = toOneKey(*object, i).asInteger();
            }
        }
    }
    for (const auto& object : inserted) {
        object->m_inserted = false;
        // From here on a query that meets the new row returns this object; unregistered, the row
        // would get a second one.
        registered[indexOf(object->entity())].insert(object->m_rowId, object);
    }
    for (const auto& object : updated)
        object->m_updated = false;
    for (const auto& object : deleted) {
        registered[indexOf(object->entity())].erase(object->m_rowId);
        // A caller may still hold the deleted object; it keeps its deleted mark but belongs to no
        // context and links to nothing.
        object->m_context.reset();
        for (auto& relation : object->m_relations)
            relation.targets.clear();
    }
    inserted.clear();
    updated.clear();
    deleted.clear();
}

// Answered by the mirror for a saved row; an unsaved object, or a store without a mirror, gives
// false.
bool Context::cameFromAnotherMachine(const Object& object) const
{
    auto* mirror = m_state->connection->mirror.get();
    if (!mirror || object.rowId() == 0)
        return false;
    return mirror->writtenElsewhere(m_state->indexOf(object.entity()), object.rowId());
}

// Drops all pending changes. New objects become deleted ones without a context, changed and
// deleted ones take their stored values again, and all links are forgotten so that they load
// afresh. Objects callers hold stay the same objects.
void Context::rollback()
{
    ORV_ASSERT_MAIN_THREAD();
    auto& state = *m_state;
    for (const auto& object : state.inserted) {
        object->m_inserted = false;
        object->m_deleted = true;
        object->m_context.reset();
    }
    // Copied before the lists are emptied, which keeps the objects alive while they are read
    // again.
    std::vector<std::shared_ptr<Object>> changed = state.updated;
    changed.insert(changed.end(), state.deleted.begin(), state.deleted.end());
    state.inserted.clear();
    state.updated.clear();
    state.deleted.clear();
    for (const auto& object : changed) {
        object->m_updated = false;
        object->m_deleted = false;
        std::size_t index = state.indexOf(object->entity());
        // Without this the lookup below would find the changed object itself and return it instead
        // of reading the row.
        state.registered[index].erase(object->m_rowId);
        auto reread = state.objectForRow(index, object->m_rowId);
        if (reread) {
            // Keep the same live object: take the stored values and put it back in place of the fresh copy.
            std::copy(reread->m_values.begin(), reread->m_values.end(), object->m_values.begin());
            // The flag is not worked out again for the values just copied, so it takes the answer
            // that promises nothing.
            object->m_valuesHoldNoMemory = false;
            for (std::size_t i = 0; i < object->m_relations.size(); ++i)
                object->m_relations[i].storedKey = reread->m_relations[i].storedKey;
            state.registered[index].entry(object->m_rowId) = object;
        }
    }
    // Unchanged objects are included, since their loaded lists may name objects dropped above.
    // To-one links come back from the stored keys, to-many ones from a new query.
    for (auto& rows : state.registered) {
        rows.forEach([](std::int64_t, const std::shared_ptr<Object>& object) {
            for (auto& relation : object->m_relations) {
                relation.loaded = false;
                relation.manyToManyDirty = false;
                relation.targets.clear();
            }
        });
    }
}

// To be called before a value changes. It just keeps the copy for undoing; putting the object on
// the updated list is left to markUpdated.
void Context::willChange(Object& object)
{
    m_state->keepBefore(object);
}

// Starts a stretch of changes that can be taken back together. It ends with keepChanges or
// undoChanges, and a second start before that fails the assertion. Changes pending already are
// part of the state that undoing returns to.
void Context::beginUndoable()
{
    ORV_ASSERT(!m_state->undoable, "changes made undoable twice");
    auto& undoable = m_state->undoable.emplace();
    undoable.inserted = m_state->inserted;
    undoable.updated = m_state->updated;
    undoable.deleted = m_state->deleted;
}

// Drops the copies, not the changes, which stay pending until a save or a rollback.
void Context::keepChanges()
{
    m_state->undoable.reset();
}

// Puts the context back as it was at beginUndoable, from memory alone, so earlier unsaved changes
// survive, unlike with rollback. Without a start it does nothing.
void Context::undoChanges()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_state->undoable)
        return;
    auto undoable = std::move(*m_state->undoable);
    m_state->undoable.reset();
    // Objects made since the start did not exist in the state being restored, so they are cut
    // loose; a caller still holding one sees it as deleted.
    for (const auto& object : undoable.made) {
        object->m_inserted = false;
        object->m_updated = false;
        object->m_deleted = true;
        object->m_context.reset();
        for (auto& relation : object->m_relations)
            relation.targets.clear();
    }
    for (auto& [key, before] : undoable.before) {
        auto& object = *before.object;
        std::move(before.values.begin(), before.values.end(), object.m_values.begin());
        std::move(before.relations.begin(), before.relations.end(), object.m_relations.begin());
        // Ties back an object that was unsaved at the start and deleted since, which had lost its
        // context.
        object.m_context = std::move(before.context);
        object.m_insertionOrder = before.insertionOrder;
        object.m_valuesHoldNoMemory = before.valuesHoldNoMemory;
        object.m_inserted = before.inserted;
        object.m_deleted = before.deleted;
        object.m_updated = before.updated;
    }
    // The lists go back whole and agree with the flags restored above, because markUpdated and
    // deleteObject keep a copy of an object before they move it between lists.
    m_state->inserted = std::move(undoable.inserted);
    m_state->updated = std::move(undoable.updated);
    m_state->deleted = std::move(undoable.deleted);
}

}
