#include "platform/core/KeyValueStore.h"

#include "platform/core/Folders.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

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
    EXPECT_NE(store->file().filename(), "orvane.plist");
}
