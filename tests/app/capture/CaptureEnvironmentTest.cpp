/*
 * Takes the standard capture environment through a fresh home, then changes settings under it: `e`
 * is made once, so later reads through its functions must see each new value.
 */
#include "app/capture/CaptureEnvironment.h"
#include "app/cameradata/BuiltInLooks.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/LutObject.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CaptureEnvironmentTest, StandardReadsTheSettingsAndTheModelOfAFreshHome)
{
    // Made before the environment, the home and the loop are in place when it first reads a
    // setting, and they are destroyed after it.
    test::TempHome home;
    test::ManualRunLoop loop;
    auto e = orv::CaptureEnvironment::standard();
    EXPECT_FALSE(e.chosenLookImage()) << "no look chosen";
    shell::GlobalSettingsiCloud::currentFilter().set(std::string("no such look"));
    EXPECT_FALSE(e.chosenLookImage()) << "a look the database does not hold counts as none";
    // The look must be stored before it is chosen, because the setting holds only an id; an id
    // with no stored look gave no image above.
    auto look = orv::CameraServiceAndUpdate::create()->newLUT(orv::builtInLookImage("sunset"), "Sunset");
    ASSERT_TRUE(look);
    shell::GlobalSettingsiCloud::currentFilter().set(look->id());
    auto image = e.chosenLookImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 512);
    EXPECT_TRUE(e.highRez());
    e.setRecordSound(false);
    EXPECT_FALSE(e.recordSound());
    e.setRecordSound(true);
    EXPECT_TRUE(e.recordSound());
    EXPECT_GT(e.universalSavedImageSize(), 0);
    EXPECT_GT(e.filterMix(), 0);
    EXPECT_TRUE(std::isfinite(e.lensScale()));
    EXPECT_FALSE(e.currentFolder().empty());
    EXPECT_FALSE(e.gallery()) << "the gallery installs itself";
    (void)e.wantedCameraType();
    (void)e.thereAreFrameMarkings();
    (void)e.showSilhouette();
}
