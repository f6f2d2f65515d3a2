/*
 * Checks a store that keeps its values in a local property list and, when given a shared folder,
 * also in one file per machine there. Shared entries carry a stamp, and the newest wins unless its
 * stamp lies too far ahead of the clock. The tests play several computers in one process by
 * opening stores under different machine names on the same folder. A change goes out with
 * synchronize() and comes in when another store opens or calls checkForExternalChanges(), which
 * returns the changed keys and posts a notification; the order of those calls decides what each
 * store sees.
 */
#include "platform/core/KeyValueStore.h"

#include "platform/core/Environment.h"
#include "platform/core/Folders.h"
#include "platform/core/MachineIdentity.h"

#include "platform/core/NotificationCenter.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

TEST(KeyValueStoreTest, KeepsValuesLocallyAndSaysItIsNotSynced)
{
    test::TempHome home;
    auto store = pf::KeyValueStore::defaultStore();
    EXPECT_FALSE(store->isCloudAvailable());
    EXPECT_EQ(store->accountStatus(), pf::KeyValueStore::AccountStatus::noAccount);
    EXPECT_EQ(store->file(), pf::libraryFolder() / "SyncedKeyValueStore.plist");

    store->set("currentCamera", "c3736493-fdbc-4e98-81d6-82b4146b9eba");
    store->set("currentLens", 35.0);
    ASSERT_FALSE(store->synchronize().isError());
    // Read through a separate store on the same file, so the values must have reached the disk and
    // not just the first store's memory.
    auto reloaded = pf::PropertyListStore::create(store->file());
    EXPECT_EQ(reloaded->string("currentCamera"), "c3736493-fdbc-4e98-81d6-82b4146b9eba");
    EXPECT_EQ(reloaded->real("currentLens"), 35.0);
}

TEST(KeyValueStoreTest, IsApartFromTheUserDefaults)
{
    test::TempHome home;
    auto store = pf::KeyValueStore::defaultStore();
    store->set("fvo", 1);
    ASSERT_FALSE(store->synchronize().isError());
    // orvane.plist is the file the user defaults use, so sharing that name could mix the two sets
    // of values.
    EXPECT_NE(store->file().filename(), "orvane.plist");
}

namespace {

struct SyncedStores : ::testing::Test {
    test::TempHome home;
    // SetUp makes only the parent, which stands for the cloud's own folder; KeyValueStore inside
    // it is left for the store to create. The initialiser uses home, which must therefore be
    // declared first.
    std::filesystem::path folder = home.path() / "Synced" / "KeyValueStore";
    void SetUp() override { std::filesystem::create_directories(folder.parent_path()); }
    // Opening the same name again gives a new store over the same two files, as a restart of that
    // machine would.
    std::shared_ptr<pf::KeyValueStore> open(const std::string& machine)
    {
        return pf::KeyValueStore::open(home.path() / (machine + "-local.plist"), folder, machine);
    }
};

TEST_F(SyncedStores, EachMachineWritesOnlyItsOwnFileAndReadsTheNewestOfAll)
{
    auto a = open("a");
    auto b = open("b");
    EXPECT_TRUE(a->isCloudAvailable());
    EXPECT_EQ(a->accountStatus(), pf::KeyValueStore::AccountStatus::available);
    a->set("highRez", false);
    a->set("userName", "Ana");
    ASSERT_FALSE(a->synchronize().isError());
    b->set("userName", "Ben");
    ASSERT_FALSE(b->synchronize().isError());
    EXPECT_TRUE(std::filesystem::exists(folder / "a.plist"));
    EXPECT_TRUE(std::filesystem::exists(folder / "b.plist"));

    // Only userName is reported: highRez came from a itself, so nothing about it changed from
    // outside.
    auto changed = a->checkForExternalChanges();
    EXPECT_EQ(changed, std::vector<std::string> { "userName" });
    EXPECT_EQ(a->string("userName"), "Ben");
    b->checkForExternalChanges();
    EXPECT_EQ(b->boolean("highRez"), false);

    // A removal is a change like any other; the local copy holds the merged values for a machine without the folder.
    a->remove("userName");
    // Leaving the key out of a's file would not be enough, because b's own file still holds "Ben"
    // and that value would return. The removal has to travel as a newer entry.
    ASSERT_FALSE(a->synchronize().isError());
    b->checkForExternalChanges();
    EXPECT_FALSE(b->contains("userName"));
    auto local = pf::PropertyListStore::create(home.path() / "b-local.plist");
    EXPECT_EQ(local->boolean("highRez"), false);
    EXPECT_FALSE(local->contains("userName"));
}

TEST_F(SyncedStores, AValueSetAgainIsStampedAgainInTheMachinesFile)
{
    auto a = open("a");
    auto b = open("b");
    b->set("userName", "Ben");
    ASSERT_FALSE(b->synchronize().isError());
    // Takes Ben's value over from b's file, so that the set below gives the store a value equal to
    // the one it already holds.
    a->checkForExternalChanges();
    ASSERT_EQ(a->string("userName"), "Ben");
    // The value is what the store holds, but setting it is this machine's newest word on it all the same.
    a->set("userName", "Ben");
    ASSERT_FALSE(a->synchronize().isError());
    // The file itself is searched because the store would answer "Ben" either way; only the key's
    // presence shows that a wrote an entry of its own.
    std::ifstream file(folder / "a.plist");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("userName"), std::string::npos);
}

TEST_F(SyncedStores, AChangeFromAnotherMachineIsPostedWithItsKeys)
{
    auto a = open("a");
    auto b = open("b");
    std::vector<std::string> heard;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        pf::KeyValueStore::didChangeExternallyNotification, [&](const pf::Notification& note) {
            if (auto* keys = note.userInfoValue<std::vector<std::string>>(pf::KeyValueStore::changedKeysKey))
                heard = *keys;
        });
    // With nothing written by anyone, a check must neither report keys nor post a notification.
    EXPECT_TRUE(b->checkForExternalChanges().empty());
    EXPECT_TRUE(heard.empty());
    a->set("recordSound", false);
    ASSERT_FALSE(a->synchronize().isError());
    b->checkForExternalChanges();
    EXPECT_EQ(heard, std::vector<std::string> { "recordSound" });
}

TEST_F(SyncedStores, WhatAMachineHeldBeforeJoiningLosesToTheCrewsValues)
{
    auto a = open("a");
    a->set("userName", "crew");
    ASSERT_FALSE(a->synchronize().isError());
    {
        // A plain store writes b's local file without stamps, as it would be before the machine
        // shared anything. The block lets go of it before b opens the same file.
        auto before = pf::PropertyListStore::create(home.path() / "b-local.plist");
        before->set("userName", "mine");
        before->set("emailAddress", "b@example.org");
        ASSERT_FALSE(before->synchronize().isError());
    }
    // Opening is enough to merge. "mine" was written after "crew" and still loses, so values
    // without a stamp must not be treated as new.
    auto b = open("b");
    EXPECT_EQ(b->string("userName"), "crew");
    EXPECT_EQ(b->string("emailAddress"), "b@example.org");
    a->checkForExternalChanges();
    // b never calls synchronize() here, so opening must also have published the value that the
    // others lacked.
    EXPECT_EQ(a->string("emailAddress"), "b@example.org");
}

TEST_F(SyncedStores, AHalfDeliveredFileIsPassedOverUntilItIsWhole)
{
    auto a = open("a");
    a->set("userName", "kept");
    ASSERT_FALSE(a->synchronize().isError());
    std::filesystem::create_directories(folder);
    // Cut off inside the dictionary, after a key and before its value, as a file still being
    // copied might be.
    std::ofstream(folder / "c.plist") << "<?xml version=\"1.0\"?><plist><dict><key>userName</key>";
    EXPECT_TRUE(a->checkForExternalChanges().empty());
    EXPECT_EQ(a->string("userName"), "kept");
}

TEST_F(SyncedStores, WhileTheCloudFolderIsAwayChangesWaitAndNothingIsMadeInItsPlace)
{
    // Takes away the cloud's folder itself, as an unmounted share would.
    std::filesystem::remove_all(folder.parent_path());
    auto a = open("a");
    EXPECT_FALSE(a->isCloudAvailable());
    a->set("userName", "offline");
    // The error concerns the shared copy only; the checks below find the value both in the store
    // and in the local file.
    auto written = a->synchronize();
    ASSERT_TRUE(written.isError());
    EXPECT_EQ(written.error().code, pf::ErrorCode::unavailable);
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path())) << "an unmounted share is not made anew";
    EXPECT_EQ(a->string("userName"), "offline");
    EXPECT_EQ(pf::PropertyListStore::create(home.path() / "a-local.plist")->string("userName"), "offline");

    std::filesystem::create_directories(folder.parent_path());
    // No value is set again, so the earlier change must have been remembered as still to be sent.
    // Only the parent was put back, and the store makes its own folder.
    ASSERT_FALSE(a->synchronize().isError()) << "the waiting change goes out once the folder is back";
    auto b = open("b");
    EXPECT_EQ(b->string("userName"), "offline");
}

TEST_F(SyncedStores, TheWatchHearsAnotherMachinesWrite)
{
    test::ManualRunLoop loop;
    auto a = open("a");
    auto b = open("b");
    // The watch starts before a writes, so there is a change for it to notice. b never asks for
    // changes itself.
    b->watchForChanges();
    a->set("allowVibration", false);
    ASSERT_FALSE(a->synchronize().isError());
    // The watch's thread hands the change to the main queue.
    EXPECT_TRUE(test::waitUntil([&] { return b->boolean("allowVibration") == false; }, [&] { loop.runUntilIdle(); }))
        << "the other machine's write is heard";
}

}

namespace {

constexpr double now = 1798000000; // December 2026.

/// A machine's file of the synced folder as another machine (or anyone who can write there) left it.
void writeMachineFile(const std::filesystem::path& file, const pf::PropertyList::Dictionary& entries,
    pf::PropertyList::Format format = pf::PropertyList::Format::binary)
{
    // Goes around the store, so a test can plant stamps that the store itself would never write.
    // The result is not checked for an error, so the entries must be ones the chosen format can
    // hold.
    auto bytes = pf::PropertyList(entries).serialize(format).value();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The shape of one key's entry in a machine's file: the value together with the stamp that decides
// which machine's version wins.
pf::PropertyList entry(double stamp, pf::PropertyList value)
{
    return pf::PropertyList::Dictionary { { "stamp", stamp }, { "value", std::move(value) } };
}

TEST_F(SyncedStores, AStampNoClockGivesOrOneADayAheadDoesNotWinOverLaterChanges)
{
    pf::ScopedEnvironment environment("en_US", "UTC", now);
    struct Case {
        const char* name;
        double stamp;
    };
    // Taken at face value, infinity and the largest double would beat every later change, and no
    // comparison with a NaN holds. The last case is an ordinary number, 172800 seconds ahead where
    // 86400 is the limit.
    for (auto [name, stamp] : { Case { "not a number", std::nan("") }, Case { "infinity", INFINITY },
             Case { "the largest", DBL_MAX }, Case { "two days ahead", now + 2 * 86400 } }) {
        SCOPED_TRACE(name);
        // Clears the previous round's machine files, so c's entry is the only shared one. The
        // local files stay.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        writeMachineFile(folder / "c.plist", { { "userName", entry(stamp, "from c") } });
        auto a = open("a");
        a->set("userName", "from a");
        ASSERT_FALSE(a->synchronize().isError());
        a->checkForExternalChanges();
        EXPECT_EQ(a->string("userName"), "from a");
        EXPECT_EQ(open("b")->string("userName"), "from a");
        // Guards the stamps this process gives next: had a planted one been taken as the latest
        // seen, they would follow it to infinity or days ahead.
        EXPECT_TRUE(std::isfinite(pf::nextChangeStamp()));
        EXPECT_LT(pf::nextChangeStamp(), now + pf::changeStampTolerance);
    }
    // A change held for a clock ahead is taken once this machine's clock comes within a day of it.
    environment.setNow(now + 1.5 * 86400);
    // The last round's c.plist is still there, stamped two days after now. With the clock at one
    // and a half days it is 43200 seconds ahead, inside the limit, and newer than the value a set.
    auto a = open("a");
    EXPECT_EQ(a->string("userName"), "from c");
}

TEST_F(SyncedStores, AValueThePropertyListWriterRefusesDoesNotStopTheLocalCopy)
{
    std::filesystem::create_directories(folder);
    // The last second a property list's date holds: read, but refused by the writer.
    const char* text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>shootDay</key>"
                       "<dict><key>stamp</key><real>1000</real><key>value</key><date>2069-01-19T03:14:07Z</date>"
                       "</dict></dict></plist>";
    std::ofstream(folder / "c.plist") << text;
    auto parsed = pf::PropertyList::parse(std::string_view(text));
    // This check and the next establish the premise that the date can be read but not written.
    // Without it the rest would pass and prove nothing.
    ASSERT_FALSE(parsed.isError());
    ASSERT_TRUE(parsed.value().serialize(pf::PropertyList::Format::xml).isError());

    auto a = open("a");
    a->set("userName", "Ana");
    ASSERT_FALSE(a->synchronize().isError());
    a->checkForExternalChanges();
    // Only the value that cannot be written is given up; userName still reaches the local file.
    EXPECT_FALSE(a->contains("shootDay"));
    EXPECT_EQ(pf::PropertyListStore::create(home.path() / "a-local.plist")->string("userName"), "Ana");
}

TEST_F(SyncedStores, AFifoOrALinkInTheFolderIsNotWaitedOnNorFollowed)
{
    std::filesystem::create_directories(folder);
    // Opening a FIFO for reading blocks until someone writes to it, so a store that simply opened
    // every .plist would hang here.
    ASSERT_EQ(::mkfifo((folder / "c.plist").c_str(), 0644), 0);
    // The entry is well formed and its stamp lies in the past, so userName would appear if the
    // link were followed.
    writeMachineFile(home.path() / "elsewhere.plist", { { "userName", entry(1e9 + 1, "through a link") } });
    std::filesystem::create_symlink(home.path() / "elsewhere.plist", folder / "d.plist");
    auto a = open("a");
    a->set("recordSound", false);
    ASSERT_FALSE(a->synchronize().isError());
    a->checkForExternalChanges();
    EXPECT_FALSE(a->contains("userName"));
    EXPECT_EQ(a->boolean("recordSound"), false);
}

TEST_F(SyncedStores, ASyncEnginesConflictCopyIsMergedOnceAndRemoved)
{
    auto a = open("a");
    a->set("userName", "older");
    ASSERT_FALSE(a->synchronize().isError());
    // The engine kept b's other version of its file beside the one it chose.
    auto copy = folder / "b.sync-conflict-20261228-101010-ABCDEFG.plist";
    // Ten seconds past the next stamp makes this newer than "older" yet far inside the tolerance
    // of a day, so it is accepted at once.
    writeMachineFile(
        copy, { { "userName", entry(pf::nextChangeStamp() + 10, "from the copy") } }, pf::PropertyList::Format::xml);
    a->checkForExternalChanges();
    EXPECT_EQ(a->string("userName"), "from the copy");
    EXPECT_FALSE(std::filesystem::exists(copy));
    // What it held lives on in a's own file, for a machine that never saw the copy.
    EXPECT_EQ(open("c")->string("userName"), "from the copy");
}

}
