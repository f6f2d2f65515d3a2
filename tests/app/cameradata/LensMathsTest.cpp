/*
 * Checks the optics figures a camera package derives from its sensor, lens, squeeze and extender.
 * Each test loads the package through the shared fixture, picks a camera, sets the current lens
 * and then reads angles, widths, captions or picker rows back. Because the package holds that
 * choice as state, a figure depends on what was switched or loaded before it. Expected values are
 * worked out by hand or compared with an earlier reading.
 */
#include "app/cameradata/RangeExtender.h"
#include "tests/app/cameradata/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using LensMathsTest = test::SetupFixture;

TEST_F(LensMathsTest, AnglesWidthsAndTheMatchFocalLengthFollowTheSensorLensAndSqueeze)
{
    m_package->initialLoad();
    struct Case {
        double width, height;
        const char* series;
        float lens;
        double matchWidth;
        double horizontal, vertical, widthAtOneMetre, match;
        const char* why;
    };
    // The angles follow 2 * atan(width / (2 * lens)), with the sensor width first multiplied by
    // the squeeze. In the second row 22 * 2 = 44, so 44 / 50 gives 47.50 degrees and 880 at one
    // metre, while the height of 16 stays unsqueezed. The match is lens * matchWidth / squeezed
    // width: 50 * 36 / 44 = 40.91.
    const Case cases[] = {
        { 36, 24, "Spherical Primes", 50, 24.89, 39.60, 26.99, 720, 34.57,
            "spherical full frame, matched on a narrower camera" },
        { 22, 16, "Anamorphic Primes 2x", 50, 36, 47.50, 18.18, 880, 40.91,
            "a 2x squeeze widens the horizontal view; the match frames the same horizontal angle" },
        { 36, 24, "Spherical Primes", 25, 36, 71.51, 51.28, 1440, 25, "the same width matches the same focal length" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_package->switchCurrentCamera(test::fullFrameCamera(c.width, c.height));
        m_package->switchCameraMatch(test::fullFrameCamera(c.matchWidth, 24));
        m_package->switchLensBag(c.series);
        m_package->lensBag()->selectLens(c.lens);
        m_package->lensBag()->setCurrentLensto(c.lens);
        // Stops here if the lens did not become current, since the figures below would then belong
        // to another focal length.
        ASSERT_FLOAT_EQ(m_package->lensBag()->currentLocalLens(), c.lens);
        EXPECT_NEAR(m_package->currentHFOV(), c.horizontal, 0.005);
        EXPECT_NEAR(m_package->currentVFOV(), c.vertical, 0.005);
        EXPECT_NEAR(m_package->widthAtFixedDistance(m_package->effectiveLensMM()), c.widthAtOneMetre, 1e-6);
        EXPECT_NEAR(m_package->cameraMatchLens(), c.match, 0.005);
    }
    // Without a match camera the match focal length is 0, so callers can tell it from a real
    // length.
    m_package->removeCameraMatch();
    EXPECT_EQ(m_package->cameraMatchLens(), 0);
}

TEST_F(LensMathsTest, ExtendersScaleTheFocalLengthOrSqueezeThePicture)
{
    m_package->initialLoad();
    m_package->switchCurrentCamera(test::fullFrameCamera());
    m_package->lensBag()->setCurrentLensto(35);
    EXPECT_EQ(m_package->extenderMM(), "");
    EXPECT_EQ(m_package->rawExtender(), "");
    EXPECT_EQ(m_package->extenderString(), m_package->lensBag()->lensMMString());
    EXPECT_FALSE(m_package->isAnamorphic());
    EXPECT_DOUBLE_EQ(m_package->sensorAspectRatio(), m_package->rawAspectRatio());
    double spherical = m_package->widthAtFixedDistance(35);
    double vertical = m_package->currentVFOV();

    // A magnifying extender changes the effective length, 35 * 2 = 70, and leaves the lens's own
    // caption in front of the bracketed one.
    m_package->loadExtender("e0000000-0000-4000-8000-000000000001");
    EXPECT_DOUBLE_EQ(m_package->effectiveLensMM(), 70);
    EXPECT_EQ(m_package->extenderMM(), "(70mm)");
    EXPECT_EQ(m_package->extenderString(), "35mm (70mm)");

    // The second extender replaces the first: the vertical angle below equals the bare 35mm
    // reading, which a remaining doubling would narrow. It widens only the horizontal side, and
    // its caption puts the ratio where the length stood.
    m_package->loadExtender("e0000000-0000-4000-8000-000000000002");
    EXPECT_TRUE(m_package->isAnamorphic());
    EXPECT_EQ(m_package->extenderMM(), "(1.33mm)");
    EXPECT_NEAR(m_package->widthAtFixedDistance(35), spherical * 1.33, 1e-9);
    EXPECT_NEAR(m_package->sensorAspectRatio(), m_package->rawAspectRatio() * 1.33, 1e-6);
    EXPECT_DOUBLE_EQ(m_package->currentVFOV(), vertical);
    EXPECT_NEAR(m_package->widthAtFixedDistance(70), m_package->widthAtFixedDistance(35) / 2, 1e-9);
}

TEST_F(LensMathsTest, PickerRowsGiveEachFocalLengthItsAngleCaptionAndReach)
{
    m_package->initialLoad();
    m_package->switchCurrentCamera(test::fullFrameCamera());
    auto& bag = *m_package->lensBag();
    // Adds a 52 row that is shown as 50mm with a star, so the raw length and the caption differ.
    bag.addNewMM(52, 50);
    bag.setCurrentLensto(52);
    EXPECT_EQ(bag.lensMMString(), "50mm*");
    m_package->loadExtender("e0000000-0000-4000-8000-000000000001");
    // The limit of 40 is compared with the extended length, and the angle in a row is also that of
    // the extended length, so the 25 row carries the angle of 50.
    auto rows = bag.displayLenses(*m_package, 40);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front().lens, "18mm");
    EXPECT_FALSE(rows.front().isViewable) << "18 x 2 is below 40";
    EXPECT_TRUE(rows[1].isViewable) << "25 x 2 reaches 40";
    EXPECT_NEAR(rows[1].fov, m_package->horozontalFieldOfViewForCurrentCamera(50), 1e-4);
    auto custom = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.rawLens == 52; });
    ASSERT_NE(custom, rows.end());
    EXPECT_EQ(custom->lens, "52mm");
    EXPECT_EQ(custom->showLensMM, "50mm*");
    EXPECT_TRUE(custom->needsCustomTitle);
    EXPECT_TRUE(custom->iscustomLens);
    EXPECT_TRUE(custom->isincluded);
    EXPECT_EQ(bag.fullLensDescription(), bag.currentLensInfo());
    EXPECT_EQ(bag.lensManufacturer(), "Generic");
}

}
