// The live shot settings follow the camera set-up in use.
#include "app/cameradata/LensCollection.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "platform/core/DispatchQueue.h"
#include "tests/app/cameradata/SetupFixture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

class LiveSettingsTest : public test::SetupFixture {
protected:
    test::ManualRunLoop m_loop;
};

TEST_F(LiveSettingsTest, RefreshCopiesTheCameraLensAndAngleOfTheSetUp)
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

}
}
