/*
 * Loads the shots' cloud records through an in-memory database that answers at once, on the
 * caller's thread, so no test has to wait. The manager follows the cursor from page to page, and
 * its records are replaced only by a load that got through to the end. Deletion then works from
 * the records it holds.
 */
#include "app/gallerydata/CloudManager.h"

#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orv {
namespace {

// Pages of records by cursor; a page named in `failing` answers an error.
class FakeDatabase : public CloudRecordDatabase {
public:
    void fetch(const std::string& type, const std::optional<std::string>& cursor, PageHandler handler) override
    {
        EXPECT_EQ(type, "CD_PhotoMetadata");
        // The first request carries no cursor, so its page is filed under the empty string.
        auto key = cursor.value_or("");
        ++requests;
        if (failing.count(key)) {
            handler(pf::Error { pf::ErrorCode::unavailable, "offline" });
            return;
        }
        // A cursor without a page gets an empty one with no further cursor, since the map creates
        // it on lookup.
        handler(pages[key]);
    }
    void deleteRecord(const std::string& id, std::function<void(pf::Result<void>)> done) override
    {
        deleted.push_back(id);
        done({});
    }

    static CloudRecord record(const std::string& id, std::optional<double> sinceReference)
    {
        CloudRecord record { id, {} };
        // Without a time the field holds text, so that the reader meets a value of the wrong type
        // rather than a missing one.
        if (sinceReference)
            record.fields["CD_takenDate"] = pf::Date::fromReferenceDate(*sinceReference);
        else
            record.fields["CD_takenDate"] = "not a date";
        return record;
    }

    std::map<std::string, Page> pages;
    std::set<std::string> failing;
    std::vector<std::string> deleted;
    int requests { 0 };
};

TEST(CloudManagerTest, FollowsEveryPageAndKeepsTheLastGoodLoad)
{
    auto database = std::make_shared<FakeDatabase>();
    database->pages[""] = { { FakeDatabase::record("a", 1), FakeDatabase::record("b", std::nullopt) }, "next" };
    database->pages["next"] = { { FakeDatabase::record("c", 3) }, std::nullopt };
    test::ConsoleCapture console;
    auto manager = CloudManager::create(database);
    auto loaded = manager->allmetaData();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].recordID, "a");
    EXPECT_EQ(loaded[0].takenDate, pf::Date::fromReferenceDate(1));
    EXPECT_FALSE(loaded[1].takenDate) << "a field that is no date";
    EXPECT_TRUE(console.contains("all loaded"));

    // The first page still succeeds; only the second fails, so a half-finished load must not
    // replace the three records.
    database->failing.insert("next");
    manager->refresh([] {});
    EXPECT_EQ(manager->allmetaData().size(), 3u) << "a failed page keeps the previous records";
    EXPECT_TRUE(console.contains("-> cloudKitLoadRecords - recurrentOperations - error - offline"));

    manager->deleteAllServerItems();
    EXPECT_EQ(database->deleted, std::vector<std::string>({ "a", "b", "c" }));
}

TEST(CloudManagerTest, WithoutACloudNothingLoads)
{
    test::ConsoleCapture console;
    auto manager = CloudManager::create();
    EXPECT_TRUE(manager->allmetaData().empty());
    EXPECT_TRUE(console.contains("-> cloudKitLoadRecords - initialOperation - error - "));
    // Nothing to check afterwards: the call has only to return without a database.
    manager->deleteAllServerItems();
}

}
}
