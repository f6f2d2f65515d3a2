#pragma once
// Internals of the object store shared by its sources: the SQLite connection, statements and predicate nodes.
// No other folder may include this file.

#include "platform/core/Result.h"
#include "platform/store/Container.h"
#include "platform/store/Model.h"
#include "platform/store/Predicate.h"
#include "platform/store/SortDescriptor.h"
#include "platform/store/Value.h"

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {

/// Closes a connection once the statements it keeps prepared are finalized; statements still in use finalize
/// themselves when they end. Every connection that statements were prepared on must be closed through here.
void closeConnection(sqlite3*);

struct SqliteCloser {
    void operator()(sqlite3* db) const { closeConnection(db); }
};

/// The error of the connection's last call, with the code mapped to ours.
pf::Error sqliteError(sqlite3*, int resultCode, std::string_view doing);

class StatementCache;

/// A prepared statement with its bound values.
///
/// Each connection keeps the statements it prepared once their users end, reset and with no values bound, and hands
/// them out again for the same SQL, the least recently used dropped beyond `keptLimit`. A statement is never shared:
/// the same SQL prepared again while a statement of it is in use gets a statement of its own. One whose last run
/// failed is dropped rather than kept.
class Statement {
public:
    /// How many idle statements a connection keeps at most.
    static constexpr std::size_t keptLimit = 96;

    static pf::Result<Statement> prepare(sqlite3*, const std::string& sql);
    /// How many idle statements the connection keeps now.
    static std::size_t keptCount(sqlite3*);

    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void bind(int index, const Value&);
    void bindAll(const std::vector<Value>&);
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    Value column(int index, AttributeType) const;
    /// The same read into a value in place, sparing a copy of texts.
    void readColumn(int index, AttributeType, Value& into) const;
    std::int64_t columnInteger(int index) const;
    /// The row key a column holds, 0 for none (null).
    std::int64_t columnKey(int index) const;
    bool columnIsNull(int index) const;
    sqlite3_stmt* handle() const { return m_statement; }

private:
    Statement(
        sqlite3_stmt*, std::shared_ptr<StatementCache>, std::string sql, std::uint64_t generation, bool altersSchema);
    /// Gives the statement back to its connection's cache, or finalizes it.
    void release();

    sqlite3_stmt* m_statement { nullptr };
    std::shared_ptr<StatementCache> m_cache;
    std::string m_sql;
    /// The cache's generation when the statement was handed out: one from before a schema change is not kept.
    std::uint64_t m_generation { 0 };
    /// Whether running it may change the schema (or undo a change): it is then never kept, and what the connection
    /// keeps is dropped once it ran, so that a statement no longer valid is not handed out as if it were.
    bool m_altersSchema { false };
};

/// Runs SQL that returns no rows.
pf::Result<void> execute(sqlite3*, const std::string& sql, const std::vector<Value>& binds = {});

std::string sqlName(std::string_view identifier);
std::string joinTableName(const EntityDescription&, const RelationshipDescription&, const Model&);
/// Whether this side of a many-to-many relationship is the one that names the join table's source column.
bool ownsJoinTable(const EntityDescription&, const RelationshipDescription&);

struct PredicateNode {
    enum class Kind { constant, comparison, in, textMatch, relatedTo, all, any, negate };
    enum class Operator { equal, notEqual, less, lessOrEqual, greater, greaterOrEqual };
    enum class Match { contains, beginsWith, endsWith };

    Kind kind { Kind::constant };
    bool constant { true };
    Operator op { Operator::equal };
    Match match { Match::contains };
    TextComparison comparison { TextComparison::exact };
    std::string key;
    Value value;
    std::vector<Value> values;
    std::weak_ptr<Object> object;
    bool objectGiven { false };
    std::vector<Predicate> children;
};

/// Appends the predicate's SQL to `sql` and its values to `binds`; an unknown name or a value of the wrong kind
/// is an error.
pf::Result<void> compilePredicate(
    const Predicate&, const EntityDescription&, std::string& sql, std::vector<Value>& binds);
/// The same predicate evaluated on an object in memory, giving the same answer the SQL gives on its row.
/// Call only after compilePredicate accepted it.
bool evaluatePredicate(const Predicate&, const Object&);

/// Orders values as SQLite does: null, then numbers, then texts (folded when asked), then bytes.
int compareValues(const Value&, const Value&, bool caseInsensitive);
/// Compares two UTF-8 texts with Unicode case folding.
int compareFolded(std::string_view, std::string_view);
/// The store's text matching (equality, contains, begins, ends), used by SQL and in memory alike.
bool matchText(PredicateNode::Match, bool isEquality, TextComparison, std::string_view text, std::string_view pattern);
/// Registers the collation "ORV_NOCASE" and the function "orv_match" on a connection.
pf::Result<void> registerFunctions(sqlite3*);

class StoreMirror;

struct StoreConnection {
    std::shared_ptr<const Model> model;
    std::filesystem::path path;
    ContainerOptions options;
    std::unique_ptr<sqlite3, SqliteCloser> db;
    std::vector<bool> tablePresent; // Per entity index; false only in read-only stores that lack the table.
    /// Per entity, per attribute then per relationship: whether the file has its column (to-many: never).
    std::vector<std::vector<bool>> columnPresent;
    bool mirrored { false };
    /// The version a store made by a newer program carries; it is then open read-only.
    std::optional<int> newerVersion;
    /// Set while the store is mirrored through a journal folder.
    std::shared_ptr<StoreMirror> mirror;
    /// Called after each save that wrote changes, once they are committed and journalled.
    std::function<void()> afterSave;
};

}
