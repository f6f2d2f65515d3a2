/*
 * Checks the user's stored records through the service that the fixture holds as m_user: recently
 * used set-ups, custom cameras, looks and frame lines. Each test creates records through that
 * service, runs one operation such as a cull, a delete or an import, and then counts or fetches
 * what is left. Time stamps carry much of the meaning here, because they decide which set-up is
 * newest, which ones a cull drops and which ids looks receive. The fixture's clock stands still,
 * so records made in a row share a tick and their ids still have to differ.
 */
#include "app/cameradata/BuiltInLooks.h"
#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LutObject.h"
#include "app/cameradata/UniqueStamp.h"
#include "tests/app/cameradata/SetupFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

namespace {

using UserRecordsTest = test::SetupFixture;

// Makes one set-up record directly in the service's store. A camera or series passed as nullopt
// leaves its key unset, which is a different state from an empty string and is what the matching
// tests rely on.
std::shared_ptr<orv::CameraPackage> package(orv::CameraServiceAndUpdate& service, std::optional<std::string> camera,
    std::optional<std::string> series, double stamp, bool pinned = false)
{
    auto record = service.returnNewCameraPackage();
    if (camera)
        record->setValue("cameraID", *camera);
    if (series)
        record->setValue("lensSeriesID", *series);
    record->setValue("timeStamp", stamp);
    record->setPinnedPackage(pinned);
    return record;
}

// Two decoys carry the latest stamps, 30 and 40, but each lacks one of the two keys. A search by
// stamp alone would pick 40, and one that ignored a missing camera would pick 30. With both keys
// required, 20 wins over 10.
TEST_F(UserRecordsTest, TheSimilarSetUpIsTheNewestOfThatCameraAndSeries)
{
    auto camera = test::fullFrameCamera();
    package(*m_user, std::nullopt, "S", 30);
    package(*m_user, camera.uuid, std::nullopt, 40);
    auto older = package(*m_user, camera.uuid, "S", 10);
    auto newer = package(*m_user, camera.uuid, "S", 20);
    EXPECT_EQ(m_user->similarPackage("S", camera), newer);
    // When a match exists, the creating variant hands back that same record, so the count stays at
    // the four made above.
    EXPECT_EQ(m_user->similarCameraPackageAndCreateNewOne("S", camera), newer);
    EXPECT_EQ(count("CameraPackage"), 4u);
    EXPECT_EQ(m_user->similarPackage("T", camera), nullptr);
}

TEST_F(UserRecordsTest, CullingKeepsTenUnpinnedAndEveryPinnedSetUp)
{
    // Unpinned stamps run from 100 to 111, while the pinned ones below get 0 to 2 and are the
    // oldest of all. A cull by age that ignored the pin would remove them first.
    for (int i = 0; i < 12; ++i)
        package(*m_user, "c", "s", 100 + i);
    for (int i = 0; i < 3; ++i)
        package(*m_user, "c", "s", i, true);
    m_user->cullOlderRecentCameras();
    // Ten unpinned plus three pinned make 13: pinned set-ups don't use up any of the ten places.
    EXPECT_EQ(count("CameraPackage"), 13u);
    // Of the twelve unpinned records, 100 and 101 are the two oldest, so the survivors start at
    // 102.
    for (const auto& left : m_user->fetchRecentlyUsedCameras())
        EXPECT_TRUE(left->pinnedPackage() || left->timeStamp() >= 102);
    // A second cull finds exactly ten unpinned records and must leave them alone.
    m_user->cullOlderRecentCameras();
    EXPECT_EQ(count("CameraPackage"), 13u);
}

TEST_F(UserRecordsTest, DeletingACustomCameraTakesOnlyItsOwnSetUpsWithIt)
{
    // The camera gets its uuid from setDefaultValuesForCustomCamera, so that call has to come
    // before the uuid is dereferenced for the first set-up.
    auto camera = m_user->newCustomCamera();
    camera->setDefaultValuesForCustomCamera();
    package(*m_user, *camera->uuid(), "s", 1);
    package(*m_user, std::string("other"), "s", 2);
    package(*m_user, std::nullopt, "s", 3);
    m_user->deleteAllPackagesAlongWithThisCustomCamera(camera);
    EXPECT_EQ(count("CameraPackage"), 2u);
    EXPECT_EQ(count("CustomCamera"), 0u);

    // The defaults are left out on purpose here, so this camera has no uuid. One remaining set-up
    // has no cameraID either, and treating two missing values as equal would delete it by mistake.
    auto withoutId = m_user->newCustomCamera();
    m_user->deleteAllPackagesAlongWithThisCustomCamera(withoutId);
    EXPECT_EQ(count("CameraPackage"), 2u) << "a camera without an id matches no set-up without a camera id";
    EXPECT_EQ(m_user->countNumberOfCustomCameras(), 0u);
}

TEST_F(UserRecordsTest, TheShippedLooksInstallOnceWithDistinctIdsNewestFirst)
{
    // The clock is pinned, so all eight are made within one tick.
    m_user->loadInitialLuts();
    // The second call must add nothing, otherwise sixteen looks would be fetched below.
    m_user->loadInitialLuts();
    auto looks = m_user->fetchAllLuts();
    ASSERT_EQ(looks.size(), 8u);
    EXPECT_EQ(looks.front()->name(), "Yesteryear");
    EXPECT_EQ(looks.back()->name(), "Bitchin");
    // The set drops duplicates, so it reaches eight entries if and only if all eight ids differ.
    std::set<std::string> ids;
    for (const auto& look : looks)
        ids.insert(look->id());
    EXPECT_EQ(ids.size(), 8u);
    auto image = looks.front()->savedImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 512);
    // Compares pointers: fetching by id must give the very object that the list holds, not an
    // equal copy.
    EXPECT_EQ(m_user->fetchLutWithID(looks[3]->id()), looks[3]);
    ASSERT_FALSE(looks.front()->deleteThisItem().isError());
    EXPECT_EQ(m_user->fetchAllLuts().size(), 7u);
}

TEST_F(UserRecordsTest, UniqueStampsStepPastTakenIds)
{
    // The predicate reports which ids are in use. The starting time is already taken in its text
    // form, so the function has to move on, and the result must still parse as a later number.
    std::set<std::string> taken { "1700000000.0" };
    auto next = orv::uniqueTimeStamp(1'700'000'000.0, [&](const std::string& id) { return taken.contains(id); });
    EXPECT_NE(next, "1700000000.0");
    EXPECT_GT(std::stod(next), 1'700'000'000.0);
}

TEST_F(UserRecordsTest, ACubeFileBecomesALookAndTheUsersOwnFileStays)
{
    // Writes a two-step cube, which needs 2 x 2 x 2 = 8 rows. Red varies fastest in a .cube file,
    // so r is the innermost loop; printing b first and r last makes a table that swaps red and
    // blue.
    auto write = [](const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path);
        file << "TITLE \"swap\"\nLUT_3D_SIZE 2\n";
        for (int b = 0; b < 2; ++b)
            for (int g = 0; g < 2; ++g)
                for (int r = 0; r < 2; ++r)
                    file << b << " " << g << " " << r << "\n";
    };
    auto users = m_home.path() / "Pictures" / "swap.cube";
    auto inbox = m_home.path() / "Inbox" / "swap.cube";
    write(users);
    write(inbox);
    // The last argument lists folders whose files are used up by the import. Pictures is not among
    // them, so the user's file must survive, while the same import from Inbox removes its source.
    auto look = m_user->new3dCubeFilter(users, "Swap", { m_home.path() / "Inbox" });
    ASSERT_TRUE(look);
    EXPECT_TRUE(std::filesystem::exists(users));
    EXPECT_TRUE(m_user->new3dCubeFilter(inbox, "Swap", { m_home.path() / "Inbox" }));
    EXPECT_FALSE(std::filesystem::exists(inbox));
    // The two imports account for two of the ten. The other eight match the number of shipped
    // looks, although this test doesn't call loadInitialLuts itself. Both imports use the name
    // Swap, so equal names don't replace each other.
    EXPECT_EQ(m_user->fetchAllLuts().size(), 10u);

    auto broken = m_home.path() / "Inbox" / "broken.cube";
    std::filesystem::create_directories(broken.parent_path());
    // A data row stands before the size line, and one row is far short of the eight that size 2
    // needs. The temporary stream closes at the end of this statement, so the text is on disk
    // before the import reads it.
    std::ofstream(broken) << "0 0 0\nLUT_3D_SIZE 2\n";
    EXPECT_FALSE(m_user->new3dCubeFilter(broken, "Broken", { m_home.path() / "Inbox" }));
    // A failed import keeps its source even inside Inbox; removal depends on success.
    EXPECT_TRUE(std::filesystem::exists(broken));
}

TEST_F(UserRecordsTest, CustomCamerasAndFrameLinesGiveTheirDefaultsAndTitles)
{
    auto camera = m_user->newCustomCamera();
    camera->setDefaultValuesForCustomCamera();
    EXPECT_EQ(camera->fullTitle(), "Custom Camera Aspect Ratio");
    EXPECT_EQ(camera->sensorDesc(), "20.96 x 11.78");
    EXPECT_EQ(camera->chipSizeString(), "Sensor Size H:20.96mm x V:11.78mm");
    // Whole numbers come out with one decimal in the description, so 36 reads as 36.0.
    camera->setHorozontalSize(36);
    camera->setVerticalSize(24);
    EXPECT_TRUE(camera->emailDescription().ends_with("H:36.0 V:24.0"));
    auto second = m_user->newCustomCamera();
    second->setDefaultValuesForCustomCamera();
    EXPECT_NE(second->uuid(), camera->uuid()) << "two cameras made within one tick";

    auto lines = m_user->newFramelineMarkings();
    lines->setDefaultValues();
    EXPECT_EQ(lines->fulltTitle(), "Aspect Ratio: 1.78:1 / Image Scaling: 100%");
    EXPECT_TRUE(lines->currentMarkings());
    EXPECT_EQ(lines->dictionary().size(), 16u);

    struct Case {
        const char* key;
        pf::PropertyList value;
        bool taken;
        const char* why;
    };
    const Case cases[] = {
        { "aspectRatio", 2.0, true, "a sane aspect ratio" },
        { "aspectRatio", 0.0, false, "a zero aspect ratio would divide by zero" },
        { "scaling", 50.0, false, "a huge scale" },
        { "lineWidth", 2.5, false, "a width that is no whole number" },
        { "lineWidth", 500, false, "a huge line width" },
        { "positionH", std::nan(""), false, "a position that is not a number" },
        { "style", 9, false, "a raw value with no case" },
        { "style", 3, true, "a raw value with a case" },
    };
    // Every case starts from a fresh record with defaults, so a value accepted in one case can't
    // affect the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto record = m_user->newFramelineMarkings();
        record->setDefaultValues();
        // Acceptance is seen as a change from the default, so an accepted case must use a value
        // that differs from it: 2.0 works because the default ratio is shown as 1.78. A refused
        // value has to leave the default in place.
        auto before = record->value(c.key);
        record->setUp(pf::PropertyList::Dictionary { { c.key, c.value } });
        EXPECT_EQ(record->value(c.key) != before, c.taken);
    }
}

}
