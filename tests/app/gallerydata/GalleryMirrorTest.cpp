// The gallery store in a synced folder: mirrored through its journal, and the full-cloud notice of the mirror's events.
#include "app/gallerydata/CloudManager.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/PhotoMetadata.h"

#include "platform/core/FileSystem.h"
#include "platform/core/NotificationCenter.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Journal.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv {
namespace {

// Runs the gallery's store in a temporary home, first with a folder installed as the cloud and
// then without one, and checks what mirroring leaves on disk and what its events bring about. The
// first two tests install a FolderCloudEnvironment, create the manager and look at the journals
// below that folder. The later ones share a fixture with an unmirrored store and post
// store::MirrorEvent values by hand through the default notification center. In each test the home
// and the run loop are set up before the manager, so they are destroyed after the test's own
// handle to it.
TEST(GalleryMirrorTest, TheStoreInACloudFolderIsMirroredThroughItsJournal)
{
    test::TempHome home;
    test::ManualRunLoop loop;
    auto cloud = home.path() / "Synced";
    std::filesystem::create_directories(cloud);
    // Scoped, so the folder serves as the cloud while this object lives. The second argument names
    // this computer in the folder: the next test finds its journal as machine.journal.
    store::ScopedCloudEnvironment installed(std::make_shared<store::FolderCloudEnvironment>(cloud, "machine"));
    auto environment = UserStoreEnvironment::standard();
    // The switch is a callable in the environment, so it has to be replaced before create()
    // receives the environment.
    environment.isCloudEnabled = [] { return true; };
    auto manager = GalleryCoreDataManager::create(environment);
    ASSERT_TRUE(manager->containter());
    EXPECT_TRUE(manager->isMirrored());
    EXPECT_EQ(manager->containter()->mirrorJournalFolder(), cloud / "iCloud.com.zentrova.Gallery" / "Records");
}

TEST(GalleryMirrorTest, TheRecordCheckReadsTheShotsTheSyncedJournalsHold)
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
    ASSERT_TRUE(manager->isMirrored());
    auto context = manager->context();
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    // The three times are a minute apart, so each shot can be recognised later by its date alone.
    for (double taken : { 700000000.0, 700000060.0, 700000120.0 }) {
        auto shot = std::dynamic_pointer_cast<PhotoMetadata>(context->insertObject("PhotoMetadata").value());
        shot->setTakenDate(taken);
        shots.push_back(shot);
    }
    // Two saves are needed: the first records three shots as inserted, the second a change to one
    // and the deletion of another. The check then has an older and a newer state to choose
    // between.
    ASSERT_FALSE(manager->saveContext().isError());
    shots[1]->setFolderName("Night shoot");
    context->deleteObject(shots[2]);
    ASSERT_FALSE(manager->saveContext().isError());

    // Another machine's journal: a line damaged in transit, lines that are no records, and one shot of its own.
    auto folder = *manager->containter()->mirrorJournalFolder();
    // Only the first line is written without Journal::frame. The framed [1,2] and {"r":3} are
    // valid JSON of the wrong shape, and the first entry of the last line has a number where g
    // should be text. That leaves x1, whose date is the text "soon", and x2, so four records are
    // expected: two of the local shots and these two.
    ASSERT_FALSE(pf::writeFileAtomically(folder / "other.journal",
        std::string_view("7 00000000 garbage\n" + store::Journal::frame("[1,2]") + store::Journal::frame("{\"r\":3}")
            + store::Journal::frame(
                R"({"r":[{"g":5},{"g":"x1","e":"PhotoMetadata","f":{"takenDate":["soon",1,"other"]}},)"
                R"({"g":"x2","e":"PhotoMetadata","f":{"takenDate":[{"f":700000300},2,"other"]}}]})")))
                     .isError());

    test::ConsoleCapture console;
    auto checker = CloudManager::create();
    auto records = checker->allmetaData();
    EXPECT_TRUE(console.contains("all loaded"));
    std::vector<std::optional<pf::Date>> taken;
    for (const auto& record : records)
        taken.push_back(record.takenDate);
    // The order of the records is not part of the expectation. An empty optional sorts before any
    // value, which puts the record without a date first.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken,
        (std::vector<std::optional<pf::Date>> { std::nullopt, pf::Date::fromReferenceDate(700000000),
            pf::Date::fromReferenceDate(700000060), pf::Date::fromReferenceDate(700000300) }))
        << "the deleted shot is gone; a taken date that is no number gives a record without a date";
    auto renamed = std::find_if(records.begin(), records.end(),
        [](const auto& record) { return record.takenDate == pf::Date::fromReferenceDate(700000060); });
    ASSERT_NE(renamed, records.end());
    ASSERT_TRUE(renamed->record);
    // Attributes appear in a record under the prefix CD_, so folderName is looked up as
    // CD_folderName.
    auto* name = renamed->record->fields.at("CD_folderName").getIf<std::string>();
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "Night shoot") << "the newest value";

    checker->deleteAllServerItems();
    EXPECT_TRUE(pf::fileExists(folder / "machine.journal")) << "the check deletes nothing of the journals";
    // A second checker reads again, so the equal count does not rest on anything the first one
    // kept.
    EXPECT_EQ(CloudManager::create()->allmetaData().size(), records.size());
}

// The gallery's store on its own (no synced folder), hearing the mirrors' events.
class GalleryMirrorEventsTest : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so the home and the run loop are in place when
    // the store is opened.
    void SetUp() override
    {
        auto environment = UserStoreEnvironment::standard();
        environment.isCloudEnabled = [] { return false; };
        manager = GalleryCoreDataManager::create(environment);
        ASSERT_TRUE(manager->containter());
    }

    test::TempHome home;
    test::ManualRunLoop loop;
    // The tests below never name it; it is held so that the gallery's side is alive while they
    // post events. Declared last, it is released before the loop and the home.
    std::shared_ptr<GalleryCoreDataManager> manager;
};

TEST_F(GalleryMirrorEventsTest, MirrorFailuresThatPointToAFullCloudPostTheNotice)
{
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
        // The counter runs on through all cases, so each is judged by its difference. It is read
        // straight after post() without turning the run loop, so the notice has to go out within
        // that call.
        int before = notices;
        store::MirrorEvent event;
        event.containerIdentifier = "iCloud.com.zentrova.LocalData";
        // A case without a code becomes a successful event, one with a code a failed one.
        event.succeeded = !one.code;
        event.cloudErrorCode = one.code;
        pf::UserInfo info;
        info.emplace(store::MirrorEvent::userInfoKey, event);
        center.post(store::MirrorEvent::notification, {}, std::move(info));
        EXPECT_EQ(notices - before, one.notice ? 1 : 0) << (one.code ? *one.code : -1);
    }
}

// The waiting notices are reached through a static method and taking them empties the list, which
// lets the cases follow one another in one test.
TEST_F(GalleryMirrorEventsTest, NoticesWaitingToBeShownAreBoundedEachOnceTheNewestKept)
{
    auto post = [](const std::string& text) {
        store::MirrorEvent event;
        event.containerIdentifier = "iCloud.com.zentrova.LocalData";
        event.notice = text;
        pf::UserInfo info;
        info.emplace(store::MirrorEvent::userInfoKey, event);
        pf::NotificationCenter::defaultCenter().post(store::MirrorEvent::notification, {}, std::move(info));
    };
    auto numbered = [](int from, int to) {
        std::vector<std::string> texts;
        for (int i = from; i <= to; ++i)
            texts.push_back("clock " + std::to_string(i));
        return texts;
    };
    struct Case {
        const char* why;
        std::vector<std::string> posted;
        std::vector<std::string> shown;
    };
    std::vector<std::string> flipping;
    // Even i gives "behind" and odd i "ahead". The last two posts, 498 and 499, are therefore
    // "behind" and then "ahead", the order expected below.
    for (int i = 0; i < 500; ++i)
        flipping.push_back(i % 2 ? "ahead" : "behind");
    auto many = numbered(1, 1000);
    // Of 1000 notices the eight from 993 to 1000 stay. The other 992 are replaced by one line that
    // counts them, placed in front.
    auto newest = numbered(993, 1000);
    newest.insert(newest.begin(), "992 earlier notices of the synced folder gave way to the newer ones.");
    const Case cases[] = {
        { "a few are shown as they came", { "one", "two" }, { "one", "two" } },
        { "one said again and again while another waits is shown once, where it was said last", flipping,
            { "behind", "ahead" } },
        { "past the bound the newest are kept, with how many gave way", many, newest },
    };
    for (const auto& c : cases) {
        for (const auto& text : c.posted)
            post(text);
        EXPECT_EQ(GalleryCoreDataManager::takeSyncedFolderNotices(), c.shown) << c.why;
        EXPECT_TRUE(GalleryCoreDataManager::takeSyncedFolderNotices().empty()) << c.why << ": each is given once";
    }
}

}
}
