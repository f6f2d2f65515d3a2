/*
 * Checks where the manager gets its reference store: a working copy already in Library, else one
 * copied there from Resources, else one built from a source folder, else an empty store. The tests
 * lay out a temporary home, create a manager from its locations and look at the camera count, the
 * console and the files left behind. A damaged copy must read as empty and be reported, while a
 * missing one is empty in silence.
 */
#include "app/cameradata/StaticCoreDataManager.h"

#include "app/cameradata/Camera.h"
#include "platform/store/Context.h"
#include "tests/app/cameradata/ReferenceFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <fstream>

namespace {

class StaticCoreDataManagerTest : public ::testing::Test {
protected:
    orv::StoreLocations locations() const
    {
        // No source folder is given here, so nothing can be built from sources unless a test sets
        // one itself.
        return { m_home.path() / "Library", m_home.path() / "Documents", m_home.path() / "Resources", {} };
    }
    // Puts a store built from the fixture where the program's resources would be. It returns void
    // because ASSERT_FALSE can only be used in such a function.
    void shipBuiltStore()
    {
        std::filesystem::create_directories(m_home.path() / "Resources");
        auto built = orv::buildReferenceStore(test::referenceFixtureFolder(), shippedStore());
        ASSERT_FALSE(built.isError()) << built.error().message;
    }
    std::filesystem::path shippedStore() const { return m_home.path() / "Resources" / "CameraDataiCloudV10.sqlite"; }
    std::filesystem::path workingCopy() const { return m_home.path() / "Library" / "CameraDataiCloudV10.sqlite"; }
    std::size_t cameraCount(orv::StaticCoreDataManager& manager)
    {
        return manager.context()->count(store::FetchRequest::of("Camera")).value();
    }

    test::TempHome m_home;
};

TEST_F(StaticCoreDataManagerTest, FirstLaunchCopiesTheShippedStoreAndLaterOnesOpenIt)
{
    shipBuiltStore();
    {
        // The capture starts before the manager exists, so it hears the copying whether that
        // happens on creation or when the context is first asked for.
        test::ConsoleCapture console;
        auto manager = orv::StaticCoreDataManager::create(locations());
        EXPECT_EQ(cameraCount(*manager), 7u);
        EXPECT_EQ(manager->storePath(), workingCopy());
        // The whole list is compared, so a first launch prints this line and no other.
        EXPECT_EQ(
            console.lines(), (std::vector<std::string> { "copying static Store from bundle CameraDataiCloudV10" }));
        EXPECT_TRUE(manager->context()->isReadOnly());
    }
    test::ConsoleCapture console;
    auto manager = orv::StaticCoreDataManager::create(locations());
    EXPECT_EQ(cameraCount(*manager), 7u);
    // No message means no second copy: the working copy was opened as it stood.
    EXPECT_TRUE(console.lines().empty());

    // A new manager goes by what is on disk, not by a record that the copy was once made, so a
    // deleted working copy is replaced.
    std::filesystem::remove(workingCopy());
    auto afterRemoval = orv::StaticCoreDataManager::create(locations());
    EXPECT_EQ(cameraCount(*afterRemoval), 7u);
    EXPECT_TRUE(console.contains("copying static Store from bundle"));
}

TEST_F(StaticCoreDataManagerTest, ShippedCompanionsAreCopiedBesideTheStore)
{
    shipBuiltStore();
    // An empty write-ahead log is enough to show the copying, as SQLite finds no frames in it to
    // apply.
    std::ofstream(m_home.path() / "Resources" / "CameraDataiCloudV10.sqlite-wal") << "";
    auto manager = orv::StaticCoreDataManager::create(locations());
    // The flag chooses the folder, false for Library and true for Documents, and asking for the
    // path also puts the files there. Only companions that were shipped are copied, so no "-shm"
    // file appears.
    manager->urlForStorePath(orv::staticStore(), false);
    EXPECT_TRUE(std::filesystem::exists(m_home.path() / "Library" / "CameraDataiCloudV10.sqlite-wal"));
    EXPECT_FALSE(std::filesystem::exists(m_home.path() / "Library" / "CameraDataiCloudV10.sqlite-shm"));
    auto inDocuments = manager->urlForStorePath(orv::staticStore(), true);
    EXPECT_EQ(inDocuments, m_home.path() / "Documents" / "CameraDataiCloudV10.sqlite");
    EXPECT_TRUE(std::filesystem::exists(inDocuments));
}

TEST_F(StaticCoreDataManagerTest, WithoutABuiltStoreTheSourcesAreBuiltInPlace)
{
    auto withSources = locations();
    withSources.referenceSourceFolder = test::referenceFixtureFolder();
    auto manager = orv::StaticCoreDataManager::create(withSources);
    EXPECT_EQ(cameraCount(*manager), 7u);
    // The build writes straight to the working copy's path in Library, so a later launch finds it
    // there like a copied store.
    EXPECT_TRUE(std::filesystem::exists(workingCopy()));
}

TEST_F(StaticCoreDataManagerTest, AMissingOrDamagedStoreReadsAsEmptyWithoutStopping)
{
    {
        test::ConsoleCapture console;
        auto manager = orv::StaticCoreDataManager::create(locations());
        EXPECT_EQ(cameraCount(*manager), 0u);
        EXPECT_TRUE(console.lines().empty());
        // The empty store leaves no file behind, which would otherwise pass for a working copy on
        // the next launch.
        EXPECT_FALSE(std::filesystem::exists(workingCopy()));
    }
    // The block above left no working copy, so the folder is made here before the damaged file is
    // written into it.
    std::filesystem::create_directories(m_home.path() / "Library");
    std::ofstream(workingCopy()) << "a working copy damaged by a full disk, not a database at all";
    test::ConsoleCapture console;
    auto manager = orv::StaticCoreDataManager::create(locations());
    auto service = orv::StaticCameraServiceAndUpdate::create(manager->context());
    EXPECT_TRUE(service->fetchAllDistinctManufacturersFor("Digital Motion Picture Cameras").empty());
    EXPECT_EQ(service->fetchCameraWith("c3736493-fdbc-4e98-81d6-82b4146b9eba"), nullptr);
    // Unlike a missing store, a damaged one is reported on the console, though the queries just
    // come back empty.
    EXPECT_TRUE(console.contains("Unresolved error "));
    // Saving with no changes succeeds even when the store could not be read.
    EXPECT_FALSE(manager->saveContext().isError());
}

// The shared stack is the home's: a process that runs in a second home (a launch in a fresh one) reads the
// working copy it makes there, not the first home's, which is kept open no longer.
TEST(StaticCoreDataManagerSharedTest, EachHomeHasItsOwnWorkingCopy)
{
    // Kept beyond its home so that the object stays alive for the comparison below; once freed,
    // its address could be given to the second manager and the two would look equal.
    std::shared_ptr<orv::StaticCoreDataManager> first;
    {
        test::TempHome home;
        first = orv::StaticCoreDataManager::sharedCoreDataManager();
        EXPECT_EQ(orv::StaticCoreDataManager::sharedCoreDataManager(), first) << "one for the home";
        first->context();
        EXPECT_EQ(first->storePath(), home.path() / "Library" / (orv::staticStore() + ".sqlite"));
    }
    test::TempHome home;
    auto second = orv::StaticCoreDataManager::sharedCoreDataManager();
    EXPECT_NE(second, first);
    // The context is asked for before the path and the file are checked, so that the store has
    // been set up in this home by then.
    second->context();
    EXPECT_EQ(second->storePath(), home.path() / "Library" / (orv::staticStore() + ".sqlite"));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Library" / (orv::staticStore() + ".sqlite")));
}

}
