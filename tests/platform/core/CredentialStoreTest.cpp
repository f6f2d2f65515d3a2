/*
 * Follows one secret through its life: absent, stored, read back by a second store over the same
 * file, then deleted, with checks that it stays out of the user defaults and the console.
 */
#include "platform/core/CredentialStore.h"

#include "platform/core/FileSystem.h"
#include "platform/core/UserDefaults.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(CredentialStoreTest, KeepsSecretsOnlyForThisUserAndOutOfTheDefaults)
{
    test::TempHome home;
    // Capturing starts before the secret is stored, so whatever storing it prints is seen by the
    // check below.
    test::ConsoleCapture console;
    auto store = pf::CredentialStore::standard();
    EXPECT_EQ(store->secret("accessToken"), std::nullopt);
    ASSERT_FALSE(store->setSecret("accessToken", "tok-123-secret").isError());
    EXPECT_EQ(store->secret("accessToken"), "tok-123-secret");

    struct stat file {}, folder {};
    ASSERT_EQ(::stat(store->file().c_str(), &file), 0);
    ASSERT_EQ(::stat(store->file().parent_path().c_str(), &folder), 0);
    // The mask drops the file type bits of st_mode, leaving the permissions: read and write for
    // the owner alone, plus search on the folder.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    ASSERT_FALSE(pf::UserDefaults::standard()->synchronize().isError());
    EXPECT_FALSE(pf::UserDefaults::standard()->contains("accessToken"));
    EXPECT_FALSE(console.contains("tok-123"));

    // A new store over the same file reads it back; deleting removes it for good.
    auto reopened = pf::CredentialStore::create(store->file());
    EXPECT_EQ(reopened->secret("accessToken"), "tok-123-secret");
    ASSERT_FALSE(reopened->setSecret("accessToken", std::nullopt).isError());
    // A third store has to read the file, so the removal must have reached the disk and not only
    // the memory of the second one.
    EXPECT_EQ(pf::CredentialStore::create(store->file())->secret("accessToken"), std::nullopt);
}
