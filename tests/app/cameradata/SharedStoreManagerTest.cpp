// A store of ours in a synced folder that another machine shares: when the program hears what the other wrote.
#include "app/cameradata/CoreDataManager.h"

#include "app/cameradata/UserModel.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Date.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Object.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

class SharedStoreManagerTest : public ::testing::Test {
protected:
    SharedStoreManagerTest() { std::filesystem::create_directories(cloud); }

    /// This machine's user store, opened as the program opens it.
    std::shared_ptr<orv::CoreDataManager> openHere()
    {
        store::ScopedCloudEnvironment installed(std::make_shared<store::FolderCloudEnvironment>(cloud, "machineA"));
        orv::UserStoreEnvironment environment;
        auto here = home.path() / "here";
        environment.locations = { here / "Library", here / "Documents", here / "Resources", {} };
        environment.isCloudEnabled = [] { return true; };
        environment.appGroupContainer = [] { return std::optional<std::filesystem::path>(); };
        auto manager = orv::CoreDataManager::create(environment);
        manager->managedObjectContext();
        EXPECT_TRUE(manager->isMirrored());
        return manager;
    }
    /// The other machine: its own store of the same model in the same synced folder, its clock `ahead` seconds past
    /// this machine's.
    std::shared_ptr<store::Container> openThere(double ahead)
    {
        store::ScopedCloudEnvironment installed(std::make_shared<store::FolderCloudEnvironment>(cloud, "machineB"));
        store::ContainerOptions options;
        options.mirroring = store::CloudMirroring { shell::localDataContainer, store::CloudDatabaseScope::privateScope,
            [ahead] { return pf::Date::now().secondsSince1970 + ahead; } };
        auto opened = store::Container::open(orv::makeUserModel(), home.path() / "there.sqlite", options);
        EXPECT_FALSE(opened.isError());
        return opened.isError() ? nullptr : opened.value();
    }
    /// A lens bag the other machine's user makes (its save writes its journal).
    static void addBag(store::Container& there, const std::string& series)
    {
        auto bag = there.viewContext()->insertObject("LensBag").value();
        bag->setValue("seriesName", series);
        EXPECT_FALSE(there.viewContext()->save().isError());
    }
    static bool holds(orv::CoreDataManager& manager, const std::string& series)
    {
        auto bags = manager.managedObjectContext()->fetch(store::FetchRequest::of("LensBag"));
        if (bags.isError())
            return false;
        return std::any_of(bags.value().begin(), bags.value().end(),
            [&](const auto& bag) { return bag->string("seriesName") == series; });
    }
    /// Moves this machine's clocks on together: the wall clock, then the run loop's.
    void advance(double seconds)
    {
        now += seconds;
        environment.setNow(now);
        loop.advance(seconds);
    }

    test::TempHome home;
    test::ManualRunLoop loop;
    double now = 1798000000;
    pf::ScopedEnvironment environment { "en_GB", "UTC", now };
    std::filesystem::path cloud = home.path() / "Synced";
};

TEST_F(SharedStoreManagerTest, AChangeHeldForAClockAheadShowsOnceDueThoughNoFileArrivesAfterIt)
{
    for (bool restarted : { false, true }) {
        SCOPED_TRACE(restarted ? "the program started again while it waited" : "the program running all along");
        auto manager = openHere();
        auto there = openThere(2 * 3600);
        ASSERT_TRUE(there);
        auto series = restarted ? "made before a restart" : "made while it ran";
        addBag(*there, series);
        manager->containter()->importMirroredChanges(); // As the folder's event would.
        ASSERT_FALSE(holds(*manager, series)) << "stamped two hours ahead, it is held";
        if (restarted) {
            manager.reset();
            manager = openHere();
            ASSERT_FALSE(holds(*manager, series));
        }
        // Nothing more is written in the folder: the time alone brings it.
        advance(2 * 3600 - 2 * store::mirrorDriftBound);
        EXPECT_FALSE(holds(*manager, series)) << "not before it comes due";
        advance(2 * store::mirrorDriftBound);
        EXPECT_TRUE(holds(*manager, series)) << "taken once due";
    }
}

TEST_F(SharedStoreManagerTest, AChangeHeldForAClockAheadShowsSoonAfterThisMachinesClockIsSetForwardPastItsTime)
{
    auto manager = openHere();
    auto there = openThere(2 * 3600);
    ASSERT_TRUE(there);
    addBag(*there, "made two hours ahead");
    manager->containter()->importMirroredChanges();
    advance(60); // The folder's events are heard.
    ASSERT_FALSE(holds(*manager, "made two hours ahead"));
    // This machine's user sets the wall clock forward by two hours: the run loop's clock goes on as it went.
    now += 2 * 3600;
    environment.setNow(now);
    loop.advance(11 * 60);
    EXPECT_TRUE(holds(*manager, "made two hours ahead")) << "taken within minutes, with no file arriving";
}

TEST_F(SharedStoreManagerTest, AChangeStampedFarPastAnyClockWaitsWithoutTheProgramSpinning)
{
    auto manager = openHere();
    auto there = openThere(1000 * 365.25 * 86400);
    ASSERT_TRUE(there);
    addBag(*there, "a thousand years ahead");
    manager->containter()->importMirroredChanges();
    // A timer armed over and over (for want of a far time) would keep this week from ever passing.
    for (int day = 0; day < 7; ++day)
        advance(86400);
    EXPECT_FALSE(holds(*manager, "a thousand years ahead"));
    ASSERT_TRUE(manager->containter()->nextHeldDue());
    EXPECT_GT(*manager->containter()->nextHeldDue(), now + 999 * 365.25 * 86400);
}

TEST_F(SharedStoreManagerTest, AJournalWrittenAsTheFirstReadOfTheFolderEndsIsHeard)
{
    auto there = openThere(0);
    ASSERT_TRUE(there);
    addBag(*there, "before the start");
    // The other machine writes again just as the program's first read of the folder has brought its first change.
    bool wrote = false;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        store::Container::didImportChangesNotification, [&](const pf::Notification&) {
            if (!std::exchange(wrote, true))
                addBag(*there, "as the first read ends");
        });
    auto manager = openHere();
    ASSERT_TRUE(wrote);
    EXPECT_TRUE(holds(*manager, "before the start"));
    EXPECT_TRUE(
        test::waitUntil([&] { return holds(*manager, "as the first read ends"); }, [&] { loop.runUntilIdle(); }))
        << "the folder was heard before it was read";
}

}
