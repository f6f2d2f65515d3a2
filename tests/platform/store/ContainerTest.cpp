/*
 * Opens stores through store::Container::open with models and files in various states, then checks
 * what comes back and what is left on disk. Many of the tests make a store in an inner block, let
 * its container go, and open the same path again with another model or mode. Some go round the
 * container and look at the file itself, by its raw bytes or through the SQLite C API, to show
 * what an opening wrote. Model checks and cloud mirroring need no file and use SQLite's in-memory
 * database.
 */
#include "platform/store/Container.h"

#include "tests/platform/store/FakeCloudEnvironment.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

TEST(ContainerTest, AFileThatIsNoStoreIsReportedAsMalformed)
{
    test::TempHome home;
    auto path = home.path() / "damaged.sqlite";
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before the open below reads it.
    std::ofstream(path) << "this is not a database, only some words that fill more than a header would need";
    auto opened = store::Container::open(test::makeLensModel(), path);
    ASSERT_TRUE(opened.isError());
    EXPECT_EQ(opened.error().code, pf::ErrorCode::malformed);
}

TEST(ContainerTest, ReadOnlyOpeningOfAMissingFileFailsAndCreatesNothing)
{
    test::TempHome home;
    auto path = home.path() / "missing.sqlite";
    auto opened = store::Container::open(test::makeLensModel(), path, { store::OpenMode::readOnly });
    ASSERT_TRUE(opened.isError());
    // An error alone would not be enough: SQLite can create a database when it opens a missing
    // path, which would leave a stray file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A read-only open cannot create the tables that the model expects. The file here has Tag but
// neither Lens nor Maker, so counting and fetching those must give zero and an empty list, not an
// error about a missing table.
TEST(ContainerTest, ReadOnlyStoreWithoutAnEntitysTableReadsItAsEmpty)
{
    test::TempHome home;
    auto path = home.path() / "older.sqlite";
    {
        store::Model older("TestLenses");
        older.addEntity("Tag").addAttribute("label", store::AttributeType::text);
        ASSERT_FALSE(store::Container::open(std::move(older), path).isError());
    }
    auto container = test::openLensStore(path, { store::OpenMode::readOnly });
    ASSERT_TRUE(container);
    EXPECT_EQ(container->viewContext()->count(store::FetchRequest::of("Lens")).value(), 0u);
    EXPECT_TRUE(container->viewContext()->fetch(store::FetchRequest::of("Maker")).value().empty());
}

TEST(ContainerTest, ANewerModelAddsItsColumnsToAnOlderFile)
{
    test::TempHome home;
    auto path = home.path() / "grow.sqlite";
    {
        store::Model older("TestLenses");
        older.addEntity("Tag");
        auto container = store::Container::open(std::move(older), path).value();
        ASSERT_FALSE(container->viewContext()->insertObject("Tag").isError());
        ASSERT_FALSE(container->viewContext()->save().isError());
    }
    auto container = test::openLensStore(path);
    ASSERT_TRUE(container);
    auto tags = container->viewContext()->fetch(store::FetchRequest::of("Tag")).value();
    ASSERT_EQ(tags.size(), 1u);
    // The row was written before the label column existed. Setting the value and saving it shows
    // that the column is now in the file as well as in the model.
    tags.front()->setValue("label", "kept");
    EXPECT_FALSE(container->viewContext()->save().isError());
}

// Reads the whole file; the empty braces stand for the end-of-stream iterator. A file that cannot
// be opened gives an empty vector, so two failed reads would compare equal.
std::vector<char> bytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), {});
}

TEST(ContainerTest, AStoreHoldingItsWholeSchemaOpensWithoutAWriteAndOneLackingAnIndexGetsItBack)
{
    test::TempHome home;
    auto path = home.path() / "current.sqlite";
    {
        // The block lets the container go before the bytes are taken, so the snapshot is not of a
        // store still in use.
        auto container = test::openLensStore(path);
        ASSERT_TRUE(container);
        test::addLens(*container->viewContext(), "Kept", 35);
        ASSERT_FALSE(container->viewContext()->save().isError());
    }
    auto before = bytesOf(path);
    ASSERT_TRUE(test::openLensStore(path));
    EXPECT_EQ(bytesOf(path), before) << "opening a store that needs nothing made leaves it byte for byte";

    {
        // The index is dropped through SQLite directly, leaving a store with its rows and tables
        // but an incomplete schema.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DROP INDEX Z_Lens_maker_INDEX", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    {
        auto container = test::openLensStore(path);
        ASSERT_TRUE(container);
        EXPECT_EQ(container->viewContext()->count(store::FetchRequest::of("Lens")).value(), 1u);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'Z_Lens_maker_INDEX'",
        -1, &statement, nullptr);
    // A count query yields one row even when nothing matches, so this step succeeds with or
    // without the index. The value in the row, 1 or 0, is what tells them apart.
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1) << "the index is made again";
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(ContainerTest, AStoreCarriesItsVersionAndANewerOneIsReadAsItStandsAndKeepsNothingUnsaved)
{
    test::TempHome home;
    auto path = home.path() / "newer.sqlite";
    {
        // A later program's store: its model is at version 3 and holds a column this one does not know.
        auto later = test::makeLensModel();
        later.setVersion(3);
        later.entity("Lens")->addAttribute("anamorphicFront", store::AttributeType::boolean);
        auto container = store::Container::open(std::move(later), path).value();
        test::addLens(*container->viewContext(), "Master Prime", 32);
        ASSERT_FALSE(container->viewContext()->save().isError());
    }
    auto before = bytesOf(path);

    auto container = test::openLensStore(path);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->newerVersion(), 3);
    // The options asked for no read-only mode; the version found in the file is what makes the
    // container read-only.
    EXPECT_TRUE(container->isReadOnly());
    auto context = container->viewContext();
    ASSERT_EQ(context->fetch(store::FetchRequest::of("Lens")).value().size(), 1u) << "what it holds is shown";

    test::addLens(*context, "Ultra Prime", 50);
    auto lenses = context->fetch(store::FetchRequest::of("Lens")).value();
    // The context now holds an insert and a change to a fetched lens. The failed save must undo
    // both: the new lens disappears and the series reads as stored.
    lenses.front()->setValue("series", "renamed");
    std::optional<pf::Error> told;
    context->onSaveFailure = [&](const pf::Error& error) { told = error; };
    auto saved = context->save();
    ASSERT_TRUE(saved.isError());
    EXPECT_EQ(saved.error().code, pf::ErrorCode::readOnly);
    EXPECT_NE(saved.error().message.find("newer version"), std::string::npos) << saved.error().message;
    EXPECT_TRUE(told) << "the save failure is told as any other";
    // This differs from a store opened with OpenMode::readOnly, where a refused save keeps the
    // pending changes. Here they are dropped, so the context again shows just what the file holds.
    EXPECT_FALSE(context->hasChanges());
    auto listed = context->fetch(store::FetchRequest::of("Lens")).value();
    ASSERT_EQ(listed.size(), 1u) << "the lens that could not be saved is not listed";
    EXPECT_EQ(listed.front()->value("series").asText(), "Master Prime");
    container.reset();
    EXPECT_EQ(bytesOf(path), before) << "the newer store is left byte for byte as it was";

    // A store of this version or an older one is written as before, and marked with this version.
    auto older = home.path() / "older.sqlite";
    {
        auto earlier = test::makeLensModel();
        earlier.setVersion(0);
        ASSERT_FALSE(store::Container::open(std::move(earlier), older).isError());
    }
    auto opened = test::openLensStore(older);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->newerVersion());
    EXPECT_FALSE(opened->isReadOnly());
    test::addLens(*opened->viewContext(), "Kept", 35);
    EXPECT_FALSE(opened->viewContext()->save().isError());
    opened.reset();
    auto earlierAgain = test::makeLensModel();
    earlierAgain.setVersion(0);
    auto reopened = store::Container::open(std::move(earlierAgain), older);
    ASSERT_FALSE(reopened.isError());
    // The file was made at version 0, then opened and saved by the test model, which is at version
    // 1. A version-0 model therefore finds 1 in it, just as the test model found 3 above.
    EXPECT_EQ(reopened.value()->newerVersion(), 1) << "now a newer program's store for a version-0 program";
}

// Names become part of SQL text, where they cannot be bound as parameters the way values can, so a
// bad one has to be refused when the store is opened. The same check covers a to-many relationship
// whose inverse is empty.
TEST(ContainerTest, ModelsWithBadNamesOrInversesAreRefused)
{
    struct Case {
        store::Model model;
        const char* why;
    };
    std::vector<Case> cases;
    {
        store::Model model("M");
        model.addEntity("Bad Name");
        cases.push_back({ std::move(model), "entity name with a space" });
    }
    {
        store::Model model("M");
        model.addEntity("A").addAttribute("x\"; DROP", store::AttributeType::text);
        cases.push_back({ std::move(model), "attribute name with SQL in it" });
    }
    {
        store::Model model("M");
        model.addEntity("A").addRelationship({ "bs", "B", store::RelationshipKind::toMany, "", {} });
        model.addEntity("B");
        cases.push_back({ std::move(model), "to-many without an inverse" });
    }
    // The loop variable is a non-const reference because each model is moved into the open and
    // cannot be used afterwards.
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(store::Container::open(std::move(c.model), ":memory:").isError());
    }
}

TEST(ContainerTest, MirroringFollowsTheCloudEnvironment)
{
    store::ContainerOptions options;
    options.mirroring = store::CloudMirroring { "iCloud.example", store::CloudDatabaseScope::privateScope };
    auto refused = store::Container::open(test::makeLensModel(), ":memory:", options);
    ASSERT_TRUE(refused.isError());
    EXPECT_EQ(refused.error().code, pf::ErrorCode::unavailable);
    EXPECT_FALSE(store::CloudEnvironment::current()->ubiquityIdentityToken().has_value());

    // The options are the same as in the refused opening, so the environment alone makes the
    // difference. The test keeps its own pointer to the fake to read which container name reached
    // it.
    auto cloud = std::make_shared<test::FakeCloudEnvironment>();
    store::ScopedCloudEnvironment scoped(cloud);
    auto mirrored = store::Container::open(test::makeLensModel(), ":memory:", options);
    ASSERT_FALSE(mirrored.isError());
    EXPECT_TRUE(mirrored.value()->isMirrored());
    EXPECT_EQ(cloud->mirroredContainer, "iCloud.example");
}

}
