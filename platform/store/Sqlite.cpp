// The SQLite side of the store: statements, errors, identifiers and the text functions SQL and memory share.

#include "platform/store/StoreInternal.h"

#include "platform/core/Mutex.h"

#include <fmt/core.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <list>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace store {

// Turns an SQLite result code into the program's error, with `doing` in front of SQLite's message.
// The message is the connection's latest one, so this has to be called before anything else is
// done with the connection; without a connection the general text for the code is used.
pf::Error sqliteError(sqlite3* db, int resultCode, std::string_view doing)
{
    pf::ErrorCode code = pf::ErrorCode::io;
    // Extended result codes carry the primary code in their low byte: SQLITE_CONSTRAINT_UNIQUE is
    // 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. Masking lets one case cover a whole family.
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        code = pf::ErrorCode::diskFull;
        break;
    case SQLITE_READONLY:
        code = pf::ErrorCode::readOnly;
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        code = pf::ErrorCode::permissionDenied;
        break;
    case SQLITE_CANTOPEN:
        code = pf::ErrorCode::notFound;
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        code = pf::ErrorCode::malformed;
        break;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        code = pf::ErrorCode::invalidArgument;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = pf::ErrorCode::unavailable;
        break;
    default:
        break;
    }
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    return pf::Error { code, fmt::format("{}: {}", doing, message ? message : sqlite3_errstr(resultCode)) };
}

/// The idle statements of one connection, by SQL, the most recently given back first. Used only by the thread that
/// uses the connection; the registry of caches is what threads share.
class StatementCache {
public:
    ~StatementCache() { forget(); }

    /// An idle statement of this SQL, taken out of the cache (its SQL moved into `sql`), or null.
    sqlite3_stmt* take(const std::string& key, std::string& sql)
    {
        // Several idle statements may share one SQL text; whichever is found first will do, as all
        // of them are reset and unbound.
        auto found = m_bySql.find(std::string_view(key));
        if (found == m_bySql.end())
            return nullptr;
        auto kept = found->second;
        // Has to come before the SQL is moved out, because the map's key is a view of that very
        // string.
        m_bySql.erase(found);
        sqlite3_stmt* statement = kept->statement;
        sql = std::move(kept->sql);
        m_kept.erase(kept);
        return statement;
    }

    /// Keeps a statement that is reset and unbound, finalizing the least recently used beyond the limit.
    void give(std::string sql, sqlite3_stmt* statement)
    {
        // The entry goes into the list first, so that the map's key can view the string at its
        // final place. Viewing the parameter would leave the key dangling once it is moved from.
        m_kept.push_front(Kept { std::move(sql), statement });
        m_bySql.emplace(std::string_view(m_kept.front().sql), m_kept.begin());
        while (m_kept.size() > Statement::keptLimit) {
            auto oldest = std::prev(m_kept.end());
            // Entries with equal SQL share a key, so the one to remove is picked by its list
            // position. Erasing by key would drop the others from the map while they stayed in the
            // list, never to be found again.
            auto [first, last] = m_bySql.equal_range(std::string_view(oldest->sql));
            for (auto entry = first; entry != last; ++entry)
                if (entry->second == oldest) {
                    m_bySql.erase(entry);
                    break;
                }
            sqlite3_finalize(oldest->statement);
            // Only now may the string go, after its key has left the map.
            m_kept.pop_back();
        }
    }

    /// Finalizes every idle statement; those in use are not kept when they end.
    void forget()
    {
        // Statements in use are not in the list, so they cannot be finalized here. The new
        // generation marks them instead: one prepared under generation 3 finds 4 when it is
        // released and is finalized rather than kept.
        ++m_generation;
        // The map is emptied before the list, since its keys view strings that the list owns.
        m_bySql.clear();
        for (auto& kept : m_kept)
            sqlite3_finalize(kept.statement);
        m_kept.clear();
    }

    /// Finalizes every idle statement for good: the connection is closing.
    void close()
    {
        // Statements still in use share ownership of this cache and may outlive the connection's
        // entry in the registry; the flag tells them to finalize themselves instead of coming
        // back.
        m_closed = true;
        forget();
    }

    bool closed() const { return m_closed; }
    std::uint64_t generation() const { return m_generation; }
    std::size_t size() const { return m_kept.size(); }

private:
    // One idle statement, owned by the cache until it is taken out or finalized.
    struct Kept {
        std::string sql;
        sqlite3_stmt* statement;
    };
    std::list<Kept> m_kept;
    // Keys view the SQL of their entry in m_kept, which stays in place until the entry is erased.
    std::unordered_multimap<std::string_view, std::list<Kept>::iterator> m_bySql;
    // Counts the calls of forget; a statement compares it with the value it was handed out under.
    std::uint64_t m_generation { 0 };
    bool m_closed { false };
};

namespace {

/// The caches of the open connections. A connection's entry goes as it closes, so one opened later at the same
/// address starts with none; the registry is never destroyed, as connections may close during static teardown.
struct CacheRegistry {
    // Guards the map alone. A cache's own contents are not covered by it and belong to the
    // connection's thread.
    pf::Mutex mutex;
    std::unordered_map<sqlite3*, std::shared_ptr<StatementCache>> caches ORV_GUARDED_BY(mutex);
};

CacheRegistry& cacheRegistry()
{
    static auto* registry = new CacheRegistry;
    return *registry;
}

// Finds the connection's cache or makes it on first use. The caller gets shared ownership and goes
// on without the lock.
std::shared_ptr<StatementCache> cacheOf(sqlite3* db)
{
    auto& registry = cacheRegistry();
    pf::MutexLocker lock(registry.mutex);
    auto& cache = registry.caches[db];
    if (!cache)
        cache = std::make_shared<StatementCache>();
    return cache;
}

/// Whether the SQL may change the schema, or undo a change by ending a transaction that made one.
bool altersSchema(std::string_view sql)
{
    // Looks at the first word only, past white space and opening brackets, and compares it whole
    // and without regard to case: "  drop table x" counts, while a word such as "CREATED" does
    // not. Any ROLLBACK counts, including one to a savepoint.
    auto start = sql.find_first_not_of(" \t\r\n(");
    if (start == std::string_view::npos)
        return false;
    auto end = sql.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", start);
    auto word = sql.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    for (std::string_view keyword : { "ALTER", "ANALYZE", "ATTACH", "CREATE", "DETACH", "DROP", "ROLLBACK" })
        if (word.size() == keyword.size() && std::equal(word.begin(), word.end(), keyword.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == b;
            }))
            return true;
    return false;
}

}

// Closes a connection along with its idle statements. Null is ignored.
void closeConnection(sqlite3* db)
{
    if (!db)
        return;
    std::shared_ptr<StatementCache> cache;
    {
        auto& registry = cacheRegistry();
        pf::MutexLocker lock(registry.mutex);
        if (auto found = registry.caches.find(db); found != registry.caches.end()) {
            // The entry leaves the registry before the connection is closed, because a new
            // connection may be given the same address straight away and must not find the old
            // cache. The finalizing happens after the lock is dropped, so other connections need
            // not wait for it.
            cache = std::move(found->second);
            registry.caches.erase(found);
        }
    }
    if (cache)
        cache->close();
    // With sqlite3_close_v2 a connection that still has statements in use lingers until the last
    // of them is finalized, so such Statement objects may be destroyed later.
    sqlite3_close_v2(db);
}

Statement::Statement(sqlite3_stmt* statement, std::shared_ptr<StatementCache> cache, std::string sql,
    std::uint64_t generation, bool altersSchema)
    : m_statement(statement)
    , m_cache(std::move(cache))
    , m_sql(std::move(sql))
    , m_generation(generation)
    , m_altersSchema(altersSchema)
{
}

// Taking the pointer out of `other` leaves it with nothing to release, so the statement is given
// back or finalized exactly once.
Statement::Statement(Statement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr))
    , m_cache(std::move(other.m_cache))
    , m_sql(std::move(other.m_sql))
    , m_generation(other.m_generation)
    , m_altersSchema(other.m_altersSchema)
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far has to go back to its own cache before the members are
        // overwritten.
        release();
        m_statement = std::exchange(other.m_statement, nullptr);
        m_cache = std::move(other.m_cache);
        m_sql = std::move(other.m_sql);
        m_generation = other.m_generation;
        m_altersSchema = other.m_altersSchema;
    }
    return *this;
}

Statement::~Statement()
{
    release();
}

// Gives the statement back to the cache if it may be used again, and finalizes it otherwise. The
// members are emptied first, so a second call does nothing.
void Statement::release()
{
    sqlite3_stmt* statement = std::exchange(m_statement, nullptr);
    auto cache = std::move(m_cache);
    if (!statement)
        return;
    // A statement whose run failed is dropped: whatever the failure left behind is not the next user's to meet.
    bool keep = cache && !m_altersSchema && !cache->closed() && cache->generation() == m_generation;
    // sqlite3_reset returns the error of the last step if that failed, which is how a failed run
    // is noticed here. Clearing the bindings keeps old values from showing up in the next use and
    // frees the copies SQLite made of them.
    if (keep)
        keep = sqlite3_reset(statement) == SQLITE_OK && sqlite3_clear_bindings(statement) == SQLITE_OK;
    if (keep)
        cache->give(std::move(m_sql), statement);
    else
        sqlite3_finalize(statement);
}

// Hands out an idle statement with the same SQL text if there is one, and compiles a new one
// otherwise. Texts are compared byte for byte, so SQL that carries its values as placeholders is
// what makes reuse possible.
pf::Result<Statement> Statement::prepare(sqlite3* db, const std::string& sql)
{
    std::shared_ptr<StatementCache> cache = db ? cacheOf(db) : nullptr;
    if (cache) {
        std::string key;
        if (sqlite3_stmt* kept = cache->take(sql, key)) {
            // Read into a local first, because the order in which the arguments below are
            // evaluated is not fixed and the cache pointer is moved from among them. The final
            // `false` holds because release never keeps a statement that alters the schema.
            auto generation = cache->generation();
            return Statement(kept, std::move(cache), std::move(key), generation, false);
        }
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        // After a failed prepare the pointer is null, and finalizing null does nothing, so the
        // connection's error message is still there for the next line.
        sqlite3_finalize(statement);
        return sqliteError(db, rc, "preparing a query");
    }
    // SQLite gives no statement, and no error, for text that holds only white space or comments.
    if (!statement)
        return Statement(nullptr, nullptr, {}, 0, false);
    auto generation = cache ? cache->generation() : 0;
    return Statement(statement, std::move(cache), sql, generation, altersSchema(sql));
}

// The number of idle statements kept for the connection; 0 if it has no cache. Unlike cacheOf, it
// does not create one by asking.
std::size_t Statement::keptCount(sqlite3* db)
{
    auto& registry = cacheRegistry();
    pf::MutexLocker lock(registry.mutex);
    auto found = registry.caches.find(db);
    return found == registry.caches.end() ? 0 : found->second->size();
}

// Indexes start at 1, as in SQLite. Booleans are stored as the integers 0 and 1 and dates as
// seconds since 1970 in a real, which readColumn relies on when it turns them back.
void Statement::bind(int index, const Value& value)
{
    sqlite3_stmt* s = m_statement;
    switch (value.kind()) {
    case Value::Kind::null:
        sqlite3_bind_null(s, index);
        break;
    case Value::Kind::boolean:
    case Value::Kind::integer:
        sqlite3_bind_int64(s, index, value.asInteger());
        break;
    case Value::Kind::real:
        sqlite3_bind_double(s, index, value.asReal());
        break;
    case Value::Kind::date:
        sqlite3_bind_double(s, index, value.asDate().secondsSince1970);
        break;
    case Value::Kind::text:
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the value may be changed or destroyed
        // before the statement runs.
        sqlite3_bind_text(s, index, value.asText().data(), static_cast<int>(value.asText().size()), SQLITE_TRANSIENT);
        break;
    case Value::Kind::binary:
        sqlite3_bind_blob(s, index, value.asBytes().data(), static_cast<int>(value.asBytes().size()), SQLITE_TRANSIENT);
        break;
    }
}

void Statement::bindAll(const std::vector<Value>& values)
{
    // The value at position 0 goes to placeholder 1, so the vector must be in the order of the
    // placeholders in the SQL, as compilePredicate builds it.
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i + 1), values[i]);
}

int Statement::step()
{
    int rc = sqlite3_step(m_statement);
    // The change happens while stepping, so the idle statements are dropped afterwards, whatever
    // the result. Those in use are left alone and finalized on release, through the generation.
    if (m_altersSchema && m_cache)
        m_cache->forget();
    return rc;
}

bool Statement::columnIsNull(int index) const
{
    return sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

std::int64_t Statement::columnInteger(int index) const
{
    return sqlite3_column_int64(m_statement, index);
}

// Reads by the attribute's declared type, not by what the row happens to store, and writes into an
// existing Value. The statement must stand on a row.
void Statement::readColumn(int index, AttributeType type, Value& into) const
{
    // The column's value is fetched once and read through the value calls: each column call of SQLite looks the
    // column up and checks the connection again, and a row of fifty columns would pay that twice a column.
    // The connection is used by one thread alone, so the value may be read unguarded.
    sqlite3_value* stored = sqlite3_column_value(m_statement, index);
    int storedType = sqlite3_value_type(stored);
    if (storedType == SQLITE_NULL) {
        into.assignNull();
        return;
    }
    switch (type) {
    case AttributeType::text:
        // Bytes in a text column are not taken for text and read as null; numbers are converted to
        // text by SQLite.
        if (storedType == SQLITE_BLOB) {
            into.assignNull();
        } else {
            // The text is fetched before its length, because fetching may convert the value and
            // the length is that of the converted form. The explicit length also keeps texts with
            // embedded zero bytes whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
            into.assignText({ text ? text : "", text ? static_cast<std::size_t>(sqlite3_value_bytes(stored)) : 0 });
        }
        return;
    case AttributeType::boolean:
        into.assignBool(sqlite3_value_int64(stored) != 0);
        return;
    case AttributeType::integer64:
        into.assignInteger(sqlite3_value_int64(stored));
        return;
    case AttributeType::double64:
        into.assignReal(sqlite3_value_double(stored));
        return;
    case AttributeType::float32:
        // Narrowed to float so that the value has the precision the attribute declares: a stored
        // 0.1 becomes the double nearest to the float 0.1.
        into.assignReal(static_cast<float>(sqlite3_value_double(stored)));
        return;
    case AttributeType::date:
        into.assignDate(pf::Date { sqlite3_value_double(stored) });
        return;
    case AttributeType::binary: {
        // SQLite returns a null pointer for a blob of length zero, which becomes an empty Bytes
        // and not a null value.
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(stored));
        auto size = bytes ? static_cast<std::size_t>(sqlite3_value_bytes(stored)) : 0;
        into = Value(Bytes(bytes, bytes + size));
        return;
    }
    }
}

// Reads a row key, with 0 for NULL. Row keys are never 0, so 0 can stand for "none".
std::int64_t Statement::columnKey(int index) const
{
    sqlite3_value* stored = sqlite3_column_value(m_statement, index);
    return sqlite3_value_type(stored) == SQLITE_NULL ? 0 : sqlite3_value_int64(stored);
}

Value Statement::column(int index, AttributeType type) const
{
    Value value;
    readColumn(index, type, value);
    return value;
}

// Runs SQL for its effect: rows that it returns are stepped over and dropped. The error is built
// while the statement still exists, before its release can touch the connection.
pf::Result<void> execute(sqlite3* db, const std::string& sql, const std::vector<Value>& binds)
{
    auto statement = Statement::prepare(db, sql);
    if (statement.isError())
        return statement.error();
    statement.value().bindAll(binds);
    int rc;
    while ((rc = statement.value().step()) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE)
        return sqliteError(db, rc, "writing the store");
    return {};
}

std::string sqlName(std::string_view identifier)
{
    // Model names are checked to be plain identifiers; the quotes keep SQL keywords usable as names.
    return fmt::format("\"{}\"", identifier);
}

// Both sides of a many-to-many relationship have to agree on one join table, so the side whose
// "entity.relationship" text sorts first owns it. Of "Folder.tags" and "Tag.folders" the first is
// smaller, so Folder owns the table. A relationship that is its own inverse compares equal, and
// `<=` makes it the owner.
bool ownsJoinTable(const EntityDescription& entity, const RelationshipDescription& relationship)
{
    auto self = entity.name() + "." + relationship.name;
    auto other = relationship.destination + "." + relationship.inverse;
    return self <= other;
}

// Gives the same quoted name from either side: with the names above, Folder builds Z_Folder_tags
// from its own relationship, and Tag builds it from the destination and the inverse.
std::string joinTableName(const EntityDescription& entity, const RelationshipDescription& relationship, const Model&)
{
    if (ownsJoinTable(entity, relationship))
        return sqlName(fmt::format("Z_{}_{}", entity.name(), relationship.name));
    return sqlName(fmt::format("Z_{}_{}", relationship.destination, relationship.inverse));
}

namespace {

std::u16string toUtf16(std::string_view text)
{
    // UTF-16 never needs more units than UTF-8 has bytes (four bytes become two units at most), so
    // one conversion normally suffices; the extra unit is for the terminator. Malformed bytes
    // become U+FFFD instead of failing the conversion.
    std::u16string result(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()), &length,
        text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        result.assign(static_cast<std::size_t>(length) + 1, u'\0');
        status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()), &length,
            text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    }
    if (U_FAILURE(status))
        return {};
    // Cuts off the terminator and the unused tail, which would otherwise take part in comparisons.
    result.resize(static_cast<std::size_t>(length));
    return result;
}

// Folds letter case in the full Unicode way, so that texts differing only in case become
// identical. If folding fails, the unfolded text is returned and the comparison is then
// case-sensitive.
std::u16string folded(std::string_view text)
{
    std::u16string source = toUtf16(text);
    // Full folding can turn one unit into as many as three, so the buffer is made for the worst
    // case.
    std::u16string result(source.size() * 3 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(result.data()), static_cast<int32_t>(result.size()),
        reinterpret_cast<const UChar*>(source.data()), static_cast<int32_t>(source.size()), U_FOLD_CASE_DEFAULT,
        &status);
    if (U_FAILURE(status))
        return source;
    result.resize(static_cast<std::size_t>(length));
    return result;
}

// Works on plain strings and on folded UTF-16 alike. With `isEquality` set, `match` is ignored,
// which is why evaluatePredicate can pass an empty one. An empty pattern is contained in every
// text and begins and ends it.
template <class Text> bool matchIn(PredicateNode::Match match, bool isEquality, const Text& text, const Text& pattern)
{
    if (isEquality)
        return text == pattern;
    switch (match) {
    case PredicateNode::Match::contains:
        return text.find(pattern) != Text::npos;
    case PredicateNode::Match::beginsWith:
        return text.size() >= pattern.size() && text.compare(0, pattern.size(), pattern) == 0;
    case PredicateNode::Match::endsWith:
        // The size check comes first because the subtraction is unsigned: for "ab" and "abc" it
        // would wrap around to a huge position and compare would throw.
        return text.size() >= pattern.size()
            && text.compare(text.size() - pattern.size(), pattern.size(), pattern) == 0;
    }
    return false;
}

// The collation callback. The texts come with byte lengths and need not be terminated. It uses the
// same compareFolded as compareValues, so an order made by SQL agrees with one made in memory.
int collateFolded(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    return compareFolded(std::string_view(static_cast<const char*>(left), static_cast<std::size_t>(leftLength)),
        std::string_view(static_cast<const char*>(right), static_cast<std::size_t>(rightLength)));
}

// orv_match(kind, caseInsensitive, text, pattern): kind 0 equality, 1 contains, 2 begins, 3 ends.
void sqlMatch(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // Answers 0, not NULL, when either side is not text. compilePredicate depends on that: `NOT
    // orv_match(...)` is then 1 for a null attribute, where NOT NULL would drop the row.
    if (sqlite3_value_type(arguments[2]) != SQLITE_TEXT || sqlite3_value_type(arguments[3]) != SQLITE_TEXT) {
        sqlite3_result_int(context, 0);
        return;
    }
    int kind = sqlite3_value_int(arguments[0]);
    auto comparison = sqlite3_value_int(arguments[1]) ? TextComparison::caseInsensitive : TextComparison::exact;
    std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(arguments[2])),
        static_cast<std::size_t>(sqlite3_value_bytes(arguments[2])));
    std::string_view pattern(reinterpret_cast<const char*>(sqlite3_value_text(arguments[3])),
        static_cast<std::size_t>(sqlite3_value_bytes(arguments[3])));
    // Kind 0 ends up as `contains` here, which has no effect because matchText is told separately
    // that equality is meant.
    auto match = kind == 2 ? PredicateNode::Match::beginsWith
        : kind == 3        ? PredicateNode::Match::endsWith
                           : PredicateNode::Match::contains;
    sqlite3_result_int(context, matchText(match, kind == 0, comparison, text, pattern) ? 1 : 0);
}

}

// Compares the folded texts unit by unit and gives exactly -1, 0 or 1. "STRASSE" and the same word
// in small letters with a sharp s both fold to "strasse" and give 0.
int compareFolded(std::string_view left, std::string_view right)
{
    std::u16string a = folded(left);
    std::u16string b = folded(right);
    int result = a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// The one definition of a text match, called by sqlMatch for rows in the store and by
// evaluatePredicate for objects in memory, so a change here reaches both.
bool matchText(PredicateNode::Match match, bool isEquality, TextComparison comparison, std::string_view text,
    std::string_view pattern)
{
    if (comparison == TextComparison::exact)
        return matchIn(match, isEquality, std::string(text), std::string(pattern));
    return matchIn(match, isEquality, folded(text), folded(pattern));
}

// Orders values of any kinds: null first, then numbers, booleans and dates together, then texts,
// then bytes, which is also SQLite's order of storage classes. Values of different groups are
// never equal. `caseInsensitive` matters only between two texts.
int compareValues(const Value& a, const Value& b, bool caseInsensitive)
{
    auto rank = [](const Value& v) {
        switch (v.kind()) {
        case Value::Kind::null:
            return 0;
        case Value::Kind::boolean:
        case Value::Kind::integer:
        case Value::Kind::real:
        case Value::Kind::date:
            return 1;
        case Value::Kind::text:
            return 2;
        case Value::Kind::binary:
            return 3;
        }
        return 4;
    };
    int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 1: {
        // Whole numbers are compared as integers because a double cannot hold all of them:
        // 9007199254740993 and 9007199254740992 would become the same double and seem equal.
        if ((a.kind() == Value::Kind::integer || a.kind() == Value::Kind::boolean)
            && (b.kind() == Value::Kind::integer || b.kind() == Value::Kind::boolean)) {
            auto x = a.asInteger(), y = b.asInteger();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        double x = a.asReal(), y = b.asReal();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
        if (caseInsensitive)
            return compareFolded(a.asText(), b.asText());
        // Compares bytes as unsigned values, like SQLite's default collation.
        int result = a.asText().compare(b.asText());
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    case 3: {
        const auto& x = a.asBytes();
        const auto& y = b.asBytes();
        std::size_t common = std::min(x.size(), y.size());
        // memcmp is skipped when nothing is shared, as an empty array may have a null data
        // pointer. When the shared part is equal, the shorter value comes first: {1, 2} before {1,
        // 2, 0}.
        int result = common ? std::memcmp(x.data(), y.data(), common) : 0;
        if (result != 0)
            return result < 0 ? -1 : 1;
        return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
    }
    default:
        // Two nulls are equal.
        return 0;
    }
}

// Functions and collations belong to a single connection, so each connection needs this call
// before it prepares SQL that uses orv_match or ORV_NOCASE; preparing would fail otherwise.
pf::Result<void> registerFunctions(sqlite3* db)
{
    int rc = sqlite3_create_collation_v2(db, "ORV_NOCASE", SQLITE_UTF8, nullptr, collateFolded, nullptr);
    // SQLITE_DETERMINISTIC promises that equal arguments give equal results, which lets SQLite
    // avoid repeated calls. sqlMatch must therefore depend on nothing but its arguments.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(
            db, "orv_match", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlMatch, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return sqliteError(db, rc, "setting up the store's text functions");
    return {};
}

}
