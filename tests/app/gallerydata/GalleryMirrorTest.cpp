// The gallery store in a synced folder: mirrored through its journal, and the full-cloud notice of the mirror's events.
#include "app/gallerydata/GalleryCoreDataManager.h"

#include "platform/core/NotificationCenter.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(GalleryMirrorTest, TheStoreInACloudFolderIsMirroredThroughItsJournal)
{
    test::TempHome home;
    test::ManualRunLoop loop;
    auto cloud = home.path() / "Synced";
    std::filesystem::create_directories(cloud);
    store::ScopedCloudEnvironment installed(std::make_shared<store::FolderCloudEnvironment>(cloud, "machine"));
    auto environment = UserStoreEnvironment::standard();
    environment.isCloudEnabled = [] { return true; };
    auto manager = GalleryCoreDataManager::create(environment);
    ASSERT_TRUE(manager->containter());
    EXPECT_TRUE(manager->isMirrored());
    EXPECT_EQ(manager->containter()->mirrorJournalFolder(), cloud / "iCloud.com.zentrova.Gallery" / "Records");
}

TEST(GalleryMirrorTest, MirrorFailuresThatPointToAFullCloudPostTheNotice)
{
    test::TempHome home;
    test::ManualRunLoop loop;
    auto environment = UserStoreEnvironment::standard();
    environment.isCloudEnabled = [] { return false; };
    auto manager = GalleryCoreDataManager::create(environment);
    ASSERT_TRUE(manager->containter());
    int notices = 0;
    auto& center = pf::NotificationCenter::defaultCenter();
    auto token = center.addObserver(possibleFullIcloudNotification, [&](const pf::Notification&) { ++notices; });
    struct Case {
        std::optional<int> code;
        bool notice;
    };
    // Internal error, partial failure and quota exceeded point to a full cloud; a network failure (3) and an event
    // without an error do not. Events of any mirrored store are heard.
    const Case cases[] = { { 1, true }, { 2, true }, { 25, true }, { 3, false }, { std::nullopt, false } };
    for (const auto& one : cases) {
        int before = notices;
        store::MirrorEvent event;
        event.containerIdentifier = "iCloud.com.zentrova.LocalData";
        event.succeeded = !one.code;
        event.cloudErrorCode = one.code;
        pf::UserInfo info;
        info.emplace(store::MirrorEvent::userInfoKey, event);
        center.post(store::MirrorEvent::notification, {}, std::move(info));
        EXPECT_EQ(notices - before, one.notice ? 1 : 0) << (one.code ? *one.code : -1);
    }
}

}
}
