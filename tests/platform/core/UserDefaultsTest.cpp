/*
 * Exercises the settings store: typed values, saving and reloading, damaged files, failed writes,
 * and several writers at once. A set or remove changes the store in memory, and synchronize
 * carries the pending changes to the file and brings in what others wrote there. To prove that
 * something reached the disk, the tests open a second store on the same path and read from that
 * one. Every fixture test runs in a temporary home, so the real settings are not touched. Failures
 * are provoked by putting a plain file where the folder should be, and retries run only when the
 * manual run loop is advanced.
 */
#include "platform/core/UserDefaults.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"

#include "platform/core/NotificationCenter.h"

#include "tests/support/ChildTest.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using pf::PropertyList;

class UserDefaultsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each gets a home of its own. It exists
    // before the test body runs, which matters because the standard store's path depends on the
    // home at the time of the call.
    test::TempHome m_home;
};

}

TEST_F(UserDefaultsTest, SettingsSurviveAReload)
{
    // The path is spelled out here and not asked of the store, so the test also pins where the
    // settings are kept.
    auto file = pf::libraryFolder() / "Preferences" / "orvane.plist";
    {
        auto defaults = pf::UserDefaults::standard();
        EXPECT_EQ(defaults->file(), file);
        defaults->set("showTips", false);
        defaults->set("numberColumns", 4);
        defaults->set("ratio", 1.85);
        defaults->set("lastAppVersion", "4.1");
        defaults->set("thumb", PropertyList::Data { 1, 2 });
        defaults->set("recent", PropertyList::Array { "a", "b" });
        defaults->set("box", PropertyList::Dictionary { { "w", 3 } });
        ASSERT_FALSE(defaults->synchronize().isError());
    }
    // A store created anew has only the file to read from, so these values cannot come from the
    // first store's memory.
    auto reloaded = pf::PropertyListStore::create(file);
    EXPECT_EQ(reloaded->boolean("showTips"), false);
    EXPECT_EQ(reloaded->integer("numberColumns"), 4);
    // The comparison is exact, so the file must hold enough digits to give back the same double.
    EXPECT_EQ(reloaded->real("ratio"), 1.85);
    EXPECT_EQ(reloaded->string("lastAppVersion"), "4.1");
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(reloaded->data("thumb"), (PropertyList::Data { 1, 2 }));
    EXPECT_EQ(reloaded->array("recent"), (PropertyList::Array { "a", "b" }));
    EXPECT_EQ(reloaded->dictionary("box"), (PropertyList::Dictionary { { "w", 3 } }));
}

TEST_F(UserDefaultsTest, ADateSettingComesBackExactly)
{
    // The fraction is the point of the test: a file that kept whole seconds would give back
    // 1700000000 and the comparison would fail.
    pf::Date when = pf::Date::fromSecondsSince1970(1700000000.1234567);
    {
        auto defaults = pf::UserDefaults::standard();
        defaults->set("lastBackup", when);
        ASSERT_FALSE(defaults->synchronize().isError());
    }
    auto reloaded = pf::PropertyListStore::create(pf::UserDefaults::standard()->file());
    EXPECT_EQ(reloaded->date("lastBackup"), when);
}

TEST_F(UserDefaultsTest, ContainsAnyKindAndForgetsRemovedKeys)
{
    auto defaults = pf::UserDefaults::standard();
    EXPECT_FALSE(defaults->contains("distance"));
    // Zero and false are stored values like any other; contains must tell them from a key that was
    // never set.
    defaults->set("distance", 0);
    defaults->set("flag", false);
    EXPECT_TRUE(defaults->contains("distance"));
    EXPECT_TRUE(defaults->contains("flag"));
    defaults->remove("distance");
    EXPECT_FALSE(defaults->contains("distance"));
    // A missing key reads as no value and not as 0, so a caller can choose its own default.
    EXPECT_EQ(defaults->integer("distance"), std::nullopt);
}

TEST_F(UserDefaultsTest, TypedReadsOfAnotherKindGiveNoValue)
{
    auto defaults = pf::UserDefaults::standard();
    defaults->set("text", "yes");
    // Nothing is converted between kinds: "yes" does not become true, and the string itself stays
    // readable.
    EXPECT_EQ(defaults->boolean("text"), std::nullopt);
    EXPECT_EQ(defaults->integer("text"), std::nullopt);
    EXPECT_EQ(defaults->array("text"), std::nullopt);
    EXPECT_EQ(defaults->string("text"), "yes");
}

TEST_F(UserDefaultsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty)
{
    auto file = pf::libraryFolder() / "Preferences" / "orvane.plist";
    // Nothing has made the folder yet in this fresh home, and the damaged file must be in place
    // before the store first reads it.
    ASSERT_FALSE(pf::createDirectories(file.parent_path()).isError());
    ASSERT_FALSE(pf::writeFileAtomically(file, std::string_view("<plist><dict><key>a")).isError());
    // The capture starts before the store is opened, because the message is expected from that
    // opening.
    test::ConsoleCapture console;
    auto defaults = pf::UserDefaults::standard();
    EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
    EXPECT_TRUE(console.contains("damaged"));
    auto aside = file;
    // Appending to the path keeps the old extension, which gives "orvane.plist.damaged".
    aside += ".damaged";
    // The damaged text must survive unchanged. If the copy is missing, the empty fallback makes
    // the comparison fail.
    EXPECT_EQ(pf::readTextFile(aside).valueOr(""), "<plist><dict><key>a");
}

TEST_F(UserDefaultsTest, AFailedWriteIsReportedAndKeptPending)
{
    auto file = m_home.path() / "blocked" / "settings.plist";
    // A file where the folder should be makes every write fail.
    ASSERT_FALSE(pf::writeFileAtomically(m_home.path() / "blocked", std::string_view("x")).isError());
    // The capture encloses the store's block, so it covers both the failed write and the release
    // of the store.
    test::ConsoleCapture console;
    {
        auto store = pf::PropertyListStore::create(file);
        store->set("key", 1);
        auto written = store->synchronize();
        ASSERT_TRUE(written.isError());
        EXPECT_EQ(store->integer("key"), 1);
    }
    EXPECT_TRUE(console.contains("Settings were not saved"));
}

TEST_F(UserDefaultsTest, ASettingTheFolderCannotTakeIsKeptSaidOnceAndWrittenWhenItCan)
{
    // Time passes only through advance, so a retry happens exactly when the test asks for it and
    // without real waiting.
    test::ManualRunLoop loop;
    auto folder = m_home.path() / "blocked";
    auto file = folder / "settings.plist";
    // A file where the folder should be refuses every write, the system's administrator's too.
    ASSERT_FALSE(pf::writeFileAtomically(folder, std::string_view("x")).isError());
    std::vector<std::string> told;
    // The callback refers to the list above, which must outlive the observer; declaring the
    // observer later means it is destroyed first.
    auto observer = pf::NotificationCenter::defaultCenter().addObserver(
        pf::settingsNotSavedNotification, [&](const pf::Notification& notification) {
            // The cast is unchecked, so it relies on the notification carrying a string. A null
            // object is recorded as an empty text and is still counted.
            auto why = std::static_pointer_cast<std::string>(notification.object);
            told.push_back(why ? *why : std::string());
        });
    test::ConsoleCapture console;
    auto store = pf::PropertyListStore::create(file);
    store->set("first", 1);
    EXPECT_TRUE(store->synchronize().isError());
    store->set("second", 2);
    EXPECT_TRUE(store->synchronize().isError());
    loop.advance(pf::PropertyListStore::retrySeconds);
    // By now two saves and the retry have failed, yet only one notification may have come.
    EXPECT_EQ(told.size(), 1u) << "one spell of failures is said once";
    EXPECT_TRUE(console.contains("warning: Settings could not be saved to " + file.string()));
    EXPECT_TRUE(store->hasUnwrittenChanges());
    EXPECT_EQ(store->integer("first"), 1);

    // The folder can take them again: the next try of the run loop writes both, with nobody changing anything.
    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    // Nobody calls synchronize here, so only the retry can write the two settings.
    loop.advance(pf::PropertyListStore::retrySeconds);
    EXPECT_FALSE(store->hasUnwrittenChanges());
    auto reread = pf::PropertyListStore::create(file);
    EXPECT_EQ(reread->integer("first"), 1);
    EXPECT_EQ(reread->integer("second"), 2);

    // A later spell of failures is said again.
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(pf::writeFileAtomically(folder, std::string_view("x")).isError());
    store->set("third", 3);
    EXPECT_TRUE(store->synchronize().isError());
    // The successful write in between ended the first spell, so this failure counts as a new one.
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(UserDefaultsTest, SynchronizeWithoutChangesReadsWhatAnotherWriterStored)
{
    auto defaults = pf::UserDefaults::standard();
    auto other = pf::PropertyListStore::create(defaults->file());
    other->set("fromElsewhere", "hello");
    ASSERT_FALSE(other->synchronize().isError());
    // The store does not follow the file by itself; the other writer's key shows up only after
    // synchronize.
    EXPECT_FALSE(defaults->contains("fromElsewhere"));
    ASSERT_FALSE(defaults->synchronize().isError());
    EXPECT_EQ(defaults->string("fromElsewhere"), "hello");
}

TEST_F(UserDefaultsTest, SettingWhatIsStoredWritesNothing)
{
    auto defaults = pf::UserDefaults::standard();
    defaults->set("firstLaunch", false);
    ASSERT_FALSE(defaults->synchronize().isError());
    // Each write replaces the file by a new one; a change that changes nothing leaves it alone.
    auto fileNumber = [&] {
        // The inode number tells files apart: a file replaced by a new one gets another number,
        // while an untouched file keeps its own. The word struct is needed because the function
        // stat hides the type of the same name.
        struct stat status { };
        EXPECT_EQ(::stat(defaults->file().c_str(), &status), 0);
        return status.st_ino;
    };
    auto before = fileNumber();
    // Neither call changes the content: the value is already stored, and the removed key was never
    // there.
    defaults->set("firstLaunch", false);
    defaults->remove("neverStored");
    ASSERT_FALSE(defaults->synchronize().isError());
    EXPECT_EQ(fileNumber(), before);
    defaults->set("firstLaunch", true);
    ASSERT_FALSE(defaults->synchronize().isError());
    EXPECT_NE(fileNumber(), before);
    EXPECT_EQ(pf::PropertyListStore::create(defaults->file())->boolean("firstLaunch"), true);
}

TEST_F(UserDefaultsTest, FollowsTheProgramHome)
{
    auto first = pf::UserDefaults::standard();
    first->set("home", "first");
    // The second home takes over while the fixture's home still exists, so the standard store must
    // be looked up at each call and not fixed at the first.
    test::TempHome second;
    auto other = pf::UserDefaults::standard();
    EXPECT_NE(other->file(), first->file());
    EXPECT_FALSE(other->contains("home"));
}

TEST_F(UserDefaultsTest, WritersOnSeveralThreadsLoseNothing)
{
    auto defaults = pf::UserDefaults::standard();
    std::vector<std::thread> writers;
    for (int thread = 0; thread < 4; ++thread) {
        writers.emplace_back([defaults, thread] {
            for (int i = 0; i < 50; ++i) {
                // Each thread has its own range of keys: thread 3 writes key300 to key349. Four
                // threads with 50 keys each make the 200 expected below.
                defaults->set("key" + std::to_string(thread * 100 + i), i);
                // Saves at i = 0, 10, 20, 30 and 40 make writing overlap with other threads'
                // changes.
                if (i % 10 == 0) {
                    EXPECT_FALSE(defaults->synchronize().isError());
                }
            }
        });
    }
    for (auto& writer : writers)
        writer.join();
    // The keys set after a thread's last save, 41 to 49 of its range, may still be pending, so one
    // more save follows once all writers have ended.
    ASSERT_FALSE(defaults->synchronize().isError());
    auto reloaded = pf::PropertyListStore::create(defaults->file());
    EXPECT_EQ(reloaded->dictionaryRepresentation().size(), 200u);
    EXPECT_EQ(reloaded->integer("key349"), 49);
}

TEST_F(UserDefaultsTest, TwoStoresOverOneFileKeepEachOthersKeys)
{
    auto file = m_home.path() / "shared.plist";
    // Both stores are opened before the file exists, so neither starts out knowing the other's
    // keys.
    auto first = pf::PropertyListStore::create(file);
    auto second = pf::PropertyListStore::create(file);
    first->set("a", 1);
    first->set("gone", 0);
    ASSERT_FALSE(first->synchronize().isError());
    second->set("b", 2);
    // This store never set "a" or "gone". Writing only its own content would drop them from the
    // file, so it has to merge.
    ASSERT_FALSE(second->synchronize().isError());
    EXPECT_EQ(second->integer("a"), 1) << "writing also brings in what the other store wrote";
    // The removal must be carried out as a change of its own. A merge that only added keys would
    // bring "gone" back from the file, while "b", which this store has not seen yet, must stay.
    first->remove("gone");
    ASSERT_FALSE(first->synchronize().isError());

    auto reloaded = pf::PropertyListStore::create(file);
    EXPECT_EQ(reloaded->dictionaryRepresentation(), (PropertyList::Dictionary { { "a", 1 }, { "b", 2 } }));
}

// Run by the test below in two children at once: each sets and saves a hundred settings of its own.
TEST(UserDefaultsChild, SetsAHundredSettings)
{
    if (!test::isChildTest())
        GTEST_SKIP() << "run by the two-process test only";
    // Both variables must be set by the process that starts this test, since a string cannot be
    // made from a null pointer.
    std::string prefix = std::getenv("ORVANE_TEST_PREFIX");
    auto store = pf::PropertyListStore::create(std::getenv("ORVANE_TEST_SETTINGS"));
    test::reportToParent("ready");
    for (int i = 0; i < 100; ++i) {
        // Saving after every single setting gives the two processes a hundred chances each to
        // overwrite one another.
        store->set(prefix + std::to_string(i), i);
        if (auto saved = store->synchronize(); saved.isError()) {
            test::reportToParent("failed " + saved.error().message);
            return;
        }
    }
    test::reportToParent("saved");
}

TEST_F(UserDefaultsTest, TwoProcessesSavingAtOnceKeepEverySettingTheyWereToldWasSaved)
{
    auto file = m_home.path() / "Preferences" / "orvane.plist";
    std::filesystem::create_directories(file.parent_path());
    std::vector<test::ChildTest> children;
    for (const char* prefix : { "first", "second" })
        children.push_back(test::ChildTest::start("UserDefaultsChild.SetsAHundredSettings",
            { { "ORVANE_TEST_PREFIX", prefix }, { "ORVANE_TEST_SETTINGS", file.string() } }));
    for (auto& child : children) {
        ASSERT_TRUE(child.started());
        // The report comes before the first save, so a child that cannot start is told apart from
        // one that cannot save.
        ASSERT_EQ(child.nextReport(), "ready");
    }
    for (auto& child : children) {
        // A child whose save failed reports the error's message instead, which then appears in
        // this comparison.
        EXPECT_EQ(child.nextReport(), "saved");
        EXPECT_EQ(child.wait(), 0);
    }
    auto kept = pf::PropertyListStore::create(file)->dictionaryRepresentation();
    EXPECT_EQ(kept.size(), 200u);
    // The size alone would not say which setting was lost; looking up each key names it.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(kept.count("first" + std::to_string(i)), 1u) << i;
        EXPECT_EQ(kept.count("second" + std::to_string(i)), 1u) << i;
    }
}
