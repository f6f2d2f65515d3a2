// The readouts a sharing viewfinder sends, taken from its set-up.

#include "tests/app/cameradata/SetupFixture.h"

#include "app/remote/RemoteReadouts.h"

using namespace orv;

namespace {

// Checks that the readouts come from the package's camera, lens, extender and angle of view as
// they stand when `of` is called, with the scale and the lens name passed in beside them.
class RemoteReadoutsTest : public test::SetupFixture { };

TEST_F(RemoteReadoutsTest, TheReadoutsFollowTheSetUpAndItsExtender)
{
    m_package->switchCurrentCamera(test::fullFrameCamera());
    m_package->loadLenses("Spherical Primes");
    auto plain = RemoteReadouts::of(*m_package, 1.4, "Cooke S4");
    EXPECT_EQ(plain.camera, m_package->cameraFullTitle() + " Cooke S4");
    EXPECT_EQ(plain.lensMM, m_package->lensBag()->lensMMString());
    EXPECT_FALSE(plain.lensMM.empty());
    EXPECT_EQ(plain.scale, 1.4);
    EXPECT_EQ(plain.extenderMM, "") << "no extender, no extender text";
    EXPECT_DOUBLE_EQ(plain.fov, m_package->currentHFOV());

    // Loading alone is enough to put the extender in use. `plain` was taken before it and keeps
    // the wider angle to compare with.
    m_package->loadExtender("e0000000-0000-4000-8000-000000000001");
    ASSERT_TRUE(m_package->usingExtender());
    auto extended = RemoteReadouts::of(*m_package, 1.4, "Cooke S4");
    EXPECT_EQ(extended.extenderMM, m_package->extenderMM());
    EXPECT_FALSE(extended.extenderMM.empty());
    EXPECT_LT(extended.fov, plain.fov) << "the extender narrows the angle";
}

}
