/*
 * Checks what a device model, looked up by its identifier, says about camera angles, focus,
 * coverage and age. The table values depend on the model alone, while isOlderDevice also reads the
 * family of the running device. Tests of such answers must therefore install a
 * pf::ScopedDeviceProfile before they ask, and Device::current takes its model from that same
 * profile.
 */
#include "app/foundation/DeviceModel.h"

#include "platform/core/DeviceProfile.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using orv::Device;

// An angle of -1 means that the table has none for the model. A model that is not listed gets -1
// for both angles but still has usable defaults, a focus of 0.21 and a coverage of 47.5.
TEST(DeviceModelTest, TablesAnswerByModel)
{
    struct Case {
        const char* identifier;
        double wide;
        double telephoto;
        float focus;
        double coverage;
        double coverageMkII;
        const char* why;
    };
    // The iPad6,4 row is the one that tells the two coverage functions apart, with 47.5 against
    // 44.26.
    const Case cases[] = {
        { "iPhone8,1", 60, -1, 0.21f, 47.5, 47.5, "iPhone 6s" },
        { "iPhone11,6", -1, 35.5, 0.21f, 47.5, 47.5, "iPhone XS Max: a telephoto angle but no wide one" },
        { "iPhone10,4", 62.2, -1, 0.21f, 47.5, 47.5, "iPhone 8: no telephoto" },
        { "iPhone10,6", 61.64, 35.85, 0.21f, 47.5, 47.5, "iPhone X, second identifier" },
        { "iPad13,2", -1, -1, 0.14f, 46.53, 46.53, "iPad Air (4th generation)" },
        { "iPad6,4", 59.736, -1, 0.21f, 47.5, 44.26, "iPad Pro (9.7-inch)" },
        { "iPhone99,1", -1, -1, 0.21f, 47.5, 47.5, "a model the table does not list" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto device = Device::fromIdentifier(c.identifier);
        EXPECT_EQ(device.fieldFoView(), c.wide);
        EXPECT_EQ(device.telephotoFov(), c.telephoto);
        EXPECT_EQ(device.defaultFocus(), c.focus);
        EXPECT_EQ(device.defaultCoverage(), c.coverage);
        EXPECT_EQ(device.defaultCoverageMKII(), c.coverageMkII);
    }
    EXPECT_EQ(Device::simulator().fieldFoView(), -1);
    // Equality compares the resolved model, not the identifier text it came from.
    EXPECT_EQ(Device::fromIdentifier("iPhone10,3"), Device::fromIdentifier("iPhone10,6")) << "one model, two codes";
    EXPECT_EQ(Device::fromIdentifier("iPhone8,1").description(), "iPhone 6s");
    // Without a listed name, the description falls back to the identifier itself.
    EXPECT_EQ(Device::fromIdentifier("iPhone99,1").description(), "iPhone99,1");
}

TEST(DeviceModelTest, OlderDevicesAreAskedOfTheRunningFamily)
{
    test::TempHome home;
    struct Case {
        const char* running; // Profile whose family the answer reads.
        const char* model;
        bool older;
        const char* why;
    };
    // The answer does not follow the identifier numbers: iPhone8,4 is not older while iPhone9,3
    // is, and iPad6,3 is not older while iPad7,11 is. A model from the other family gives false.
    const Case cases[] = {
        { "iPhone8,1", "iPhone9,3", true, "the iPhone 7 itself" },
        { "iPhone8,1", "iPhone9,2", false, "the iPhone 7 Plus" },
        { "iPhone8,1", "iPhone8,4", false, "the first iPhone SE" },
        { "iPhone8,1", "iPod9,1", false, "an iPod touch" },
        { "iPad7,11", "iPad5,1", true, "the iPad mini 4 itself" },
        { "iPad7,11", "iPad11,1", false, "the iPad mini (5th generation)" },
        { "iPad7,11", "iPad6,3", false, "an iPad Pro" },
        { "iPad7,11", "iPad7,11", true, "the iPad (7th generation)" },
        { "iPad7,11", "iPhone9,1", false, "a phone model asked on a tablet" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        pf::ScopedDeviceProfile running(c.running);
        EXPECT_EQ(Device::fromIdentifier(c.model).isOlderDevice(), c.older);
    }
    EXPECT_FALSE(Device::simulator().isOlderDevice());

    pf::ScopedDeviceProfile tablet("iPad7,11");
    // Created after the loop, so that it holds only the message for the unknown iPad.
    test::ConsoleCapture console;
    EXPECT_FALSE(Device::fromIdentifier("iPad99,9").isOlderDevice());
    EXPECT_EQ(console.lines(), std::vector<std::string> { "cannot find this ipad" });
}

// The raw number is the part after the family word with its comma read as a decimal point, so
// "iPhone14,7" gives 14.7.
TEST(DeviceModelTest, RawNumberAndNewerModelsReadTheRunningIdentifier)
{
    test::TempHome home;
    {
        pf::ScopedDeviceProfile phone("iPhone14,7");
        auto device = Device::current();
        EXPECT_EQ(device.rawNumber(), 14.7);
        EXPECT_TRUE(device.useRecordedFOVs());
        EXPECT_FALSE(device.isNewerIphoneOrIpad()) << "a listed model is never newer";
    }
    {
        // Builds a phone that the model table does not list. Being unlisted and having a readable
        // number of 17.1, it counts as newer; the desktop profile below has no number and does
        // not.
        auto custom = pf::DeviceProfile::builtInDesktop();
        custom.modelIdentifier = "iPhone17,1";
        custom.modelName = "iPhone 16 Pro";
        custom.screenWidth = 402;
        custom.screenHeight = 874;
        custom.idiom = pf::DeviceIdiom::phone;
        pf::ScopedDeviceProfile unlisted(custom);
        auto device = Device::current();
        EXPECT_FALSE(device.isListed());
        EXPECT_EQ(device.rawNumber(), 17.1);
        EXPECT_TRUE(device.isNewerIphoneOrIpad());
    }
    {
        pf::ScopedDeviceProfile desktop("desktop");
        EXPECT_FALSE(Device::current().rawNumber()) << "\"desktop\" is no number";
        EXPECT_FALSE(Device::current().isNewerIphoneOrIpad());
    }
    pf::ScopedDeviceProfile simulator("simulator-iPhone15,2");
    EXPECT_TRUE(Device::current().isSimulator());
}

TEST(DeviceModelTest, FamilyListsRunOldestFirst)
{
    const auto& phones = Device::allIPhones();
    // Stops the test here on an empty list, where front and back would be undefined.
    ASSERT_FALSE(phones.empty());
    EXPECT_EQ(phones.front().description(), "iPhone 4");
    // Pins the newest entry, so adding a later phone to the end of the list means changing this
    // line too.
    EXPECT_EQ(phones.back().description(), "iPhone 15 Pro Max");
    for (const auto& pad : Device::allIPads())
        EXPECT_EQ(pad.description().rfind("iPad", 0), 0u) << pad.description();
}

}
