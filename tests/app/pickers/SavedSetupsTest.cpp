/*
 * Tests the list of saved set-ups without a screen: recording, pinning, renaming, deleting,
 * choosing and sharing. Rows are recorded through the camera package, then changed through
 * SavedSetups, and the effect is checked in its list and by counting rows in the user store. List
 * and store may differ for a moment, because a deletion reaches the store later.
 */
#include "app/pickers/SavedSetups.h"
#include "app/cameradata/Camera.h"
#include "app/cameradata/CameraPackage.h"
#include "tests/app/pickers/PickerFixture.h"

namespace {

class SavedSetupsTest : public test::PickerFixture {
protected:
    /// Records a set-up of the reference camera with the series in use, as the viewfinder does.
    std::shared_ptr<orv::CameraPackage> record(const char* cameraID)
    {
        // The result of the fetch is dereferenced directly, so the id must exist in the reference
        // data.
        m_package->switchCamera(*m_reference->fetchCameraWith(cameraID), false);
        return m_package->quickCameraPackage();
    }

    std::vector<std::string> titles(const orv::SavedSetups& setups)
    {
        std::vector<std::string> out;
        for (const auto& row : setups.items())
            out.push_back(row->theTitle());
        return out;
    }

    const char* m_imax = "67ea126f-97d4-58aa-b60b-6eddc0c22ba8";
    const char* m_olympus = "0cf22a16-ae6f-5ffe-a9d7-070f458eeede";
};

TEST_F(SavedSetupsTest, OpeningRecordsTheSetUpInUseAmongTheRecentOnes)
{
    auto setups = orv::SavedSetups::create(services());
    setups->updateData();
    EXPECT_TRUE(setups->favorites());
    // The new row is not pinned, so the favourites stay empty although the store already has it.
    EXPECT_TRUE(setups->items().empty());
    EXPECT_EQ(count("CameraPackage"), 1u);
    setups->showFavorites(false);
    ASSERT_EQ(setups->items().size(), 1u);
    EXPECT_TRUE(setups->isCurrent(*setups->items().front()));

    setups->updateData();
    EXPECT_EQ(count("CameraPackage"), 1u) << "a recorded set-up is not recorded twice";
}

TEST_F(SavedSetupsTest, PinningRetitlingAndDeletingMoveTheRows)
{
    auto older = record(m_imax);
    // Both rows are recorded on a manual clock, so one is moved back by 60 to give the
    // newest-first order something to sort by.
    older->setValue("timeStamp", older->timeStamp() - 60);
    record(m_olympus);
    auto setups = orv::SavedSetups::create(services());
    setups->showFavorites(false);
    ASSERT_EQ(setups->items().size(), 2u);
    EXPECT_EQ(setups->items().back(), older) << "newest first";

    setups->pin(older);
    // No updateData call stands in between: pin has to bring the list up to date itself.
    EXPECT_EQ(setups->items().size(), 1u) << "the pinned row leaves the recent ones at once";
    setups->showFavorites(true);
    ASSERT_EQ(setups->items().size(), 1u);
    EXPECT_TRUE(older->pinnedPackage());

    struct Case {
        std::string title;
        const char* why;
    };
    for (const Case& c :
        { Case { "Night exteriors", "a typed title" }, Case { "", "an emptied field stores the empty title" } }) {
        SCOPED_TRACE(c.why);
        setups->retitle(older, c.title);
        EXPECT_EQ(older->title(), c.title);
        EXPECT_EQ(older->theTitle(), c.title);
        // Renaming must not switch the list back to the recent rows.
        EXPECT_TRUE(setups->favorites());
    }

    // The list changes at once, while the store still counts 2 rows until the run loop has been
    // moved past 0.2 s.
    setups->remove(older);
    EXPECT_TRUE(setups->items().empty());
    EXPECT_EQ(count("CameraPackage"), 2u) << "the database follows 0.2 s later";
    m_runLoop.advance(0.25);
    EXPECT_EQ(count("CameraPackage"), 1u);
}

TEST_F(SavedSetupsTest, ChoosingOrSharingARowThatCannotLoadNeverClosesAndSharingDeletesIt)
{
    auto row = record(m_imax);
    record(m_olympus);
    auto setups = orv::SavedSetups::create(services());
    setups->showFavorites(false);
    // The second recording left the other camera in use, so choosing the first row makes a real
    // change.
    EXPECT_TRUE(setups->makeCurrent(row));
    EXPECT_EQ(m_package->currentCamera()->uuid, m_imax);
    EXPECT_EQ(m_closed, 1);

    std::vector<std::filesystem::path> offered;
    setups->share(row, [&](const std::filesystem::path& file) { offered.push_back(file); });
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(offered.front()));

    // A row whose camera can't be found in the reference data, and so can't be loaded.
    auto broken = m_user->returnNewCameraPackage();
    broken->setValue("cameraID", std::string("no such camera"));
    broken->setValue("lensSeriesID", std::string("Spherical Primes"));
    setups->updateData();
    // Counted after updateData, which may record the set-up in use and so add a row of its own.
    auto before = count("CameraPackage");
    EXPECT_FALSE(setups->makeCurrent(broken));
    EXPECT_EQ(m_closed, 1);
    setups->share(broken, [&](const std::filesystem::path& file) { offered.push_back(file); });
    // Still 1: the row that can't be loaded offers no file. It is deleted instead, so the store
    // loses exactly one row, here without any wait.
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(count("CameraPackage"), before - 1);
    EXPECT_EQ(std::find(setups->items().begin(), setups->items().end(), broken), setups->items().end());
}

}
