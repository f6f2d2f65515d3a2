/*
 * Stores, reads and deletes secrets in temporary folders, and checks the file behind them as well
 * as the choice between that file and the Secret Service. Often two keychains share one folder, or
 * the file is looked at directly, so that what is on disk is tested and not only what an object
 * remembers. The last two tests change the session bus address of the whole process and put it
 * back before the first ASSERT, which could leave the test early.
 */
#include "platform/net/Keychain.h"

#include "platform/core/FileSystem.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

namespace net {
namespace {

TEST(KeychainTest, KeepsSecretsInAFolderOnlyTheUserCanOpen)
{
    test::TempHome home;
    auto keychain = Keychain::standard();
    EXPECT_EQ(keychain->password("accessToken"), std::nullopt);
    ASSERT_FALSE(keychain->setPassword("accessToken", "secret-1").isError());
    ASSERT_FALSE(keychain->setPassword("refreshToken", "secret-2").isError());

    // A second keychain on the same folder can know the secrets only from what the first one
    // stored.
    auto reopened = Keychain::create(keychain->folder());
    EXPECT_EQ(reopened->password("accessToken"), "secret-1");
    EXPECT_EQ(reopened->password("refreshToken"), "secret-2");

    struct stat info { };
    ASSERT_EQ(::stat(keychain->folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((keychain->folder() / "credentials.plist").c_str(), &info), 0);
    // The mask picks the bits of group and others only, so 0600 and 0400 would both pass.
    EXPECT_EQ(info.st_mode & 0077, 0u) << "no one else may read the file";

    // Deleted through one keychain and read through the other, so neither may answer from an old
    // copy. The other secret must survive.
    ASSERT_FALSE(reopened->setPassword("accessToken", std::nullopt).isError());
    EXPECT_EQ(keychain->password("accessToken"), std::nullopt);
    EXPECT_EQ(keychain->password("refreshToken"), "secret-2");
    EXPECT_FALSE(keychain->setPassword("never-set", std::nullopt).isError()) << "deleting nothing is no failure";
}

TEST(KeychainTest, ADamagedFileIsNeverOverwritten)
{
    test::TempHome home;
    auto keychain = Keychain::create(home.path() / "Keychain");
    ASSERT_FALSE(pf::createDirectories(keychain->folder()).isError());
    // Cut off inside a key, so it cannot be parsed as a property list.
    std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>a";
    ASSERT_FALSE(pf::writeFileAtomically(keychain->folder() / "credentials.plist", damaged).isError());

    EXPECT_EQ(keychain->password("a"), std::nullopt);
    // Reading finds nothing, but writing has to fail: taking the damaged file for an empty one
    // would replace all it still holds with the single entry "b".
    auto written = keychain->setPassword("b", "value");
    ASSERT_TRUE(written.isError());
    EXPECT_EQ(written.error().code, pf::ErrorCode::malformed);
    EXPECT_EQ(written.error().message.find("value"), std::string::npos) << "the secret is not in the message";
    EXPECT_EQ(pf::readTextFile(keychain->folder() / "credentials.plist").valueOr(""), damaged);
}

TEST(KeychainTest, WithoutASecretServiceTheOwnerOnlyFileIsUsed)
{
    test::TempHome home;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because changing the environment can invalidate the pointer from getenv. `bus` itself
    // then serves only to tell whether the variable was set.
    std::string saved = bus ? bus : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    auto keychain = Keychain::create(home.path() / "Keychain");
    if (bus)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    EXPECT_EQ(keychain->store(), Keychain::Store::ownerOnlyFile) << "no session bus, no secret service";
    ASSERT_FALSE(keychain->setPassword("token", "s3cret").isError());
    EXPECT_EQ(keychain->password("token"), "s3cret");
    EXPECT_TRUE(pf::fileExists(keychain->folder() / "credentials.plist"));
}

// The Secret Service is reached through libsecret loaded on the first call: a bus that does not answer makes each
// call fail as libsecret fails it, said, with nothing kept in the file instead.
TEST(KeychainTest, ASecretServiceThatDoesNotAnswerRefusesTheCredentialAndSaysSo)
{
    test::TempHome home;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string saved = bus ? bus : "";
    auto nowhere = "unix:path=" + (home.path() / "no-bus").string();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", nowhere.c_str(), 1);
    EXPECT_EQ(Keychain::create(home.path() / "Probed")->store(), Keychain::Store::ownerOnlyFile)
        << "a bus that does not answer has no secret service";
    // Naming the store skips the choice, which would fall back to the file as it did just above,
    // so the failing calls themselves can be seen.
    auto keychain = Keychain::create(home.path() / "Keychain", Keychain::Store::secretService);
    // Both calls are made while the dead address is set; their results are checked once it is
    // restored.
    auto stored = keychain->setPassword("token", "s3cret");
    auto found = keychain->password("token");
    if (bus)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_TRUE(stored.isError());
    EXPECT_NE(stored.error().message.find("the desktop's secret store cannot keep the credential"), std::string::npos)
        << stored.error().message;
    EXPECT_EQ(stored.error().message.find("s3cret"), std::string::npos) << "the value is never said";
    // A failed read looks the same as a secret that is not there; only storing reports an error.
    EXPECT_EQ(found, std::nullopt);
    EXPECT_FALSE(pf::fileExists(keychain->folder() / "credentials.plist")) << "nothing was kept in the clear";
}

}
}
