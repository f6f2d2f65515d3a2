// The live shot settings follow the camera set-up in use.
#include "app/cameradata/Camera.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PictureFacts.h"
#include "platform/core/DispatchQueue.h"
#include "tests/app/cameradata/SetupFixture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <optional>

namespace orv {
namespace {

// Adds a hand-driven run loop to the camera set-up, so that posted work runs when a test calls
// runUntilIdle().
class LiveSettingsTest : public test::SetupFixture {
protected:
    test::ManualRunLoop m_loop;
};

// Expected values are read from the camera package itself rather than written out, so the test
// holds for whichever set-up the fixture loads.
TEST_F(LiveSettingsTest, RefreshCopiesTheCameraLensAndAngleOfTheSetUp)
{
    // The package is loaded before the handler is asked to refresh, since the refresh copies what
    // the package holds at that time.
    m_package->initialLoad();
    auto environment = UserStoreEnvironment::standard();
    environment.isCloudEnabled = [] { return false; };
    GalleryHandlerServices services;
    services.cameraPackage = [this] { return m_package; };
    services.pictureQueue = pf::DispatchQueue::createSerial("pictures");
    auto handler = GalleryHandler::create(GalleryCoreDataManager::create(environment), services);
    handler->firstLoad();
    handler->updateCurrentMetadata();
    // Lets work posted by the load and the refresh finish before the live settings are read.
    m_loop.runUntilIdle();
    auto live = handler->currentMetaData();
    // Rules out a match between two empty titles in the next check.
    EXPECT_FALSE(live->cameraTitle().empty());
    EXPECT_EQ(live->cameraTitle(), m_package->cameraFullTitle());
    EXPECT_DOUBLE_EQ(live->angleOfView(), m_package->currentHFOV());
    EXPECT_DOUBLE_EQ(live->aspectRatio(), m_package->sensorAspectRatio());
    ASSERT_TRUE(m_package->lensBag());
    EXPECT_EQ(live->lensMM(), m_package->lensBag()->lensMMString());
    if (auto collection = m_package->lensBag()->lensCollection()) {
        EXPECT_EQ(live->lensTitle(), collection->lensSeries());
    }
    EXPECT_FALSE(live->hasChanges()) << "the refresh saves";
}

// Covers three sources for the album facts: the set-up in use, the reference data for a shot with
// another series, and the shot's own texts when there is no set-up.
TEST_F(LiveSettingsTest, TheAlbumCopyNamesTheLensMakerAndFocalLengthOfTheShotsLens)
{
    m_package->initialLoad();
    auto environment = UserStoreEnvironment::standard();
    environment.isCloudEnabled = [] { return false; };
    GalleryHandlerServices services;
    services.cameraPackage = [this] { return m_package; };
    services.pictureQueue = pf::DispatchQueue::createSerial("pictures");
    auto handler = GalleryHandler::create(GalleryCoreDataManager::create(environment), services);
    handler->firstLoad();
    handler->updateCurrentMetadata();
    m_loop.runUntilIdle();
    auto live = handler->currentMetaData();
    auto bag = m_package->lensBag();
    ASSERT_TRUE(bag && bag->lensCollection());
    // The expected maker "Generic" and the full lens name below depend on this series being the
    // one loaded.
    ASSERT_EQ(live->lensTitle(), "Spherical Primes");

    auto facts = albumFacts(*live, services);
    // The camera as a camera names itself: its maker, and its model without the format.
    ASSERT_TRUE(m_package->currentCamera());
    EXPECT_EQ(facts.camera, m_package->currentCamera()->sensorName);
    EXPECT_NE(facts.camera, live->cameraTitle()) << "not the whole format text";
    // The current camera is looked up by its uuid in the reference data, and that record supplies
    // the maker the facts must show.
    auto record = m_package->services().reference->fetchCameraWith(m_package->currentCamera()->uuid);
    ASSERT_TRUE(record);
    EXPECT_FALSE(facts.cameraMake.empty());
    EXPECT_EQ(facts.cameraMake, record->cameraManufacturer());
    EXPECT_EQ(facts.lensMake, "Generic") << "the set-up's series gives the maker";
    EXPECT_EQ(facts.lens, "Generic Spherical Primes");
    ASSERT_TRUE(facts.focalLength);
    EXPECT_DOUBLE_EQ(*facts.focalLength, bag->currentLensMM()) << "the real focal length of the lens in use";

    // An empty maker means that none is known for the series; an empty length means that the lens
    // text gives no number.
    struct Case {
        const char* why;
        const char* series;
        const char* lensMM;
        const char* maker;
        const char* model;
        std::optional<double> length;
    };
    // The set-up stays on its Generic lens throughout, so each result has to come from the shot's
    // texts. "40mm*" gives 40 despite its mark, and "Home-made" has no maker to put in front, so
    // its model is the series alone.
    const Case cases[] = {
        { "another series of the reference data", "Zoom 24-290", "85mm", "Angénieux-like", "Angénieux-like Zoom 24-290",
            85.0 },
        { "a marked length", "Anamorphic Primes 2x", "40mm*", "Cooke-like", "Cooke-like Anamorphic Primes 2x", 40.0 },
        { "a series nobody knows", "Home-made", "12.5mm", "", "Home-made", 12.5 },
        { "no lens text", "Zoom 24-290", "", "Angénieux-like", "Angénieux-like Zoom 24-290", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a fresh shot, so no lens text carries over from the case before.
        auto shot = handler->newMetaData();
        shot->setLensTitle(c.series);
        shot->setLensMM(c.lensMM);
        auto other = albumFacts(*shot, services);
        EXPECT_EQ(other.lensMake, c.maker);
        EXPECT_EQ(other.lens, c.model);
        EXPECT_EQ(other.focalLength, c.length);
    }
    // Default services have no cameraPackage function at all, so albumFacts has to work without
    // calling it. Both makers are then empty and the camera falls back to the full title, which
    // the check with a set-up above rules out.
    EXPECT_TRUE(albumFacts(*live, {}).lensMake.empty()) << "without a set-up the shot's own texts stand";
    EXPECT_TRUE(albumFacts(*live, {}).cameraMake.empty());
    EXPECT_EQ(albumFacts(*live, {}).camera, live->cameraTitle());
}

}
}
