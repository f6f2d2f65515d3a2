#include "app/cameradata/CoreDataManager.h"

#include "app/cameradata/UserModel.h"
#include "app/foundation/AppFacts.h"
#include "app/foundation/FailureNotices.h"
#include "app/foundation/ManagedObjectHelpers.h"

#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Object.h"
#include "tests/app/cameradata/SharedStoreStack.h"
#include "tests/platform/store/FakeCloudEnvironment.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// gtest builds a new fixture for each test, so neither a store file nor a cloud setting carries
// over from one test to the next.
class CoreDataManagerTest : public ::testing::Test {
protected:
    orv::UserStoreEnvironment environment(bool cloud)
    {
        orv::UserStoreEnvironment environment;
        // The order matters: the tests expect old-named stores to be tidied in the first folder,
        // the live store in the second and a shipped starting store in the third.
        environment.locations
            = { m_home.path() / "Library", m_home.path() / "Documents", m_home.path() / "Resources", {} };
        environment.isCloudEnabled = [cloud] { return cloud; };
        // The callback copies the shared pointer and not the folder, so it reads the folder when
        // it is called. An empty path means there is no app group and becomes nullopt.
        environment.appGroupContainer = [cloud = m_cloud]() -> std::optional<std::filesystem::path> {
            if (cloud->groupFolder.empty())
                return std::nullopt;
            return cloud->groupFolder;
        };
        return environment;
    }
    std::filesystem::path documentsStore() const { return m_home.path() / "Documents" / "userData1.sqlite"; }
    std::filesystem::path groupStore() const { return m_home.path() / "Group" / "userData1.sqlite"; }
    // Counts through the manager's own context, so objects that were inserted but failed to save
    // are counted too. A manager created inside the call's argument lives until the whole
    // expression ends.
    std::size_t bagCount(orv::CoreDataManager& manager)
    {
        return manager.managedObjectContext()->count(store::FetchRequest::of("LensBag")).value();
    }
    // The assertion sits in a void helper, so a failed save leaves only this helper: the calling
    // test is marked failed but goes on.
    void addBag(orv::CoreDataManager& manager, const char* series)
    {
        auto bag = manager.managedObjectContext()->insertObject("LensBag").value();
        bag->setValue("seriesName", series);
        ASSERT_FALSE(manager.saveContext().isError());
    }

    test::TempHome m_home;
    std::shared_ptr<test::FakeCloudEnvironment> m_cloud = std::make_shared<test::FakeCloudEnvironment>();
};

TEST_F(CoreDataManagerTest, WithoutTheCloudTheStoreIsALocalFileInDocuments)
{
    test::ConsoleCapture console;
    auto manager = orv::CoreDataManager::create(environment(false));
    auto context = manager->managedObjectContext();
    // Asking twice must give the same context, or changes made through one would be missing from a
    // save through the other.
    EXPECT_EQ(manager->managedObjectContext(), context);
    EXPECT_TRUE(std::filesystem::exists(documentsStore()));
    EXPECT_FALSE(manager->isMirrored());
    // With the cloud on, the console says "success" or "failed" depending on the app group folder.
    // With it off, neither word may appear.
    EXPECT_FALSE(console.contains("success"));
    EXPECT_FALSE(console.contains("failed"));
    EXPECT_FALSE(manager->saveContext().isError());
}

TEST_F(CoreDataManagerTest, WithTheCloudTheStoreFollowsTheAppGroupAndMirrors)
{
    m_cloud->groupFolder = m_home.path() / "Group";
    store::ScopedCloudEnvironment scoped(m_cloud);
    {
        // The inner block ends this capture and this manager before the second half starts, so the
        // words and files of the two runs are checked apart.
        test::ConsoleCapture console;
        auto manager = orv::CoreDataManager::create(environment(true));
        manager->managedObjectContext();
        EXPECT_TRUE(console.contains("success"));
        EXPECT_TRUE(std::filesystem::exists(groupStore()));
        EXPECT_TRUE(manager->isMirrored());
        EXPECT_EQ(m_cloud->mirroredContainer, "iCloud.com.zentrova.LocalData");
        EXPECT_TRUE(m_cloud->privateScope);
    }
    // From here the callback gives nullopt. The store then goes to Documents but is still
    // mirrored: where the file lies and whether it is mirrored are separate decisions.
    m_cloud->groupFolder.clear();
    test::ConsoleCapture console;
    auto manager = orv::CoreDataManager::create(environment(true));
    manager->managedObjectContext();
    EXPECT_TRUE(console.contains("failed"));
    EXPECT_TRUE(std::filesystem::exists(documentsStore()));
    EXPECT_TRUE(manager->isMirrored());
}

TEST_F(CoreDataManagerTest, AFailedMirroredLoadOpensTheSameFileWithoutMirroring)
{
    // The group folder stays empty in this test, so the mirrored attempt is for the file in
    // Documents.
    m_cloud->refuseMirroring = true;
    store::ScopedCloudEnvironment scoped(m_cloud);
    auto manager = orv::CoreDataManager::create(environment(true));
    addBag(*manager, "Spherical Primes");
    EXPECT_FALSE(manager->isMirrored());
    // Opening the file without mirroring does not count as the fallback; that flag is for the
    // store in memory.
    EXPECT_FALSE(manager->isUsingFallbackStore());
    // A new manager with the cloud off opens the file in Documents. Finding the bag there proves
    // that the first manager wrote to that same file on disk.
    EXPECT_EQ(bagCount(*orv::CoreDataManager::create(environment(false))), 1u);
}

TEST_F(CoreDataManagerTest, TheTwoPlacesHoldSeparateStores)
{
    m_cloud->groupFolder = m_home.path() / "Group";
    store::ScopedCloudEnvironment scoped(m_cloud);
    // The bag goes to Documents. The cloud manager on the next line opens the group's file and
    // must see 0 bags, and the last one finds the 1 bag still in Documents, so nothing was moved
    // or merged.
    addBag(*orv::CoreDataManager::create(environment(false)), "Written locally");
    EXPECT_EQ(bagCount(*orv::CoreDataManager::create(environment(true))), 0u);
    EXPECT_EQ(bagCount(*orv::CoreDataManager::create(environment(false))), 1u);
}

TEST_F(CoreDataManagerTest, ADamagedStoreIsLeftAloneAndTheRunGoesOnInMemory)
{
    std::filesystem::create_directories(documentsStore().parent_path());
    const std::string damaged = "the user's store, damaged but perhaps recoverable by hand; not a database";
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the manager tries to open them.
    std::ofstream(documentsStore()) << damaged;
    test::ConsoleCapture console;
    auto manager = orv::CoreDataManager::create(environment(false));
    // Inserting and saving must still work after the failed open, since the run goes on with a
    // store in memory.
    addBag(*manager, "Kept in memory");
    EXPECT_TRUE(manager->isUsingFallbackStore());
    EXPECT_TRUE(console.contains("Unresolved error "));
    std::stringstream contents;
    contents << std::ifstream(documentsStore()).rdbuf();
    // Compares the whole file, so that any repair, truncation or replacement of the damaged store
    // would show.
    EXPECT_EQ(contents.str(), damaged);
}

TEST_F(CoreDataManagerTest, SaveFailuresAreReportedAndWarnedAboutOncePerRun)
{
    auto manager = orv::CoreDataManager::create(environment(false));
    int warnings = 0;
    manager->onFirstSaveFailure = [&](const pf::Error& error) {
        ++warnings;
        EXPECT_EQ(error.code, pf::ErrorCode::diskFull);
    };
    // Ten images of 16 KiB make 160 KiB per round, well over the 32 KiB allowed, so every save in
    // the loop runs out of room.
    manager->containter()->limitFileSizeForTesting(32 * 1024);
    test::ConsoleCapture console;
    // Outlives the inner loop so that the second round has a record to save through.
    std::shared_ptr<store::Object> look;
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int i = 0; i < 10; ++i) {
            look = manager->managedObjectContext()->insertObject("LutObject").value();
            look->setValue("image", store::Bytes(16 * 1024, 7));
        }
        // The manager's own save and a record's save both fail; only the first warns.
        EXPECT_TRUE(attempt == 0 ? manager->saveContext().isError() : orv::save(*look).isError());
    }
    EXPECT_EQ(warnings, 1);
    // Both failures reach the console, one line each, while the handler above runs only for the
    // first.
    EXPECT_EQ(console.lines().size(), 2u);
    // A failed save must not drop the user's changes: two rounds of ten leave 20 objects in the
    // context.
    EXPECT_EQ(manager->managedObjectContext()->count(store::FetchRequest::of("LutObject")).value(), 20u);
}

TEST_F(CoreDataManagerTest, WithoutItsOwnWarningAFailedSaveOfAnyCallerIsToldToTheUserOnce)
{
    test::ManualRunLoop loop;
    std::vector<orv::MessageAlert> shown;
    // What has been told is remembered outside the manager, so a notice used up by an earlier test
    // would silence this one. It is cleared again at the end for the tests that follow.
    orv::forgetToldFailures();
    orv::setMessageAlertPresenter([&](const orv::MessageAlert& alert) { shown.push_back(alert); });
    auto manager = orv::CoreDataManager::create(environment(false));
    manager->containter()->limitFileSizeForTesting(32 * 1024);
    test::ConsoleCapture console;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::shared_ptr<store::Object> look;
        for (int i = 0; i < 10; ++i) {
            look = manager->managedObjectContext()->insertObject("LutObject").value();
            look->setValue("image", store::Bytes(16 * 1024, 7));
        }
        // As a caller that throws the result away saves: the store's own notice is what the user hears.
        (void)orv::save(*look); // discard: the failure is what this test waits for the store to tell
    }
    // The loop is run until idle before the count, so that a notice still waiting in it has been
    // shown.
    loop.runUntilIdle();
    // The presenter holds a reference to the local list and must be taken out before the list goes
    // away.
    orv::setMessageAlertPresenter({});
    orv::forgetToldFailures();
    // Stops the test here when nothing was shown, because front() on an empty vector is undefined.
    ASSERT_EQ(shown.size(), 1u) << "told once a run";
    EXPECT_EQ(shown.front().title, "CHANGES NOT SAVED");
    std::size_t warnings = 0;
    // A search that starts at position 0 matches only at the beginning of the line, so each line
    // adds 1 or 0.
    for (const auto& line : console.lines())
        warnings += line.rfind("warning: ", 0) == 0;
    EXPECT_EQ(warnings, 2u) << "each failure is a warning on the console";
}

TEST_F(CoreDataManagerTest, TheStandardEnvironmentKeepsTheStoreInTheProgramsDocuments)
{
    // The standard environment is asked for while the temporary home is in place, which is why its
    // Documents folder is the fixture's.
    auto standard = orv::UserStoreEnvironment::standard();
    EXPECT_FALSE(standard.isCloudEnabled());
    EXPECT_FALSE(standard.appGroupContainer().has_value());
    EXPECT_EQ(orv::CoreDataManager::create(standard)->urlForStorePath(orv::dynamicStore), documentsStore());
}

TEST_F(CoreDataManagerTest, TidyingRemovesOnlyStoresOfOlderNaming)
{
    auto library = m_home.path() / "Library";
    std::filesystem::create_directories(library);
    std::ofstream(library / "userData12.sqlite") << "old";
    // This file lies in Library while the store in use is in Documents, so it must be spared for
    // its name and not for its place.
    std::ofstream(library / "userData1.sqlite") << "current";
    orv::CoreDataManager::create(environment(false))->tidyStorePaths();
    EXPECT_FALSE(std::filesystem::exists(library / "userData12.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(library / "userData1.sqlite"));
}

TEST_F(CoreDataManagerTest, AShippedStartingStoreIsCopiedOnce)
{
    {
        // The starting store is built in a block of its own, so that its container, context and
        // bag are released before the file is copied.
        auto seed = store::Container::open(orv::makeUserModel(), m_home.path() / "seed.sqlite").value();
        auto bag = seed->viewContext()->insertObject("LensBag").value();
        bag->setValue("seriesName", "Seeded");
        ASSERT_FALSE(seed->viewContext()->save().isError());
    }
    std::filesystem::create_directories(m_home.path() / "Resources");
    // The copy must bear the store's own file name, and it must be in Resources before the manager
    // is created.
    std::filesystem::copy_file(m_home.path() / "seed.sqlite", m_home.path() / "Resources" / "userData1.sqlite");
    test::ConsoleCapture console;
    EXPECT_EQ(bagCount(*orv::CoreDataManager::create(environment(false))), 1u);
    EXPECT_TRUE(console.contains("copying static Store from bundle"));
}

// The shared stack is the home's: a process that runs in a second home (a launch in a fresh one) keeps the user's
// data there, not in the first home's store.
TEST(CoreDataManagerSharedTest, EachHomeHasItsOwnStore)
{
    test::expectASharedStackForEachHome<orv::CoreDataManager>(orv::dynamicStore);
}

}
