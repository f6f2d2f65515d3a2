// The folder watch: what waits for the main queue is merged and bounded, and the handler hears every change.

#include "platform/core/FolderWatch.h"

#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(FolderWatchTest, WhatWaitsIsMergedAndBoundedAndSaysWhenNamesWereLost)
{
    struct Heard {
        const char* name; // Null: the system dropped events.
        // True only for what arrives while nothing waits. Whatever comes later is picked up by the
        // same take, so telling the taker again would be needless.
        bool tells; // Whether the taker must be told of it.
    };
    struct Case {
        const char* why;
        std::vector<Heard> heard;
        std::vector<std::string> taken;
        // Whether the taker is told that something changed without learning which names.
        bool unnamed;
    };
    const std::vector<Case> cases {
        { "a name changed again and again while it waits is told once",
            { { "a", true }, { "a", false }, { "a", false } }, { "a" }, false },
        { "names in the order first heard", { { "b", true }, { "a", false }, { "b", false } }, { "b", "a" }, false },
        { "past the bound the names give way to one mark",
            { { "a", true }, { "b", false }, { "c", false }, { "d", false }, { "e", false } }, {}, true },
        { "dropped events make the same mark", { { "a", true }, { nullptr, false }, { "b", false } }, {}, true },
        { "dropped events with nothing waiting are told", { { nullptr, true } }, {}, true },
    };
    for (const auto& c : cases) {
        // Five different names go past a bound of 3, so that case ends with no names at all and
        // the mark set, rather than with the first three. A partial list would look complete to
        // the taker.
        pf::PendingNames pending(3);
        for (const auto& heard : c.heard)
            EXPECT_EQ(heard.name ? pending.add(heard.name) : pending.addUnnamed(), heard.tells)
                << c.why << ": " << (heard.name ? heard.name : "dropped");
        auto taken = pending.take();
        EXPECT_EQ(taken.names, c.taken) << c.why;
        EXPECT_EQ(taken.unnamed, c.unnamed) << c.why;
        // Once taken, nothing waits and the next name is told again.
        auto again = pending.take();
        EXPECT_TRUE(again.names.empty() && !again.unnamed) << c.why;
        EXPECT_TRUE(pending.add("a")) << c.why;
    }
}

TEST(FolderWatchTest, FilesChangedWhileTheMainQueueWaitsAreHeard)
{
    test::ManualRunLoop loop;
    test::TemporaryFolder folder("orvane-watch");
    // Declared before the watch, whose handler refers to it. Locals are destroyed in reverse
    // order, so the set is still there for as long as the watch can call.
    std::set<std::string> heard;
    auto watch = pf::FolderWatch::create(folder.path(), [&](const std::string& name) { heard.insert(name); });
    ASSERT_NE(watch, nullptr);
    // Each pass opens, appends and closes the file while the loop is not being run, so changes to
    // one name pile up before the handler can be called.
    for (int i = 0; i < 200; ++i)
        std::ofstream(folder.path() / "shot.plist", std::ios::app) << i;
    std::ofstream(folder.path() / "last.plist") << "last";
    // The second function runs the loop, without which the handler's calls stay queued. Waiting
    // for the file written last gives the earlier changes time to come through.
    ASSERT_TRUE(test::waitUntil([&] { return heard.contains("last.plist"); }, [&] { loop.runUntilIdle(); }));
    // Each change is heard by its name, or under the folder's own when names were lost.
    EXPECT_TRUE(heard.contains("shot.plist") || heard.contains(folder.path().filename().string()));
    // The watch goes before the set is cleared, so a name found at the end can only come from a
    // call made after the watch was gone.
    watch.reset();
    heard.clear();
    std::ofstream(folder.path() / "after.plist") << "after";
    loop.runUntilIdle();
    EXPECT_TRUE(heard.empty()) << "nothing is heard once the watch is gone";
}

TEST(FolderWatchTest, AFolderMadeAgainAsTheWatchFindsItGoneIsWatchedAgain)
{
    test::ManualRunLoop loop;
    test::TemporaryFolder root("orvane-watch");
    // Static so that the hook below can name it without a capture. The path is assigned on a line
    // of its own, because a static initializer would keep the first root when the test is repeated
    // in one process.
    static std::filesystem::path folder;
    folder = root.path() / "Records";
    std::filesystem::create_directory(folder);
    std::set<std::string> heard;
    auto watch = pf::FolderWatch::create(folder, [&](const std::string& name) { heard.insert(name); });
    ASSERT_NE(watch, nullptr);
    // Removed, and made again by another thread just after the watch looked for it, before it watches the parent.
    pf::FolderWatch::onNextFolderMissingForTesting([] { std::filesystem::create_directory(folder); });
    // The hook has to be set before this removal, which is what sends the watch looking for the
    // folder.
    std::filesystem::remove(folder);
    ASSERT_TRUE(test::waitUntil([&] { return heard.contains("Records"); }, [&] { loop.runUntilIdle(); }))
        << "the removal is heard under the folder's own name";
    // The hook does not belong to one watch, so it is cleared here lest it stay set for a later
    // test.
    pf::FolderWatch::onNextFolderMissingForTesting(nullptr);
    // Nothing but the hook makes the folder again, so its presence proves that the hook ran.
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    std::ofstream(folder / "other.journal") << "a line";
    EXPECT_TRUE(test::waitUntil([&] { return heard.contains("other.journal"); }, [&] { loop.runUntilIdle(); }))
        << "a file written into the folder made again is heard";
}

TEST(FolderWatchTest, AFolderMovedAwayIsNoLongerWatchedAndTheOneMadeInItsPlaceIs)
{
    test::ManualRunLoop loop;
    test::TemporaryFolder root("orvane-watch");
    auto folder = root.path() / "Records";
    std::filesystem::create_directory(folder);
    std::set<std::string> heard;
    auto watch = pf::FolderWatch::create(folder, [&](const std::string& name) { heard.insert(name); });
    ASSERT_NE(watch, nullptr);
    // Moved to the trash (a rename on the same disk), and made again in its place.
    std::filesystem::rename(folder, root.path() / "Trash");
    ASSERT_TRUE(test::waitUntil([&] { return heard.contains("Records"); }, [&] { loop.runUntilIdle(); }))
        << "the move is heard under the folder's own name";
    // On Linux a kernel watch follows the folder itself through a rename, not its path. A watch
    // that still held the moved folder would report this write.
    std::ofstream(root.path() / "Trash" / "trashed.journal") << "a line";
    std::filesystem::create_directory(folder);
    std::ofstream(folder / "other.journal") << "a line";
    EXPECT_TRUE(test::waitUntil([&] { return heard.contains("other.journal"); }, [&] { loop.runUntilIdle(); }))
        << "a file written into the folder made in its place is heard";
    // Checked only after the later write has been heard, so a report of the earlier one has had
    // its chance to arrive.
    EXPECT_FALSE(heard.contains("trashed.journal")) << "what goes on in the folder moved away is not";
}

}
