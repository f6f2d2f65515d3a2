/*
 * Writes set-up files, by sharing a live set-up or by building property lists by hand, and loads
 * them with loadFromURL to see what the package takes over. Accepted files are judged by the
 * camera, lens bag, extender and frame lines that result, refused ones by the error, the console
 * and counts that must not move. The tests start from a package that has done its initial load and
 * was then switched to a 36 by 24 camera, so there is a known state to change or to keep.
 */
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/RangeExtender.h"
#include "app/cameradata/SetupLimits.h"
#include "app/shell/AppDelegate.h"
#include "platform/core/KeyedArchive.h"
#include "tests/app/cameradata/SetupFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

using Plist = pf::PropertyList;

class SetupFileTest : public test::SetupFixture {
protected:
    void SetUp() override
    {
        // The base creates m_package, so it runs first. Switching after the initial load puts the
        // test camera in use whatever that load chose.
        test::SetupFixture::SetUp();
        m_package->initialLoad();
        m_package->switchCurrentCamera(test::fullFrameCamera());
    }

    // Writes into the temporary home and replaces a file of the same name, which lets a loop reuse
    // one path. The stream closes on return, so the bytes are complete before a reader opens the
    // file.
    std::filesystem::path writeFile(const std::vector<std::uint8_t>& bytes, const char* name = "in.OrvaneData")
    {
        auto path = m_home.path() / name;
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path archive(const Plist& root) { return writeFile(pf::archiveRootObject(root).value()); }
};

TEST_F(SetupFileTest, ASharedSetUpReadsBackOnAnotherDevice)
{
    m_package->loadLenses("Anamorphic Primes 2x");
    // The lens is 65 and its displayed value 64. They differ so that the checks on the other
    // device can tell the list of custom lenses, which holds 65, from the display look-up, which
    // turns 65 into 64.
    m_package->lensBag()->addNewMM(65, 64);
    m_package->loadExtender("e0000000-0000-4000-8000-000000000001");
    // The match is a reference record the other device can find by its id, unlike the current
    // camera, whose id is in neither store. The two therefore take different paths when the file
    // is loaded.
    m_package->switchCameraMatch(
        orv::OrvaneCamera(m_service->fetchCameraWith("00000000-0000-4000-8000-000000000002").get()));
    auto lines = m_user->newFramelineMarkings();
    lines->setDefaultValues();
    auto written = m_package->currentSnapshotForSharing(m_home.path() / "share");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->extension(), ".OrvaneData");
    auto root = orv::CurrentCameraPackage::readPlist(*written);
    ASSERT_TRUE(root);
    for (const char* key : { "currentCamera", "cameraMatch", "lensBag", "rangeExtender", "framelines" })
        EXPECT_TRUE(root->find(key)) << key;

    // Another device: its own stores, the same reference data, nothing of this set-up.
    auto otherUser = store::Container::open(orv::makeUserModel(), m_home.path() / "other.sqlite").value();
    auto otherService = orv::CameraServiceAndUpdate::create(otherUser->viewContext());
    // Only the reference service is common to both packages. The user service and the settings are
    // new, so the custom camera and the frame lines can have come from the file alone.
    auto other
        = orv::CurrentCameraPackage::create({ m_service, otherService, orv::SetupSettings::create(), {}, {}, {} });
    other->initialLoad();
    ASSERT_FALSE(other->loadFromURL(*written).isError());
    ASSERT_TRUE(other->currentCamera()->customCamera) << "an unknown camera becomes a custom camera";
    EXPECT_EQ(other->currentCamera()->horozontalSize, 36);
    EXPECT_EQ(other->cameraFullTitle(), test::fullFrameCamera().fullTitle()) << "named as in the file";
    EXPECT_NE(other->currentCamera()->uuid, "test-camera");
    EXPECT_EQ(other->cameraMatch()->uuid, "00000000-0000-4000-8000-000000000002");
    EXPECT_EQ(other->lensBag()->lensCollection()->lensSeries(), "Anamorphic Primes 2x");
    EXPECT_EQ(other->lensBag()->customLenses(), (std::vector<float> { 65 }));
    EXPECT_FLOAT_EQ(other->lensBag()->customDisplayLens(65), 64);
    EXPECT_TRUE(other->usingExtender());
    auto shown = otherService->returnCurrentFrameMarkings();
    ASSERT_EQ(shown.size(), 1u);
    // The time stamp travels with the frame lines and serves here to show that they are the same
    // ones, since the two stores hold separate records.
    EXPECT_EQ(shown.front()->timeStamp(), lines->timeStamp());

    // Applying it again shows the same frame lines and makes a second camera.
    ASSERT_FALSE(other->loadFromURL(*written).isError());
    EXPECT_EQ(otherService->returnAllFramelineMarkings().size(), 1u);
    EXPECT_EQ(otherService->fetchAllCustomCameras().size(), 2u);
}

TEST_F(SetupFileTest, AHandBuiltArchiveWithIntegerSizesAndNullsIsRead)
{
    using Uid = Plist::Uid;
    // A class entry gives the class name and its chain of ancestors, here the class itself and
    // then NSObject.
    auto classEntry = [](const char* name) {
        return Plist(Plist::Dictionary { { "$classname", name }, { "$classes", Plist::Array { name, "NSObject" } } });
    };
    // Each Uid is an index into the objects list below, so the order of that list is fixed: an
    // entry put in the middle shifts every later reference. Index 3 is the NSDictionary class
    // entry. Keys and values pair by position: the root at index 1 maps key 7, currentCamera, to
    // dictionary 2, where key 9, horozontalSize, pairs with entry 15, the integer 22.
    auto dictionary = [&](Plist::Array keys, Plist::Array values) {
        return Plist(Plist::Dictionary { { "NS.keys", keys }, { "NS.objects", values }, { "$class", Uid { 3 } } });
    };
    // A whole-number size is stored as an integer and an unset attribute as NSNull, as the phone writes them.
    Plist::Array objects {
        "$null",
        dictionary(Plist::Array { Uid { 7 }, Uid { 8 } }, Plist::Array { Uid { 2 }, Uid { 4 } }),
        dictionary(Plist::Array { Uid { 9 }, Uid { 10 }, Uid { 11 }, Uid { 12 }, Uid { 13 }, Uid { 14 } },
            Plist::Array { Uid { 15 }, Uid { 16 }, Uid { 17 }, Uid { 18 }, Uid { 19 }, Uid { 20 } }),
        classEntry("NSDictionary"),
        dictionary(Plist::Array { Uid { 21 }, Uid { 22 } }, Plist::Array { Uid { 23 }, Uid { 5 } }),
        Plist::Dictionary { { "$class", Uid { 6 } } },
        classEntry("NSNull"),
        "currentCamera",
        "rangeExtender",
        "horozontalSize",
        "verticalSize",
        "uuid",
        "customCamera",
        "sensorName",
        "aspectRatio",
        22,
        16,
        "from-a-phone",
        false,
        "Phone Camera",
        "4:3",
        "uuid",
        "model",
        "e0000000-0000-4000-8000-000000000001",
    };
    // The root reference points at index 1, because index 0 is kept for the "$null" marker in a
    // keyed archive.
    Plist file(Plist::Dictionary { { "$archiver", "NSKeyedArchiver" }, { "$version", 100000 },
        { "$top", Plist::Dictionary { { "root", Uid { 1 } } } }, { "$objects", objects } });
    auto path = writeFile(file.serialize(Plist::Format::binary).value());
    ASSERT_FALSE(m_package->loadFromURL(path).isError());
    EXPECT_EQ(m_package->cameraFullTitle(), "Phone Camera 4:3");
    EXPECT_DOUBLE_EQ(m_package->cameraHSize(), 22);
    // The extender's model is entry 5, the NSNull object, yet the extender is put on: its uuid is
    // enough to find it.
    EXPECT_TRUE(m_package->usingExtender());
}

TEST_F(SetupFileTest, ARefusedFileChangesNothingAndSaysSo)
{
    m_package->loadLenses("Spherical Primes");
    // The baselines are taken after the lenses are loaded, so whatever that load writes is already
    // counted and a later difference can only come from a refused file.
    auto writes = m_settings->writeCount();
    auto packages = count("CameraPackage");
    auto cameras = count("CustomCamera");
    auto selected = m_package->lensBag()->selected();
    // Everything but the width is acceptable, so the width alone must cause the refusal. If such a
    // file were accepted, its unknown id would add a custom camera, which the count would show.
    auto unknownCamera = [](double width) {
        return Plist(Plist::Dictionary { { "horozontalSize", width }, { "verticalSize", 24.0 }, { "uuid", "new" },
            { "customCamera", true }, { "sensorName", "X" }, { "aspectRatio", "Y" } });
    };
    // The selected lenses are one text with semicolons between the focal lengths. In "35.0;nan"
    // the first is good and the second is not, and the one bad entry must refuse the whole file.
    auto bag = [](const char* selected) {
        return Plist(Plist::Dictionary { { "seriesName", "Spherical Primes" }, { "selected", selected } });
    };
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    // The cases run from the container inwards: bytes that do not parse, a wrong root, missing
    // keys, then single values out of range. The last is one byte longer than the limit allows.
    std::vector<Case> cases {
        { { 'n', 'o', 'p', 'e' }, "bytes that are no property list" },
        { Plist(Plist::Array { 1, 2 }).serialize(Plist::Format::xml).value(), "a root that is no dictionary" },
        { Plist(Plist::Dictionary { { "$archiver", "NSKeyedArchiver" }, { "$objects", Plist::Array { "$null" } } })
                .serialize(Plist::Format::binary)
                .value(),
            "an archive the decoder refuses, read as a plain list" },
        { Plist(Plist::Dictionary { { "other", 1 } }).serialize(Plist::Format::xml).value(), "none of the known keys" },
        { pf::archiveRootObject(Plist::Dictionary { { "currentCamera", unknownCamera(0) } }).value(), "a zero width" },
        { pf::archiveRootObject(Plist::Dictionary { { "currentCamera", unknownCamera(std::nan("")) } }).value(),
            "a width that is no number" },
        { pf::archiveRootObject(Plist::Dictionary { { "currentCamera", unknownCamera(INFINITY) } }).value(),
            "an infinite width" },
        { pf::archiveRootObject(Plist::Dictionary { { "currentCamera", unknownCamera(500) } }).value(),
            "a width no sensor has" },
        { pf::archiveRootObject(Plist::Dictionary { { "lensBag", bag("35.0;nan") } }).value(),
            "a focal length that is no number" },
        { pf::archiveRootObject(Plist::Dictionary { { "lensBag", bag("0.0;35.0") } }).value(), "a zero focal length" },
        { pf::archiveRootObject(Plist::Dictionary { { "lensBag", bag("-35.0") } }).value(), "a negative focal length" },
        { std::vector<std::uint8_t>(orv::limits::maximumSetupFileBytes + 1, ' '), "a file beyond the size limit" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new capture for each case means that each must print its own message; one left from an
        // earlier case cannot satisfy the check.
        test::ConsoleCapture console;
        // The same package and the same path serve all the cases, so a change that slipped through
        // in one would also show against the baselines in those after it.
        auto applied = m_package->loadFromURL(writeFile(c.bytes));
        ASSERT_TRUE(applied.isError());
        EXPECT_NE(applied.error().message.find("not understood"), std::string::npos);
        EXPECT_TRUE(console.contains("not understood"));
        EXPECT_EQ(m_settings->writeCount(), writes);
        EXPECT_EQ(count("CameraPackage"), packages) << "no snapshot taken";
        EXPECT_EQ(count("CustomCamera"), cameras);
        EXPECT_EQ(m_package->lensBag()->selected(), selected);
    }
}

TEST_F(SetupFileTest, OnlyTheExactExtensionOpensAsASetUp)
{
    struct Case {
        const char* name;
        bool opens;
        const char* why;
    };
    // The last extension decides, without regard to letter case: "a.OrvaneData.txt" ends in ".txt"
    // and is refused, while "a.orvanedata" opens.
    for (auto c : { Case { "a.OrvaneData", true, "the extension as written" },
             Case { "a.orvanedata", true, "in any letter case" },
             Case { "a.xOrvaneDatax", false, "containing the word is not enough" },
             Case { "a.OrvaneData.txt", false, "only the last extension counts" },
             Case { "OrvaneData", false, "a bare name has no extension" }, Case { "", false, "no name at all" } }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(shell::isSetupFile(c.name), c.opens) << c.name;
        // The shell and the package each answer the question, and both are asked about every name
        // so that their rules cannot drift apart.
        EXPECT_EQ(orv::CurrentCameraPackage::isSetupFileExtension(c.name), c.opens) << "the same rule: " << c.name;
    }
}

TEST_F(SetupFileTest, AFileWithoutExtenderTakesItOffAndAnUnknownSeriesKeepsTheBag)
{
    // An extender is put on first, so that its absence afterwards shows a removal and not just a
    // set-up that never had one.
    m_package->loadExtender("e0000000-0000-4000-8000-000000000001");
    auto selected = m_package->lensBag()->selected();
    auto path = archive(Plist::Dictionary {
        { "lensBag", Plist::Dictionary { { "seriesName", "Not Here" }, { "selected", "18.0" } } } });
    // An unknown series is no reason to refuse the file, unlike a bad focal length: the load
    // succeeds, the bag stays as it was and the rest is applied. The missing rangeExtender key
    // counts as "no extender".
    ASSERT_FALSE(m_package->loadFromURL(path).isError());
    EXPECT_FALSE(m_package->usingExtender());
    EXPECT_EQ(m_package->lensBag()->selected(), selected);
}

}
