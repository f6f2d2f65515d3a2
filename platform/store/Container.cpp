/*
 * Opens SQLite stores for a model and keeps them in step with a cloud mirror. open() validates the
 * model, connects, compares versions, adds whatever the file lacks of the model, notes which
 * tables and columns exist and starts the mirror. What it gathers goes into one StoreConnection,
 * which is also handed to the view context. watchMirroredChanges() then sets up two triggers for
 * the same import, a journal changing in the folder and a timer for held changes; saves and
 * imports set that timer anew.
 */
#include "platform/store/Container.h"

#include "platform/core/FolderWatch.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Timer.h"
#include "platform/store/Context.h"
#include "platform/store/MirrorInternal.h"
#include "platform/store/Model.h"
#include "platform/store/StoreInternal.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace store {

namespace {

// Booleans share INTEGER with whole numbers, and dates share REAL with both float widths, so the
// file alone does not tell them apart; the model does. A new AttributeType needs a case here, or
// its column is declared without a type.
const char* columnType(AttributeType type)
{
    switch (type) {
    case AttributeType::text:
        return "TEXT";
    case AttributeType::boolean:
    case AttributeType::integer64:
        return "INTEGER";
    case AttributeType::double64:
    case AttributeType::float32:
    case AttributeType::date:
        return "REAL";
    case AttributeType::binary:
        return "BLOB";
    }
    return "";
}

// SQLite keeps this number in the file's header and gives 0 for a file that was never marked, so a
// new store reads as version 0.
pf::Result<std::int64_t> storedVersion(sqlite3* db)
{
    auto statement = Statement::prepare(db, "PRAGMA user_version");
    if (statement.isError())
        return statement.error();
    int rc = statement.value().step();
    if (rc != SQLITE_ROW)
        return sqliteError(db, rc, "reading the store's version");
    return statement.value().columnInteger(0);
}

pf::Result<std::vector<std::string>> tableColumns(sqlite3* db, const std::string& table)
{
    auto statement = Statement::prepare(db, fmt::format("PRAGMA table_info({})", sqlName(table)));
    if (statement.isError())
        return statement.error();
    std::vector<std::string> columns;
    int rc;
    while ((rc = statement.value().step()) == SQLITE_ROW)
        columns.push_back(statement.value().column(1, AttributeType::text).asText());
    // A loop that ended for another reason than the last row has a partial list; taken as whole,
    // it would make createSchema() add columns that are already there.
    if (rc != SQLITE_DONE)
        return sqliteError(db, rc, "reading a table's columns");
    return columns;
}

// Index names are shared by the whole database file, so both the entity and the relationship go
// into it: Shot and scene give Z_Shot_scene_INDEX. createSchema() and schemaIsCurrent() must both
// use this name, or a complete store would be written to at each open.
std::string indexName(const EntityDescription& entity, const RelationshipDescription& relationship)
{
    return fmt::format("Z_{}_{}_INDEX", entity.name(), relationship.name);
}

/// What the file holds of the model: its version, its tables and indexes, and the columns of each entity's table.
struct StoredSchema {
    std::int64_t version { 0 };
    std::vector<std::string> tables;
    std::vector<std::string> indexes;
    /// Per entity index: its table's columns, empty when the file lacks the table.
    std::vector<std::vector<std::string>> columns;

    static bool among(const std::vector<std::string>& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    bool hasTable(const std::string& name) const { return among(tables, name); }
};

pf::Result<StoredSchema> readSchema(sqlite3* db, const Model& model)
{
    StoredSchema schema;
    auto version = storedVersion(db);
    if (version.isError())
        return version.error();
    schema.version = version.value();
    // One pass over SQLite's own catalogue collects tables and indexes together; other kinds, such
    // as views and triggers, are passed over.
    auto statement = Statement::prepare(db, "SELECT type, name FROM sqlite_master");
    if (statement.isError())
        return statement.error();
    int rc;
    while ((rc = statement.value().step()) == SQLITE_ROW) {
        auto kind = statement.value().column(0, AttributeType::text).asText();
        auto name = statement.value().column(1, AttributeType::text).asText();
        if (kind == "table")
            schema.tables.push_back(std::move(name));
        else if (kind == "index")
            schema.indexes.push_back(std::move(name));
    }
    if (rc != SQLITE_DONE)
        return sqliteError(db, rc, "reading the store's tables");
    for (const auto& entity : model.entities()) {
        std::vector<std::string> columns;
        if (schema.hasTable(entity.name())) {
            auto read = tableColumns(db, entity.name());
            if (read.isError())
                return read.error();
            columns = std::move(read).value();
        }
        // Pushed for an entity without a table too, so that columns[e] belongs to
        // model.entities()[e] throughout.
        schema.columns.push_back(std::move(columns));
    }
    return schema;
}

/// Whether the file already holds every table, column and index of the model at the model's version, so that
/// opening it need not write to it.
bool schemaIsCurrent(const StoredSchema& schema, const Model& model)
{
    // An older version counts as not current even when nothing is missing, so that createSchema()
    // gets to mark the file with the new one. A newer version does not get here, as open() has
    // turned such a store read-only by then.
    if (schema.version != model.version())
        return false;
    const auto& among = StoredSchema::among;
    for (std::size_t e = 0; e < model.entities().size(); ++e) {
        const auto& entity = model.entities()[e];
        if (!schema.hasTable(entity.name()))
            return false;
        const auto& columns = schema.columns[e];
        for (const auto& attribute : entity.attributes()) {
            if (!among(columns, attribute.name))
                return false;
        }
        for (const auto& relationship : entity.relationships()) {
            if (relationship.kind == RelationshipKind::toOne) {
                // A to-one relationship is a column in the entity's own table, and its index is
                // required as well: a file with the column but no index is sent through
                // createSchema().
                if (!among(columns, relationship.name) || !among(schema.indexes, indexName(entity, relationship)))
                    return false;
                continue;
            }
            // The results of both lookups are used without a test, so this relies on open() having
            // validated the model first.
            const auto* inverse = model.entity(relationship.destination)->relationship(relationship.inverse);
            // A to-many relationship whose inverse is to-one needs nothing of its own, since the
            // inverse's column in the other table holds it. Where both sides are to-many, only the
            // owning side asks for the join table. The name must agree with the one
            // joinTableName() gives createSchema().
            if (inverse->kind == RelationshipKind::toMany && ownsJoinTable(entity, relationship)
                && !schema.hasTable(fmt::format("Z_{}_{}", entity.name(), relationship.name)))
                return false;
        }
    }
    return true;
}

// Brings a new or an older file up to the model by adding only: nothing is dropped, renamed or
// given another type. Everything, the version mark included, happens in one transaction, so a
// failure leaves the schema as it was. IMMEDIATE takes the write lock at the start, so that
// another writer is met here and not halfway through.
pf::Result<void> createSchema(sqlite3* db, const Model& model)
{
    if (auto begun = execute(db, "BEGIN IMMEDIATE"); begun.isError())
        return begun;
    // The steps sit in a lambda so that each early return inside leads to the one ROLLBACK below.
    auto work = [&]() -> pf::Result<void> {
        for (const auto& entity : model.entities()) {
            std::string sql = fmt::format(
                "CREATE TABLE IF NOT EXISTS {} (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT", sqlName(entity.name()));
            for (const auto& attribute : entity.attributes())
                sql += fmt::format(", {} {}", sqlName(attribute.name), columnType(attribute.type));
            for (const auto& relationship : entity.relationships()) {
                if (relationship.kind == RelationshipKind::toOne)
                    sql += fmt::format(", {} INTEGER", sqlName(relationship.name));
            }
            sql += ")";
            if (auto made = execute(db, sql); made.isError())
                return made;
            // Read after the CREATE, which does nothing to an existing table. A table just made
            // has all its columns and needs no ALTER; an older one shows here what it lacks.
            auto columns = tableColumns(db, entity.name());
            if (columns.isError())
                return columns.error();
            auto has = [&](const std::string& name) {
                for (const auto& column : columns.value()) {
                    if (column == name)
                        return true;
                }
                return false;
            };
            // With a table holding name and a model asking for name and note, only note is added;
            // rows already there read NULL in it.
            for (const auto& attribute : entity.attributes()) {
                if (!has(attribute.name)) {
                    auto added = execute(db,
                        fmt::format("ALTER TABLE {} ADD COLUMN {} {}", sqlName(entity.name()), sqlName(attribute.name),
                            columnType(attribute.type)));
                    if (added.isError())
                        return added;
                }
            }
            for (const auto& relationship : entity.relationships()) {
                if (relationship.kind == RelationshipKind::toOne) {
                    if (!has(relationship.name)) {
                        auto added = execute(db,
                            fmt::format("ALTER TABLE {} ADD COLUMN {} INTEGER", sqlName(entity.name()),
                                sqlName(relationship.name)));
                        if (added.isError())
                            return added;
                    }
                    // The index has to wait until the column is sure to exist, which for an older
                    // table is only after the ALTER above.
                    auto indexed = execute(db,
                        fmt::format("CREATE INDEX IF NOT EXISTS {} ON {} ({})",
                            sqlName(indexName(entity, relationship)), sqlName(entity.name()),
                            sqlName(relationship.name)));
                    if (indexed.isError())
                        return indexed;
                    continue;
                }
                const auto* inverse = model.entity(relationship.destination)->relationship(relationship.inverse);
                if (inverse->kind == RelationshipKind::toMany && ownsJoinTable(entity, relationship)) {
                    // The pair is the primary key, so the same two rows can be joined only once,
                    // and WITHOUT ROWID stores the table as that key alone. Its order serves
                    // lookups by Z_SOURCE.
                    auto made = execute(db,
                        fmt::format("CREATE TABLE IF NOT EXISTS {} (Z_SOURCE INTEGER NOT NULL, "
                                    "Z_TARGET INTEGER NOT NULL, PRIMARY KEY (Z_SOURCE, Z_TARGET)) "
                                    "WITHOUT ROWID",
                            joinTableName(entity, relationship, model)));
                    if (made.isError())
                        return made;
                }
            }
        }
        return {};
    };
    auto worked = work();
    if (worked.isError()) {
        // discard: the statement's own error is returned; SQLite has ended the transaction when ROLLBACK fails
        (void)execute(db, "ROLLBACK");
        return worked;
    }
    // The version is marked last but before the COMMIT, so that no file carries the new number
    // without the tables that go with it.
    if (auto marked = execute(db, fmt::format("PRAGMA user_version = {}", model.version())); marked.isError()) {
        // discard: the statement's own error is returned; SQLite has ended the transaction when ROLLBACK fails
        (void)execute(db, "ROLLBACK");
        return marked;
    }
    auto committed = execute(db, "COMMIT");
    if (committed.isError())
        // discard: the statement's own error is returned; SQLite has ended the transaction when ROLLBACK fails
        (void)execute(db, "ROLLBACK");
    return committed;
}

}

Container::Container(std::shared_ptr<StoreConnection> impl)
    : m_impl(std::move(impl))
{
}

Container::~Container() = default;

// The order of steps matters: the version is compared before anything may write, and the schema is
// settled before the mirror starts. The Container is built only at the very end, so a failure on
// the way returns the error and no half-open store.
pf::Result<std::shared_ptr<Container>> Container::open(
    Model model, const std::filesystem::path& path, ContainerOptions options)
{
    if (auto valid = model.validate(); valid.isError())
        return valid.error();
    auto impl = std::make_shared<StoreConnection>();
    // The model is moved from here, so the code below reads impl->model and no longer the
    // parameter.
    impl->model = std::make_shared<const Model>(std::move(model));
    impl->path = path;
    impl->options = options;

    // May turn true below for a newer store. The options parameter keeps the mode that was asked
    // for, while impl->options follows the one in force.
    bool readOnly = options.mode == OpenMode::readOnly;
    auto where = fmt::format("opening the store {}", path.string());
    sqlite3* raw = nullptr;
    // A lambda because a newer store is connected to twice. It reads readOnly by reference, so the
    // second call picks up the changed flag. Without SQLITE_OPEN_CREATE a read-only open of a
    // missing file fails and makes none.
    auto connect = [&]() -> pf::Result<void> {
        int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // The connection lives on the main thread alone, so SQLite need not lock it around every call.
        flags |= SQLITE_OPEN_NOMUTEX;
        // Closes the first connection before a second one is opened.
        impl->db.reset();
        raw = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
        // SQLite usually hands back a handle even when opening fails. It has to be closed like any
        // other and holds the error text read below, so it gets its owner before the code is
        // looked at.
        impl->db.reset(raw);
        if (rc != SQLITE_OK)
            return sqliteError(raw, rc, where);
        sqlite3_extended_result_codes(raw, 1);
        // A lock held by another connection is waited for up to two seconds before a call fails as
        // busy.
        sqlite3_busy_timeout(raw, 2000);
        // SQL functions belong to a connection, not to the file, so they are registered again on a
        // reconnect.
        if (auto registered = registerFunctions(raw); registered.isError())
            return registered.error();
        // Reading the schema is the first thing that touches the file, so a file that is no store fails here.
        if (auto checked = execute(raw, "SELECT count(*) FROM sqlite_master"); checked.isError())
            return pf::Error { checked.error().code, fmt::format("{}: {}", where, checked.error().message) };
        return {};
    };
    if (auto connected = connect(); connected.isError())
        return connected.error();

    if (!readOnly) {
        // A store a newer program made is read as it stands: nothing here may change it, not even its journal.
        auto version = storedVersion(raw);
        if (version.isError())
            return pf::Error { version.error().code, fmt::format("{}: {}", where, version.error().message) };
        if (version.value() > impl->model->version()) {
            readOnly = true;
            impl->options.mode = OpenMode::readOnly;
            impl->newerVersion = int(std::min<std::int64_t>(version.value(), INT32_MAX));
            if (auto connected = connect(); connected.isError())
                return connected.error();
        }
    }
    // Write-ahead mode is recorded in the file itself, so this must come after the check for a
    // newer store. It must also come before createSchema(), since the journal mode cannot be
    // switched to or from WAL inside a transaction.
    if (!readOnly) {
        const char* journal = options.journal == JournalMode::writeAhead ? "WAL" : "DELETE";
        if (auto set = execute(raw, fmt::format("PRAGMA journal_mode = {}", journal)); set.isError())
            return pf::Error { set.error().code, fmt::format("{}: {}", where, set.error().message) };
    }
    // The schema is read once; a store that already holds all of it is opened without a write (and so without a
    // disk sync), and is read again only after it was made.
    auto schema = readSchema(raw, *impl->model);
    if (schema.isError())
        return pf::Error { schema.error().code, fmt::format("{}: {}", where, schema.error().message) };
    if (!readOnly && !schemaIsCurrent(schema.value(), *impl->model)) {
        if (auto made = createSchema(raw, *impl->model); made.isError())
            return pf::Error { made.error().code, fmt::format("{}: {}", where, made.error().message) };
        schema = readSchema(raw, *impl->model);
        if (schema.isError())
            return pf::Error { schema.error().code, fmt::format("{}: {}", where, schema.error().message) };
    }
    // The flags let later code know what a read-only store of an older program lacks. Each
    // entity's list holds its attributes first and then its relationships, in the model's order.
    // To-many relationships have no column and get false: two attributes, a to-one and a to-many
    // give true, true, true, false in a complete store.
    for (std::size_t e = 0; e < impl->model->entities().size(); ++e) {
        const auto& entity = impl->model->entities()[e];
        const auto& columns = schema.value().columns[e];
        impl->tablePresent.push_back(schema.value().hasTable(entity.name()));
        std::vector<bool> present;
        for (const auto& attribute : entity.attributes())
            present.push_back(StoredSchema::among(columns, attribute.name));
        for (const auto& relationship : entity.relationships())
            present.push_back(
                relationship.kind == RelationshipKind::toOne && StoredSchema::among(columns, relationship.name));
        impl->columnPresent.push_back(std::move(present));
    }

    if (options.mirroring) {
        auto started = CloudEnvironment::current()->startMirroring(
            path, options.mirroring->containerIdentifier, options.mirroring->scope);
        if (started.isError())
            return started.error();
        auto environment = CloudEnvironment::current();
        // Without a journal folder the environment mirrors by its own means, and no StoreMirror is
        // made.
        if (auto folder = environment->mirrorJournalFolder(options.mirroring->containerIdentifier)) {
            auto mirror = std::make_shared<StoreMirror>(*impl, *folder, environment->machineIdentifier(),
                options.mirroring->containerIdentifier, options.mirroring->clock, options.mirroring->sinceBoot);
            // A mirror that cannot start fails the whole open, although the store's schema is in
            // place by then.
            if (auto begun = mirror->start(); begun.isError())
                return begun.error();
            impl->mirror = std::move(mirror);
        }
        // Set with or without a StoreMirror, so isMirrored() can be true while
        // mirrorJournalFolder() has none to give.
        impl->mirrored = true;
    }
    return std::shared_ptr<Container>(new Container(std::move(impl)));
}

const Model& Container::model() const
{
    return *m_impl->model;
}

std::shared_ptr<const Model> Container::sharedModel() const
{
    return m_impl->model;
}

const std::filesystem::path& Container::path() const
{
    return m_impl->path;
}

const ContainerOptions& Container::options() const
{
    // The mode here can be readOnly although writing was asked for; see open() on newer stores.
    return m_impl->options;
}

bool Container::isReadOnly() const
{
    return m_impl->options.mode == OpenMode::readOnly;
}

// Takes in the other machines' journals through the view context and tells whether anything
// changed. Without a StoreMirror there is nothing to take in and the answer is false.
bool Container::importMirroredChanges()
{
    if (!m_impl->mirror)
        return false;
    auto mirror = m_impl->mirror;
    // The import's own saves leave the timer alone: it is armed once, for what the import left held.
    bool within = std::exchange(m_importing, true);
    bool changed = mirror->importChanges(*viewContext());
    // Puts back the earlier value, not plain false, so that an import started within another
    // leaves the flag up until the outer one ends; until then awaitHeldDue() returns at once.
    m_importing = within;
    awaitHeldDue();
    // Posted last, when the import is over and the timer is set. shared_from_this() needs a
    // container owned by a shared pointer, as open() returns it.
    if (changed)
        pf::NotificationCenter::defaultCenter().post(didImportChangesNotification, shared_from_this());
    return changed;
}

void Container::flushMirroredChanges()
{
    if (m_impl->mirror)
        m_impl->mirror->flushOutbox();
}

void Container::watchMirroredChanges()
{
    // A second call changes nothing while a watch exists. If create() gave none, a later call
    // tries again, and m_hearing sees to it that the save hook is still installed only once.
    if (!m_impl->mirror || m_watch)
        return;
    // The hook, the watch and the timer are all held by the container or its connection. A strong
    // pointer in their callbacks would be a cycle that keeps the container from ever being
    // destroyed.
    std::weak_ptr<Container> weak = weak_from_this();
    if (!m_hearing) {
        m_hearing = true;
        // A save may give up what was held (an edit made over it): the timer follows what is left.
        m_impl->afterSave = [weak] {
            if (auto container = weak.lock())
                container->awaitHeldDue();
        };
    }
    // This machine's own journal is left out below, or each save written to it would set off an
    // import of what is already here.
    auto own = m_impl->mirror->journalPath().filename().string();
    m_watch = std::shared_ptr<pf::FolderWatch>(
        pf::FolderWatch::create(m_impl->mirror->folder(), [weak, own](const std::string& name) {
            if (name == own || name.empty() || name.front() == '.')
                return;
            if (auto container = weak.lock())
                container->importMirroredChanges();
        }));
    // Changes may already be held from before the watch began, so the timer is set without waiting
    // for a save or an import.
    awaitHeldDue();
}

std::optional<double> Container::nextHeldDue() const
{
    // The time is by the mirror's crew clock, so it compares with crewNow() and not with the run
    // loop's time.
    return m_impl->mirror ? m_impl->mirror->nextHeldDue() : std::nullopt;
}

void Container::awaitHeldDue()
{
    // m_hearing is set only in watchMirroredChanges(), after its test for a mirror, so past this
    // line m_impl->mirror is there and is used without another test.
    if (!m_hearing || m_importing)
        return;
    // The old timer goes first, so that at most one is armed and none is left when nothing is held
    // any more.
    if (m_heldDue)
        m_heldDue->invalidate();
    m_heldDue.reset();
    auto due = m_impl->mirror->nextHeldDue();
    if (!due)
        return;
    // Armed for the time itself, a second on, or ten minutes on where that is sooner: the run loop's clock and the
    // crew's need not tick together (the user may set the wall clock forward meanwhile), so a change far ahead is
    // looked for again that often, never more. A timer that fired early is armed again by the import it runs.
    constexpr double slack = 1;
    constexpr double longest = 600;
    // Due in 5 seconds gives 6, due in two hours gives 600, and overdue by 30 gives 1. The lower
    // bound keeps a change that stays held past its time from setting off imports without a pause.
    double seconds = std::clamp(*due - m_impl->mirror->crewNow() + slack, slack, longest);
    std::weak_ptr<Container> weak = weak_from_this();
    m_heldDue = pf::Timer::scheduled(seconds, pf::Timer::Repeats::no, [weak](pf::Timer&) {
        // The import ends in awaitHeldDue(), which arms the next timer if something is still held;
        // so a timer that does not repeat is enough.
        if (auto container = weak.lock())
            container->importMirroredChanges();
    });
}

std::optional<std::filesystem::path> Container::mirrorJournalFolder() const
{
    if (!m_impl->mirror)
        return std::nullopt;
    return m_impl->mirror->folder();
}

bool Container::isMirrored() const
{
    return m_impl->mirrored;
}

std::optional<int> Container::newerVersion() const
{
    // Filled in by open() when a store asked for writing turned out newer than the model. A store
    // opened read-only from the start is not compared and has none.
    return m_impl->newerVersion;
}

std::shared_ptr<Context> Container::viewContext()
{
    // Made at the first call and kept, so all callers share one context. Imports go through the
    // same one.
    if (!m_viewContext)
        m_viewContext = Context::create(m_impl);
    return m_viewContext;
}

// Makes SQLite report a full disk once the store would outgrow the limit. The limit counts pages:
// 1,048,576 bytes at 4,096 a page are 256 pages. It holds for this connection only, is not stored
// in the file, and cannot go below the size the file already has.
void Container::limitFileSizeForTesting(std::int64_t bytes)
{
    sqlite3* db = m_impl->db.get();
    auto statement = Statement::prepare(db, "PRAGMA page_size");
    std::int64_t pageSize = 4096;
    if (!statement.isError() && statement.value().step() == SQLITE_ROW)
        pageSize = statement.value().columnInteger(0);
    // discard: a test's limit that does not hold shows in the test as no full disk
    (void)execute(db, fmt::format("PRAGMA max_page_count = {}", std::max<std::int64_t>(1, bytes / pageSize)));
}

}
