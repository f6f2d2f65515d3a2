// The cloud availability rule and the media folders it chooses between.

#include "app/shell/MediaFolders.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/ProgramFolders.h"
#include "platform/core/KeyValueStore.h"
#include "platform/store/CloudEnvironment.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace shell {
namespace {

// Cloud answers a test chooses, counting how often each container is asked for.
class FakeCloud final : public store::CloudEnvironment {
public:
    static std::shared_ptr<FakeCloud> create(bool token, std::map<std::string, std::filesystem::path> containers)
    {
        return std::shared_ptr<FakeCloud>(new FakeCloud(token, std::move(containers)));
    }

    std::optional<std::string> ubiquityIdentityToken() const override
    {
        return m_token ? std::optional<std::string>("token") : std::nullopt;
    }
    std::optional<std::filesystem::path> ubiquityContainer(std::string_view identifier) const override
    {
        ++m_asked[std::string(identifier)];
        auto found = m_containers.find(std::string(identifier));
        if (found == m_containers.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<std::filesystem::path> appGroupContainer(std::string_view) const override { return {}; }
    pf::Result<void> startMirroring(const std::filesystem::path&, std::string_view, store::CloudDatabaseScope) override
    {
        return pf::Error { pf::ErrorCode::unavailable, "no mirroring in this test" };
    }

    int asked(const std::string& identifier) const { return m_asked[identifier]; }

private:
    FakeCloud(bool token, std::map<std::string, std::filesystem::path> containers)
        : m_token(token)
        , m_containers(std::move(containers))
    {
    }

    bool m_token;
    std::map<std::string, std::filesystem::path> m_containers;
    mutable std::map<std::string, int> m_asked;
};

class MediaFoldersTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ::unsetenv(cloudFolderVariable);
        store::CloudEnvironment::setCurrent(nullptr);
        pf::KeyValueStore::setSyncedFolder(std::nullopt);
        setUseiCloudReader({});
    }

    std::filesystem::path local() const { return m_home.path() / "Documents" / "Current Images"; }

    test::TempHome m_home;
};

TEST_F(MediaFoldersTest, TheCloudIsNeverAvailableHere)
{
    int settingReads = 0;
    setUseiCloudReader([&] {
        ++settingReads;
        return true;
    });
    EXPECT_FALSE(store::CloudEnvironment::current()->ubiquityIdentityToken());
    EXPECT_FALSE(canAccessCloud());
    EXPECT_FALSE(isCloudEnabled());
    EXPECT_EQ(settingReads, 0) << "the setting is read only when account and container are there";
    EXPECT_EQ(getCurrentFolderPath(), local());
    EXPECT_TRUE(std::filesystem::is_directory(local()));
}

TEST_F(MediaFoldersTest, AvailabilityNeedsTokenContainerAndSetting)
{
    struct Case {
        bool token;
        bool container;
        bool setting;
        bool expected;
        const char* why;
    };
    const Case cases[] = {
        { false, true, true, false, "signed out" },
        { true, false, true, false, "no container" },
        { true, true, false, false, "setting off: media stay local though the cloud is reachable" },
        { true, true, true, true, "all three hold" },
    };
    std::filesystem::path cloud = m_home.path() / "cloud";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::map<std::string, std::filesystem::path> containers;
        if (c.container) {
            containers[orvaneProContainer] = cloud / "pro";
            containers[galleryContainer] = cloud / "gallery";
        }
        store::CloudEnvironment::setCurrent(FakeCloud::create(c.token, containers));
        setUseiCloudReader([&] { return c.setting; });
        EXPECT_EQ(isCloudEnabled(), c.expected);
        EXPECT_EQ(getCurrentFolderPath(), c.expected ? cloud / "pro" / "Documents" : local());
    }
}

TEST_F(MediaFoldersTest, ContainersResolveOncePerInstall)
{
    auto cloud = FakeCloud::create(true, { { orvaneProContainer, m_home.path() / "pro" } });
    store::CloudEnvironment::setCurrent(cloud);
    EXPECT_EQ(iCloudDocumentsURL(), m_home.path() / "pro" / "Documents");
    EXPECT_TRUE(canAccessCloud());
    EXPECT_TRUE(isCloudEnabled());
    EXPECT_EQ(cloud->asked(orvaneProContainer), 1);
    EXPECT_EQ(ProDocumentsURL(), std::nullopt);
    EXPECT_EQ(ProDocumentsURL(), std::nullopt);
    EXPECT_EQ(cloud->asked(galleryContainer), 1);
    EXPECT_EQ(localDataURL(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(m_home.path() / "pro" / "Documents")) << "nothing here creates it";
}

TEST_F(MediaFoldersTest, LocalDocumentsFallBackToTheMediaFolder)
{
    EXPECT_EQ(localDocumentsURL(), local()) << "main edition without a gallery container";

    store::CloudEnvironment::setCurrent(FakeCloud::create(
        false, { { galleryContainer, m_home.path() / "gallery" }, { tesselContainer, m_home.path() / "tessel" } }));
    EXPECT_EQ(localDocumentsURL(), m_home.path() / "gallery" / "Documents") << "never the other edition's";
}

TEST_F(MediaFoldersTest, LocalFolderIsMadeOnceAndAFailureIsSaid)
{
    EXPECT_FALSE(std::filesystem::exists(local()));
    EXPECT_EQ(localFolderPath(), local());
    EXPECT_TRUE(std::filesystem::is_directory(local()));
    std::filesystem::path marker = local() / "shot.png";
    {
        std::ofstream(marker) << "x";
    }
    EXPECT_EQ(localFolderPath(), local());
    EXPECT_TRUE(std::filesystem::exists(marker)) << "a later read finds the folder and keeps its files";
}

TEST_F(MediaFoldersTest, LocalFolderThatCannotBeMadeIsSaid)
{
    // A file where the Documents folder should be: the folder cannot be made, even by root.
    {
        std::ofstream(m_home.path() / "Documents") << "in the way";
    }
    test::ConsoleCapture console;
    EXPECT_EQ(localFolderPath(), local()) << "the path comes back all the same";
    EXPECT_TRUE(console.contains("didn't make folder"));
}

TEST_F(MediaFoldersTest, ProgramFoldersLiveUnderTheHome)
{
    EXPECT_EQ(programFolder(ProgramFolder::documents), m_home.path() / "Documents");
    EXPECT_EQ(programFolder(ProgramFolder::library), m_home.path() / "Library");
    EXPECT_EQ(tempDirectory(), m_home.path() / "tmp");
    EXPECT_TRUE(std::filesystem::is_directory(m_home.path() / "Library"));
}

TEST_F(MediaFoldersTest, ASyncedFolderIsTheCloudAndItsSubfoldersTheContainers)
{
    auto cloud = m_home.path() / "Synced";
    ::setenv(cloudFolderVariable, cloud.c_str(), 1);
    applyCloudFolder();
    EXPECT_FALSE(isCloudEnabled()) << "no cloud while the folder is not there";
    EXPECT_EQ(getCurrentFolderPath(), local());
    std::filesystem::create_directories(cloud);
    applyCloudFolder();
    EXPECT_FALSE(isCloudEnabled()) << "the containers resolve once a run";
    store::CloudEnvironment::setCurrent(nullptr);
    applyCloudFolder();
    EXPECT_TRUE(isCloudEnabled()) << "the next launch finds the folder";
    EXPECT_EQ(getCurrentFolderPath(), cloud / orvaneProContainer / "Documents");
    EXPECT_EQ(ProDocumentsURL(), cloud / galleryContainer / "Documents");
    EXPECT_EQ(pf::KeyValueStore::syncedFolder(), cloud / syncedSettingsFolder);
    setUseiCloudReader([] { return false; });
    EXPECT_FALSE(isCloudEnabled()) << "the user's setting still decides";

    ::setenv(cloudFolderVariable, "relative/folder", 1);
    applyCloudFolder();
    EXPECT_FALSE(canAccessCloud()) << "a path that is not absolute is no cloud";
    ::unsetenv(cloudFolderVariable);
    applyCloudFolder();
    EXPECT_FALSE(store::CloudEnvironment::current()->ubiquityIdentityToken()) << "no folder: as without one";
    EXPECT_FALSE(pf::KeyValueStore::syncedFolder());
}

TEST_F(MediaFoldersTest, AFileOnItsWayIsToldByTheNamesItsDeliveryLeaves)
{
    auto folder = m_home.path() / "Documents";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* beside;
        bool awaited;
    };
    const Case cases[] = { { ".shot.m4v.icloud", true }, { ".syncthing.shot.m4v.tmp", true },
        { "~syncthing~shot.m4v.tmp", true }, { "shot.m4v.part", false }, { nullptr, false } };
    for (const auto& one : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        if (one.beside) {
            std::ofstream(folder / one.beside) << "x";
            EXPECT_EQ(isDeliveryName(one.beside), one.awaited) << one.beside;
        }
        EXPECT_EQ(isAwaitingDelivery(folder / "shot.m4v"), one.awaited) << (one.beside ? one.beside : "nothing");
    }
    std::ofstream(folder / "shot.m4v") << "movie";
    EXPECT_FALSE(isAwaitingDelivery(folder / "shot.m4v")) << "a file that is there waits for nothing";
}

}
}
