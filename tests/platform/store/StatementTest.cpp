// The statements a connection keeps prepared: never two users of one, nothing left over from the last use, a bound
// on how many are kept, and none outliving the connection or the schema they were prepared against.

#include "platform/store/StoreInternal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Connection = std::unique_ptr<sqlite3, store::SqliteCloser>;

// Each call gives a new, empty database of its own, since SQLite makes a separate one for every
// open of ":memory:". With SQLITE_OPEN_NOMUTEX SQLite does no locking on the connection, so two
// threads must not use one at the same time.
Connection openMemory()
{
    sqlite3* raw = nullptr;
    int rc
        = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before rc is looked at, because sqlite3_open_v2 usually hands back a connection even
    // when it fails, and that one has to be closed too.
    Connection db(raw);
    EXPECT_EQ(rc, SQLITE_OK);
    return db;
}

// The ASSERT needs a function returning void, and a failure leaves only this function: the calling
// test goes on.
void run(sqlite3* db, const std::string& sql)
{
    auto done = store::execute(db, sql);
    ASSERT_FALSE(done.isError()) << sql << ": " << done.error().message;
}

// The caller holds the statement for as long as the returned object lives. When that goes out of
// scope the connection keeps the statement for the next prepare of the same SQL, which is why the
// tests below put their uses in blocks.
store::Statement prepared(sqlite3* db, const std::string& sql)
{
    auto statement = store::Statement::prepare(db, sql);
    EXPECT_FALSE(statement.isError()) << sql << ": " << statement.error().message;
    return std::move(statement).value();
}

// Any result other than SQLITE_ROW ends the loop, so an error shows up only as missing rows when
// the caller compares the list.
std::vector<std::int64_t> integers(store::Statement& statement)
{
    std::vector<std::int64_t> rows;
    while (statement.step() == SQLITE_ROW)
        rows.push_back(statement.columnInteger(0));
    return rows;
}

// The SQL of every statement the connection holds, kept or in use.
std::multiset<std::string> statementsOf(sqlite3* db)
{
    // A multiset, because the same SQL may be held more than once. The list comes from SQLite
    // itself and so checks the count that Statement keeps from outside.
    std::multiset<std::string> sql;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        sql.insert(sqlite3_sql(s));
    return sql;
}

TEST(StatementTest, TheSameSqlInUseTwiceAtOnceGetsAStatementOfItsOwn)
{
    auto db = openMemory();
    run(db.get(), "CREATE TABLE t (v INTEGER)");
    run(db.get(), "INSERT INTO t VALUES (1), (2), (3)");
    const std::string query = "SELECT v FROM t ORDER BY v";
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    {
        auto outer = prepared(db.get(), query);
        // For each outer row the inner statement runs the whole query. Were the two one statement,
        // the inner steps would move the outer one along and the nine pairs from (1, 1) to (3, 3)
        // would not come out.
        while (outer.step() == SQLITE_ROW) {
            auto inner = prepared(db.get(), query);
            EXPECT_NE(inner.handle(), outer.handle());
            // The outer column is read after the inner statement has run to its end, so the outer
            // row must still be current by then.
            for (auto v : integers(inner))
                pairs.emplace_back(outer.columnInteger(0), v);
        }
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> expected;
    for (std::int64_t a : { 1, 2, 3 })
        for (std::int64_t b : { 1, 2, 3 })
            expected.emplace_back(a, b);
    EXPECT_EQ(pairs, expected);
    // Both are kept, and each is handed out once again while the other is in use.
    EXPECT_EQ(statementsOf(db.get()).count(query), 2u);
    auto first = prepared(db.get(), query);
    auto second = prepared(db.get(), query);
    EXPECT_NE(first.handle(), second.handle());
    EXPECT_EQ(statementsOf(db.get()).count(query), 2u);
    EXPECT_EQ(integers(first), (std::vector<std::int64_t> { 1, 2, 3 }));
    EXPECT_EQ(integers(second), (std::vector<std::int64_t> { 1, 2, 3 }));
}

TEST(StatementTest, AKeptStatementStartsAfreshWithNothingBound)
{
    auto db = openMemory();
    run(db.get(), "CREATE TABLE t (v INTEGER)");
    run(db.get(), "INSERT INTO t VALUES (1), (2), (3)");

    sqlite3_stmt* handle = nullptr;
    {
        auto both = prepared(db.get(), "SELECT ?1, ?2");
        both.bind(1, store::Value(std::int64_t(7)));
        both.bind(2, store::Value(std::string("left behind")));
        ASSERT_EQ(both.step(), SQLITE_ROW);
        handle = both.handle();
    }
    {
        auto one = prepared(db.get(), "SELECT ?1, ?2");
        EXPECT_EQ(one.handle(), handle); // the kept statement, not a new one
        // Only the first parameter is bound. sqlite3_reset leaves bindings in place, so without
        // clearing them as well the second column would still read "left behind" instead of null.
        one.bind(1, store::Value(std::int64_t(8)));
        ASSERT_EQ(one.step(), SQLITE_ROW);
        EXPECT_EQ(one.columnInteger(0), 8);
        EXPECT_TRUE(one.columnIsNull(1));
    }

    // Left after its first row, it is read again from the start, with what was written since.
    {
        auto rows = prepared(db.get(), "SELECT v FROM t ORDER BY v");
        ASSERT_EQ(rows.step(), SQLITE_ROW);
        EXPECT_EQ(rows.columnInteger(0), 1);
    }
    // The new row sorts before the one already read: a statement carrying on from where it was
    // left would give 2 and 3, while one started again gives 0 first.
    run(db.get(), "INSERT INTO t VALUES (0)");
    auto again = prepared(db.get(), "SELECT v FROM t ORDER BY v");
    EXPECT_EQ(integers(again), (std::vector<std::int64_t> { 0, 1, 2, 3 }));
}

TEST(StatementTest, BeyondTheBoundTheLeastRecentlyUsedIsFinalized)
{
    auto db = openMemory();
    const auto limit = static_cast<int>(store::Statement::keptLimit);
    auto sqlOf = [](int i) { return "SELECT " + std::to_string(i); };
    // Each statement is given back at the end of its round, so the ten rounds past the limit push
    // out the SQL for 0 to 9, and 10 to limit + 9 stay.
    for (int i = 0; i < limit + 10; ++i) {
        auto s = prepared(db.get(), sqlOf(i));
        ASSERT_EQ(s.step(), SQLITE_ROW);
        EXPECT_EQ(s.columnInteger(0), i);
    }
    EXPECT_EQ(store::Statement::keptCount(db.get()), store::Statement::keptLimit);
    std::multiset<std::string> expected;
    for (int i = 10; i < limit + 10; ++i)
        expected.insert(sqlOf(i));
    EXPECT_EQ(statementsOf(db.get()), expected);

    // Used again, the oldest kept becomes the newest: the next one out is the one after it.
    {
        auto reused = prepared(db.get(), sqlOf(10));
    }
    {
        // No round of the loop used -1, so this is new SQL and takes the count one past the limit.
        // With 10 just used, 11 is the oldest and has to go.
        auto added = prepared(db.get(), sqlOf(-1));
    }
    expected.erase(sqlOf(11));
    expected.insert(sqlOf(-1));
    EXPECT_EQ(statementsOf(db.get()), expected);
    EXPECT_EQ(store::Statement::keptCount(db.get()), store::Statement::keptLimit);
}

// Set when SQLite frees the connection itself, which it does only once none of its statements is left.
void markFreed(void* flag)
{
    *static_cast<bool*>(flag) = true;
}
// The function is registered only for the destructor that comes with it, but it still has to
// return something so that SELECT marker() yields a row.
void nothing(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_null(context);
}

TEST(StatementTest, ClosingAConnectionFinalizesWhatItKeepsAndWhatIsStillInUse)
{
    for (bool oneInUse : { false, true }) {
        SCOPED_TRACE(oneInUse ? "a statement in use at the close" : "all statements idle");
        // Declared before the connection, so that it is still there when markFreed writes to it,
        // even if a failed ASSERT leaves the test early.
        bool freed = false;
        auto db = openMemory();
        ASSERT_EQ(sqlite3_create_function_v2(
                      db.get(), "marker", 0, SQLITE_UTF8, &freed, nothing, nullptr, nullptr, markFreed),
            SQLITE_OK);
        run(db.get(), "CREATE TABLE t (v INTEGER)");
        run(db.get(), "INSERT INTO t VALUES (1), (2)");
        for (const char* sql : { "SELECT v FROM t", "SELECT count(*) FROM t", "SELECT marker()" }) {
            auto s = prepared(db.get(), sql);
            EXPECT_EQ(s.step(), SQLITE_ROW);
        }
        // The three selects and the INSERT make four; the CREATE TABLE is not among them.
        ASSERT_EQ(store::Statement::keptCount(db.get()), 4u); // with the insert
        std::optional<store::Statement> inUse;
        if (oneInUse) {
            inUse = prepared(db.get(), "SELECT v FROM t");
            ASSERT_EQ(inUse->step(), SQLITE_ROW);
        }
        // With no statement in use the connection is already freed when this pointer is passed on,
        // so keptCount may use it only as a key to look up, never hand it to SQLite.
        sqlite3* closed = db.get();
        db.reset();
        EXPECT_EQ(store::Statement::keptCount(closed), 0u);
        EXPECT_EQ(freed, !oneInUse);
        // Giving back a statement whose connection was closed has to finalize it, not keep it:
        // only then does SQLite free the connection.
        inUse.reset();
        EXPECT_TRUE(freed);

        // A connection opened after it (often at the same address) has none of its statements.
        auto next = openMemory();
        EXPECT_EQ(store::Statement::keptCount(next.get()), 0u);
        // The new database has no table t, so this must fail. A statement left over from the
        // closed connection has this same SQL and would make it succeed.
        EXPECT_TRUE(store::Statement::prepare(next.get(), "SELECT v FROM t").isError());
        EXPECT_TRUE(statementsOf(next.get()).empty());
    }
}

TEST(StatementTest, AFailedUseLeavesNothingThatSpoilsTheNextUse)
{
    auto db = openMemory();
    run(db.get(), "CREATE TABLE u (k INTEGER UNIQUE)");
    struct Use {
        const char* sql;
        store::Value bound;
        int result;
    };
    // The order matters: each failing use is followed by a good one with the same SQL. The second
    // 1 breaks the UNIQUE rule and 2 must then go in; abs has no 64-bit result for INT64_MIN and
    // must then work for -5.
    const Use uses[] = {
        { "INSERT INTO u (k) VALUES (?)", store::Value(std::int64_t(1)), SQLITE_DONE },
        { "INSERT INTO u (k) VALUES (?)", store::Value(std::int64_t(1)), SQLITE_CONSTRAINT },
        { "INSERT INTO u (k) VALUES (?)", store::Value(std::int64_t(2)), SQLITE_DONE },
        { "SELECT abs(?)", store::Value(std::int64_t(INT64_MIN)), SQLITE_ERROR }, // integer overflow
        { "SELECT abs(?)", store::Value(std::int64_t(-5)), SQLITE_ROW },
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.sql);
        auto s = prepared(db.get(), use.sql);
        s.bind(1, use.bound);
        // The low byte is the primary result code, so the check holds with extended codes too:
        // SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
        EXPECT_EQ(s.step() & 0xff, use.result);
        if (use.result == SQLITE_ROW) {
            EXPECT_EQ(s.columnInteger(0), 5);
        }
    }
    auto keys = prepared(db.get(), "SELECT k FROM u ORDER BY k");
    EXPECT_EQ(integers(keys), (std::vector<std::int64_t> { 1, 2 }));

    // SQL that does not prepare leaves nothing behind either.
    EXPECT_TRUE(store::Statement::prepare(db.get(), "SELEC 1").isError());
    auto good = prepared(db.get(), "SELECT 1");
    EXPECT_EQ(integers(good), (std::vector<std::int64_t> { 1 }));
}

TEST(StatementTest, KeptStatementsFollowTheSchemaTheConnectionChanges)
{
    auto db = openMemory();
    run(db.get(), "CREATE TABLE t (a INTEGER)");
    run(db.get(), "CREATE TABLE gone (a INTEGER)");
    auto columnsOf = [&](const std::string& sql) {
        auto s = prepared(db.get(), sql);
        int rows = 0;
        while (s.step() == SQLITE_ROW)
            ++rows;
        return std::pair { rows, sqlite3_column_count(s.handle()) };
    };
    EXPECT_EQ(columnsOf("PRAGMA table_info(t)").first, 1);
    EXPECT_EQ(columnsOf("SELECT * FROM t").second, 1);
    // Prepared while the table exists, so that a statement for this very SQL could be handed out
    // after the DROP, when preparing it must fail.
    EXPECT_FALSE(store::Statement::prepare(db.get(), "SELECT a FROM gone").isError());
    EXPECT_TRUE(store::Statement::prepare(db.get(), "SELECT b FROM t LIMIT 0").isError());

    run(db.get(), "ALTER TABLE t ADD COLUMN b TEXT");
    run(db.get(), "DROP TABLE gone");
    EXPECT_EQ(columnsOf("PRAGMA table_info(t)").first, 2);
    EXPECT_EQ(columnsOf("SELECT * FROM t").second, 2);
    EXPECT_FALSE(store::Statement::prepare(db.get(), "SELECT b FROM t LIMIT 0").isError());
    // Whether SQL prepares still tells whether what it names exists.
    EXPECT_TRUE(store::Statement::prepare(db.get(), "SELECT a FROM gone").isError());

    // A change that fails reports its own error, with statements kept.
    auto failed = store::execute(db.get(), "ALTER TABLE missing ADD COLUMN c TEXT");
    ASSERT_TRUE(failed.isError());
    EXPECT_NE(failed.error().message.find("no such table"), std::string::npos) << failed.error().message;

    // A table made in a transaction that was rolled back is gone as well.
    run(db.get(), "BEGIN");
    run(db.get(), "CREATE TABLE undone (x INTEGER)");
    // The rollback takes the table away without any DROP being run, so this statement must not be
    // handed out on the strength of the SQL executed since.
    EXPECT_FALSE(store::Statement::prepare(db.get(), "SELECT x FROM undone").isError());
    run(db.get(), "ROLLBACK");
    EXPECT_TRUE(store::Statement::prepare(db.get(), "SELECT x FROM undone").isError());
}

TEST(StatementTest, ConnectionsOnSeparateThreadsEachKeepTheirOwn)
{
    const int threads = 4;
    // With i % (uses / 2) this makes one and a half times the limit of distinct texts, each used
    // twice.
    const int uses = 3 * static_cast<int>(store::Statement::keptLimit);
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([t, uses, &wrong] {
            for (int round = 0; round < 3; ++round) {
                // Each round opens and closes a connection, so connections come and go on several
                // threads at once.
                auto db = openMemory();
                for (int i = 0; i < uses; ++i) {
                    // Distinct SQL beyond the bound, so that statements are kept, handed out and finalized alike.
                    auto s = store::Statement::prepare(db.get(), "SELECT ? + " + std::to_string(i % (uses / 2)));
                    if (s.isError()) {
                        ++wrong;
                        continue;
                    }
                    // The bound value marks the thread: thread 2 with i at 1 must read 2001, and a
                    // statement or binding from another thread would give another sum.
                    s.value().bind(1, store::Value(std::int64_t(t * 1000)));
                    if (s.value().step() != SQLITE_ROW || s.value().columnInteger(0) != t * 1000 + i % (uses / 2))
                        ++wrong;
                }
                if (store::Statement::keptCount(db.get()) != store::Statement::keptLimit)
                    ++wrong;
            }
        });
    for (auto& thread : running)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}
