/*
 * Runs camera discovery on fake device nodes in a temporary folder. The first test calls the
 * listing and the lookup directly; the other two install a camera source and ask for the back wide
 * camera again after each change. That source is set through static calls and outlives a test, so
 * a guard puts the standard one back when the scope ends. Changes are reported by notification,
 * which is why the tests wait for a condition before they look.
 */
#include "platform/core/NotificationCenter.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"
#include "tests/support/media/FakeV4l2Node.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

/// Fake device nodes in a folder of the test's own home.
struct OwnHome {
    test::TempHome home;
};
// Bases are built in the order listed, so the home exists before its path is handed to
// FakeVideoDevices. As a member it would be built after both bases, too late for that call.
struct FakeDevFolder : OwnHome, test::FakeVideoDevices {
    FakeDevFolder()
        : FakeVideoDevices(home.path() / "dev")
    {
    }
};

// Asks discovery afresh on each call, so it shows the camera in use at that moment. The pointer
// can be null, hence the ASSERT before the first use of it.
std::shared_ptr<media::CaptureDevice> backWide()
{
    return media::CaptureDeviceDiscovery::defaultDevice(
        media::DeviceType::builtInWideAngleCamera, media::MediaType::video, media::DevicePosition::back);
}

// Being a destructor, this also runs when a failed ASSERT leaves the test early.
struct RestoreSource {
    ~RestoreSource() { media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard()); }
};

}

TEST(VideoDevicesTest, TheCaptureNodesAreListedByNameInNumberOrder)
{
    FakeDevFolder dev;
    dev.plug("video10", "Capture Card");
    dev.plug("video0", "Integrated Webcam");
    dev.plug("video1", "Integrated Webcam", false); // its metadata node
    std::ofstream(dev.folder / "videoX").put('\n');
    std::ofstream(dev.folder / "video3").put('\n'); // cannot be opened
    // Five entries are in the folder and two are listed. video10 was plugged first yet comes last,
    // so the order is not that of plugging.
    auto nodes = media::listVideoNodes(dev.folder, dev.opener());
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0], (media::VideoNode { (dev.folder / "video0").string(), "Integrated Webcam", "usb-fake" }));
    EXPECT_EQ(nodes[1].name, "Capture Card") << "video10 comes after video0, not between it and video1";

    // A null `expected` means that no node may be found.
    struct Case {
        std::string choice;
        const char* expected;
    };
    // A choice may be the device's name or the full path of its node.
    for (const auto& [choice, expected] :
        { Case { "Capture Card", "Capture Card" }, Case { (dev.folder / "video0").string(), "Integrated Webcam" },
            Case { "Nothing Such", nullptr }, Case { "", nullptr } }) {
        SCOPED_TRACE(choice);
        auto found = media::findVideoNode(nodes, choice);
        if (expected)
            EXPECT_TRUE(found && found->name == expected);
        else
            EXPECT_FALSE(found);
    }
}

TEST(VideoDevicesTest, TheChosenDeviceIsTheBackWideCameraAndAPluggedInOneIsSeen)
{
    test::ManualRunLoop loop;
    RestoreSource restore;
    FakeDevFolder dev;
    auto webcam = dev.plug("video0", "Integrated Webcam");
    dev.plug("video1", "Integrated Webcam", false);
    media::CaptureDeviceDiscovery::setCameraSource(dev.source());
    ASSERT_TRUE(backWide());
    EXPECT_EQ(backWide()->localizedName(), "Integrated Webcam") << "without a choice the first device";
    EXPECT_EQ(media::CaptureDeviceDiscovery::videoNodes().size(), 1u);

    int changes = 0;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        media::CaptureDeviceDiscovery::devicesChangedNotification, [&](const pf::Notification&) { ++changes; });
    auto card = dev.plug("video2", "Capture Card");
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; })) << "the plugged-in device is posted";
    EXPECT_EQ(media::CaptureDeviceDiscovery::videoNodes().size(), 2u);
    EXPECT_EQ(backWide()->localizedName(), "Integrated Webcam");
    EXPECT_EQ(dev.opened[webcam], 1) << "the camera still plugged in is kept, not opened again";

    // Set back to zero so that the wait below ends on a post that follows this step, not on the
    // earlier one.
    changes = 0;
    media::CaptureDeviceDiscovery::chooseVideoDevice("Capture Card");
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    EXPECT_EQ(backWide()->localizedName(), "Capture Card");
    EXPECT_EQ(media::CaptureDeviceDiscovery::videoNodeInUse(), card);

    changes = 0;
    dev.unplug("video2");
    ASSERT_TRUE(test::waitUntil([&] { return changes > 0; }));
    EXPECT_EQ(backWide()->localizedName(), "Integrated Webcam") << "the card went: the webcam stands in";
    dev.plug("video2", "Capture Card");
    // Waits for the name and not for `changes`, which is already above zero from the unplugging.
    ASSERT_TRUE(test::waitUntil([&] { return backWide()->localizedName() == "Capture Card"; }))
        << "the chosen device is taken again when it comes back";
    // The observer writes to the local `changes`, so it must not outlive this scope.
    token.remove();
}

TEST(VideoDevicesTest, TheDeviceNamedForScriptsIsChosen)
{
    RestoreSource restore;
    FakeDevFolder dev;
    dev.plug("video0", "Integrated Webcam");
    auto card = dev.plug("video4", "Capture Card");
    ::setenv("ORVANE_VIDEO_DEVICE", card.c_str(), 1);
    // The variable is read during this call and kept in chosenDevice, so it can be unset before
    // the source is used.
    auto source = media::CameraSource::standard();
    ::unsetenv("ORVANE_VIDEO_DEVICE");
    EXPECT_EQ(source.chosenDevice, card);
    // Only the choice moves over to the fake source. Without it video0 would be taken as the first
    // device; with it video4 is.
    auto fakes = dev.source(source.chosenDevice);
    media::CaptureDeviceDiscovery::setCameraSource(fakes);
    EXPECT_EQ(backWide()->uniqueID(), "v4l2:" + card);
}
