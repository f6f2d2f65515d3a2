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

/// A folder of device nodes: empty files standing for the nodes, each answered by a fake driver.
struct FakeDevFolder {
    test::TempHome home;
    std::filesystem::path folder { home.path() / "dev" };
    std::map<std::string, std::shared_ptr<test::FakeV4l2Node>> nodes;
    std::map<std::string, int> opened; // Cameras made, by path.

    FakeDevFolder() { std::filesystem::create_directories(folder); }
    std::string plug(const std::string& name, std::string card, bool capture = true)
    {
        auto path = (folder / name).string();
        nodes[path] = test::FakeV4l2Node::named(std::move(card), capture);
        std::ofstream(path).put('\n');
        return path;
    }
    void unplug(const std::string& name)
    {
        auto path = (folder / name).string();
        nodes.erase(path);
        std::filesystem::remove(path);
    }
    media::V4l2Opener opener()
    {
        return [this](const std::string& path) -> pf::Result<std::shared_ptr<media::V4l2Driver>> {
            auto found = nodes.find(path);
            if (found == nodes.end())
                return pf::Error { pf::ErrorCode::notFound, "no such node" };
            return std::shared_ptr<media::V4l2Driver>(found->second);
        };
    }
    media::CameraSource source(std::string chosen = {})
    {
        media::CameraSource source;
        source.toneMicrophone = true;
        source.deviceFolder = folder;
        source.openNode = opener();
        source.chosenDevice = std::move(chosen);
        source.openCamera = [this](const media::VideoNode& node) -> pf::Result<std::shared_ptr<media::CaptureDevice>> {
            ++opened[node.path];
            return std::shared_ptr<media::CaptureDevice>(
                test::GreyCamera::create(media::V4l2Controls::create(nodes.at(node.path)), "v4l2:" + node.path, node.name));
        };
        return source;
    }
};

std::shared_ptr<media::CaptureDevice> backWide()
{
    return media::CaptureDeviceDiscovery::defaultDevice(
        media::DeviceType::builtInWideAngleCamera, media::MediaType::video, media::DevicePosition::back);
}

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
    auto nodes = media::listVideoNodes(dev.folder, dev.opener());
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0], (media::VideoNode { (dev.folder / "video0").string(), "Integrated Webcam", "usb-fake" }));
    EXPECT_EQ(nodes[1].name, "Capture Card") << "video10 comes after video0, not between it and video1";

    struct Case {
        std::string choice;
        const char* expected;
    };
    for (const auto& [choice, expected] : { Case { "Capture Card", "Capture Card" },
             Case { (dev.folder / "video0").string(), "Integrated Webcam" }, Case { "Nothing Such", nullptr },
             Case { "", nullptr } }) {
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
    ASSERT_TRUE(test::waitUntil([&] { return backWide()->localizedName() == "Capture Card"; }))
        << "the chosen device is taken again when it comes back";
    token.remove();
}

TEST(VideoDevicesTest, TheDeviceNamedForScriptsIsChosen)
{
    RestoreSource restore;
    FakeDevFolder dev;
    dev.plug("video0", "Integrated Webcam");
    auto card = dev.plug("video4", "Capture Card");
    ::setenv("ORVANE_VIDEO_DEVICE", card.c_str(), 1);
    auto source = media::CameraSource::standard();
    ::unsetenv("ORVANE_VIDEO_DEVICE");
    EXPECT_EQ(source.chosenDevice, card);
    auto fakes = dev.source(source.chosenDevice);
    media::CaptureDeviceDiscovery::setCameraSource(fakes);
    EXPECT_EQ(backWide()->uniqueID(), "v4l2:" + card);
}
