/*
 * Exercises the camera-data records that a user's set-up is made of: the starting camera and its
 * dictionary form, a recorded package, and the text and colour of frame lines. The plain camera
 * test needs no fixture, while the others get their records from the fixture's m_user. The package
 * test is one running story, in which each step is checked against what the earlier recording,
 * title and pin left behind. Displayed text is compared as whole strings, so a change of spacing
 * or rounding fails here.
 */
#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/OrvaneCamera.h"
#include "app/cameradata/RangeExtender.h"
#include "tests/app/cameradata/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(OrvaneCameraTest, TheStartingValueAndItsEncodedForm)
{
    orv::OrvaneCamera camera;
    EXPECT_EQ(camera.fullTitle(), "Standard 35mm Film 1.37:1 (Academy Open Gate)");
    // 22.0 / 16.0 is exactly 1.375, taken from the sizes and not from the 1.37 in the title.
    EXPECT_DOUBLE_EQ(camera.sensorAspectRatio(), 1.375);
    EXPECT_EQ(camera.sensorSize(), "22.0 x 16.0");
    auto encoded = camera.dictionary();
    EXPECT_EQ(encoded.asDictionary()->size(), 6u);
    EXPECT_EQ(orv::OrvaneCamera::fromDictionary(encoded), camera);
    auto dictionary = *encoded.asDictionary();
    dictionary.erase("customCamera");
    EXPECT_FALSE(orv::OrvaneCamera::fromDictionary(dictionary));
    // Starts again from the full dictionary, since the copy above has lost a key and would be
    // refused whatever its size held.
    dictionary = *encoded.asDictionary();
    dictionary["horozontalSize"] = 22;
    EXPECT_TRUE(orv::OrvaneCamera::fromDictionary(dictionary)) << "a whole-number size stored as an integer";
}

using RecordValuesTest = test::SetupFixture;

TEST_F(RecordValuesTest, ASavedSetUpKeepsItsTitleAndPinAndTakesTheNewRecording)
{
    m_package->initialLoad();
    auto& bag = *m_package->lensBag();
    auto record = m_user->returnNewCameraPackage();
    auto shown = m_user->newFramelineMarkings();
    shown->setDefaultValues();
    auto extender = m_service->fetchRangeExtenderWith("e0000000-0000-4000-8000-000000000001");
    record->updatePreviousCamera(bag, test::fullFrameCamera(), extender.get(), { shown });
    EXPECT_EQ(record->theTitle(), "Standard 35mm Film 1.37:1 (Academy Open Gate) : Spherical Primes");
    EXPECT_EQ(record->extenderID(), extender->uuid());
    EXPECT_EQ(record->framelineMarkings().size(), 1u);
    EXPECT_EQ(record->cleanedLenses(), "25 / 35 / 50");

    record->setTitle("Day exteriors");
    record->setPinnedPackage(true);
    auto other = m_user->newFramelineMarkings();
    other->setDefaultValues();
    // The second recording replaces the extender and the markings, so the list stays at one entry
    // and does not grow to two. The title and the pin set by hand survive it.
    record->updatePreviousCamera(bag, test::fullFrameCamera(), nullptr, { other });
    EXPECT_EQ(record->theTitle(), "Day exteriors");
    EXPECT_TRUE(record->pinnedPackage());
    EXPECT_FALSE(record->extenderID()) << "recording without an extender clears the old one";
    ASSERT_EQ(record->framelineMarkings().size(), 1u);
    EXPECT_EQ(record->framelineMarkings().front(), other);

    // Lenses are held as one string split at semicolons. A zero fraction is dropped for display,
    // so 18.0 reads 18 while 32.5 keeps its digit.
    record->setValue("lenses", "18.0;25.0;32.5");
    EXPECT_EQ(record->cleanedLenses(), "18 / 25 / 32.5");
    record->setValue("lenses", "");
    EXPECT_EQ(record->cleanedLenses(), "");
}

TEST_F(RecordValuesTest, FrameLineTitlesRoundTheScaleHalfToEven)
{
    struct Case {
        double aspect, scaling;
        const char* name;
        const char* title;
    };
    // The scalings are ties at 85.5 and 84.5 percent. Half to even gives 86 and 84; rounding half
    // up would give 85 for the second, so that case tells the two apart. A non-empty name replaces
    // the whole generated text.
    for (const auto& c : { Case { 2.0, 0.855, "", "Aspect Ratio: 2:1 / Image Scaling: 86%" },
             Case { 2.0, 0.845, "", "Aspect Ratio: 2:1 / Image Scaling: 84%" }, Case { 2.0, 0.845, "Wide", "Wide" } }) {
        SCOPED_TRACE(c.title);
        auto lines = m_user->newFramelineMarkings();
        lines->setDefaultValues();
        lines->setUp(
            pf::PropertyList::Dictionary { { "aspectRatio", c.aspect }, { "scaling", c.scaling }, { "name", c.name } });
        EXPECT_EQ(lines->fulltTitle(), c.title);
    }
    auto lines = m_user->newFramelineMarkings();
    lines->setDefaultValues();
    lines->setLineColor(gfx::Color::rgba(1, 0, 0));
    EXPECT_EQ(lines->lineHex(), "#ff0000");
    EXPECT_EQ(orv::FramelineMarkings::string(orv::FramelineMarkings::Shading::percent0), "0%");
    EXPECT_DOUBLE_EQ(orv::FramelineMarkings::opacity(orv::FramelineMarkings::Shading::percent75), 0.75);
}

}
