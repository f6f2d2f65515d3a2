/*
 * Answers V4L2 ioctls from in-memory tables, so camera code can run without hardware. A test fills
 * a FakeV4l2Node with controls, camera code reads and writes them through ioctl(), and the test
 * then inspects the same object. GreyCamera supplies the matching capture device, whose frames are
 * plain grey. FakeVideoDevices ties the two together: plug() registers a node and makes its file,
 * and source() returns callbacks that look the node up by path. Those callbacks keep a pointer to
 * the FakeVideoDevices, which must therefore outlive them.
 */
#pragma once
// A V4L2 device node that answers the capability and control ioctls from tables, as a UVC camera's driver would,
// and a camera over it whose sensor gives a flat mid-grey.

#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CameraControls.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureDeviceDiscovery.h"

#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace test {

// The region-of-interest controls, which the installed headers may lack.
inline constexpr std::uint32_t regionRectControl = V4L2_CID_CAMERA_CLASS_BASE + 36;
// A bit set of the automatic functions that use the rectangle, held as an ordinary integer
// control.
inline constexpr std::uint32_t regionUsesControl = V4L2_CID_CAMERA_CLASS_BASE + 37;
inline constexpr std::uint32_t rectControlType = 0x0107;
// Bits of regionUsesControl, so they are combined with |: exposure and focus together give 1 | 8 =
// 9.
inline constexpr int regionForExposure = 1;
inline constexpr int regionForFocus = 8;

class FakeV4l2Node final : public media::V4l2Driver {
public:
    // The description is copied out whole by VIDIOC_QUERYCTRL, while the current value is kept
    // beside it.
    struct Control {
        v4l2_queryctrl query {};
        int value { 0 };
    };

    // Adding an id a second time replaces its description and its value. Values are not checked
    // against the range.
    void add(std::uint32_t id, int minimum, int maximum, int step, int value, std::uint32_t flags = 0)
    {
        Control control;
        control.query.id = id;
        control.query.minimum = minimum;
        control.query.maximum = maximum;
        control.query.step = step;
        // The starting value doubles as the default that a query reports.
        control.query.default_value = value;
        control.query.flags = flags;
        control.value = value;
        std::lock_guard lock(mutex);
        controls[id] = control;
    }
    /// A camera of the common kind: aperture priority and manual exposure, all the other controls.
    static std::shared_ptr<FakeV4l2Node> webcam()
    {
        auto node = std::make_shared<FakeV4l2Node>();
        node->add(V4L2_CID_EXPOSURE_AUTO, 0, 3, 1, V4L2_EXPOSURE_APERTURE_PRIORITY);
        // The control's range is 0 to 3, but only the values listed here answer VIDIOC_QUERYMENU;
        // 0 and 2 give EINVAL, so callers must probe each entry and not trust the range.
        node->menu = { V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_APERTURE_PRIORITY };
        // V4L2 counts this exposure in units of 100 microseconds, so 250 is 25 ms.
        node->add(V4L2_CID_EXPOSURE_ABSOLUTE, 3, 2047, 1, 250);
        node->add(V4L2_CID_AUTO_WHITE_BALANCE, 0, 1, 1, 1);
        node->add(V4L2_CID_WHITE_BALANCE_TEMPERATURE, 2800, 6500, 10, 4000);
        node->add(V4L2_CID_FOCUS_AUTO, 0, 1, 1, 1);
        node->add(V4L2_CID_FOCUS_ABSOLUTE, 0, 250, 5, 0);
        node->add(V4L2_CID_ZOOM_ABSOLUTE, 100, 500, 1, 100);
        return node;
    }
    /// The same with the region of interest a UVC 1.5 camera has, put to exposure and focus.
    static std::shared_ptr<FakeV4l2Node> webcamWithFocusRegion()
    {
        auto node = webcam();
        // The maximum is the full mask, 1 | 8 = 9; the control starts at 1, with the region
        // applied to exposure only.
        node->add(regionUsesControl, 0, regionForExposure | regionForFocus, 1, regionForExposure);
        // The rectangle itself does not fit the integer table, so this flag makes ioctl() accept
        // it.
        node->hasRegion = true;
        return node;
    }
    // Throws std::out_of_range for an id that was never added.
    int get(std::uint32_t id)
    {
        std::lock_guard lock(mutex);
        return controls.at(id).value;
    }
    // Changes the value as if the camera had done so itself: nothing is added to `written`, and
    // `refuse` is not consulted.
    void set(std::uint32_t id, int value)
    {
        std::lock_guard lock(mutex);
        controls.at(id).value = value;
    }

    // Follows the system call's convention: 0 on success, -1 with errno set on failure. The lock
    // is held for the whole call, so a request sees one consistent state.
    int ioctl(unsigned long request, void* argument) override
    {
        std::lock_guard lock(mutex);
        if (request == VIDIOC_QUERYCAP) {
            auto* caps = static_cast<v4l2_capability*>(argument);
            *caps = {};
            // The structure was zeroed above and one byte is held back, so a long name is cut but
            // still ends in a null.
            std::strncpy(reinterpret_cast<char*>(caps->card), card.c_str(), sizeof caps->card - 1);
            std::strncpy(reinterpret_cast<char*>(caps->bus_info), "usb-fake", sizeof caps->bus_info - 1);
            // A node that does not capture reports only metadata in device_caps, while
            // `capabilities` below still names video capture for the device as a whole. Only
            // device_caps tells the two kinds of node apart.
            caps->device_caps = capture ? V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING : V4L2_CAP_META_CAPTURE;
            caps->capabilities = caps->device_caps | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_DEVICE_CAPS;
            return 0;
        }
        if (request == VIDIOC_QUERY_EXT_CTRL) {
            auto* query = static_cast<v4l2_query_ext_ctrl*>(argument);
            // Answers for the rectangle alone; integer controls are described by VIDIOC_QUERYCTRL.
            if (query->id != regionRectControl || !hasRegion)
                return errno = EINVAL, -1;
            query->type = rectControlType;
            query->elem_size = sizeof(v4l2_rect);
            return 0;
        }
        if (request == VIDIOC_S_EXT_CTRLS) {
            auto* write = static_cast<v4l2_ext_controls*>(argument);
            // Items are applied in order and earlier ones stay applied when a later one fails.
            // With an unknown id in third place, two values are stored and error_idx is 2.
            for (std::uint32_t i = 0; i < write->count; ++i) {
                const auto& control = write->controls[i];
                // The pointer shares a union with the integer value, so the size is checked before
                // it is followed.
                if (control.id == regionRectControl && hasRegion && control.size == sizeof(v4l2_rect))
                    region = *static_cast<const v4l2_rect*>(control.ptr);
                else if (controls.contains(control.id))
                    controls[control.id].value = control.value;
                else
                    return write->error_idx = i, errno = EINVAL, -1;
            }
            return 0;
        }
        if (request == VIDIOC_QUERYCTRL) {
            auto* query = static_cast<v4l2_queryctrl*>(argument);
            // The lookup is by exact id; an id carrying V4L2_CTRL_FLAG_NEXT_CTRL is not found.
            auto found = controls.find(query->id);
            if (found == controls.end())
                return errno = EINVAL, -1;
            *query = found->second.query;
            return 0;
        }
        if (request == VIDIOC_QUERYMENU) {
            auto* item = static_cast<v4l2_querymenu*>(argument);
            return item->id == V4L2_CID_EXPOSURE_AUTO && menu.contains(int(item->index)) ? 0 : (errno = EINVAL, -1);
        }
        // Beyond this point the argument is a v4l2_control, which holds for these two requests
        // only.
        if (request != VIDIOC_G_CTRL && request != VIDIOC_S_CTRL)
            return errno = ENOTTY, -1;
        auto* control = static_cast<v4l2_control*>(argument);
        auto found = controls.find(control->id);
        if (found == controls.end())
            return errno = EINVAL, -1;
        if (request == VIDIOC_G_CTRL) {
            control->value = found->second.value;
            return 0;
        }
        // A refused control can still be queried and read; only this write fails, leaving its
        // value and `written` untouched.
        if (refuse.contains(control->id))
            return errno = EIO, -1;
        found->second.value = control->value;
        written.push_back({ control->id, control->value });
        return 0;
    }

    // Taken by add(), get(), set() and ioctl(). The members below are public and are not locked
    // when used directly.
    std::mutex mutex;
    std::map<std::uint32_t, Control> controls;
    std::set<int> menu;
    std::set<std::uint32_t> refuse;
    // Successful VIDIOC_S_CTRL writes in order, repeats included.
    std::vector<std::pair<std::uint32_t, int>> written;
    std::string card { "Fake Camera" };
    bool capture { true };
    bool hasRegion { false };
    v4l2_rect region {};
};

/// A camera whose sensor gives a flat mid-grey, with its controls handed to a fake node.
class GreyCamera final : public media::CaptureDevice {
public:
    // The constructor is protected, which rules out make_shared; the controls are attached once
    // the object exists.
    static std::shared_ptr<GreyCamera> create(std::shared_ptr<media::CameraControls> controls,
        std::string id = "v4l2:/dev/video9", std::string name = "Test Camera")
    {
        auto camera = std::shared_ptr<GreyCamera>(new GreyCamera(std::move(id), std::move(name)));
        camera->setHardwareControls(std::move(controls));
        return camera;
    }

protected:
    GreyCamera(std::string id, std::string name)
        : CaptureDevice(std::move(id), std::move(name), media::DeviceType::builtInWideAngleCamera,
            media::DevicePosition::back,
            { media::DeviceFormat { { 640, 480 }, 0, { { 1, 30 } }, { { 640, 480 } }, 5 } })
    {
    }
    std::shared_ptr<const gfx::PixelBuffer> renderFrame(
        double, int width, int height, const PictureState& state) override
    {
        auto buffer = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Rows are bytesPerRow apart, which may exceed width * 4, so the offset must not
                // be worked out from the width.
                auto* p = buffer->planeData(0) + y * buffer->bytesPerRow(0) + x * 4;
                p[0] = p[1] = p[2] = 128;
                p[3] = 255;
            }
        // Kept for tests to see which picture settings the latest frame was asked for.
        lastState = state;
        return buffer;
    }

public:
    static ToneTables tones(const PictureState& state) { return toneTables(state); }
    PictureState lastState;
};

/// A folder of device nodes: empty files standing for the nodes, each answered by a fake driver, and the camera
/// source that finds them there.
struct FakeVideoDevices {
    std::filesystem::path folder;
    std::map<std::string, std::shared_ptr<FakeV4l2Node>> nodes;
    std::map<std::string, int> opened; // Cameras made, by path.

    explicit FakeVideoDevices(std::filesystem::path where)
        : folder(std::move(where))
    {
        std::filesystem::create_directories(folder);
    }
    // The callbacks capture this object's address, so a copy would leave them pointing at the
    // first one.
    FakeVideoDevices(const FakeVideoDevices&) = delete;
    // Returns the full path, which is the key in `nodes` and `opened`. The node is registered
    // before its file appears, so whoever finds the file can open it.
    std::string plug(
        const std::string& name, std::string card, bool capture = true, std::shared_ptr<FakeV4l2Node> node = nullptr)
    {
        auto path = (folder / name).string();
        if (!node)
            node = FakeV4l2Node::webcam();
        node->card = std::move(card);
        node->capture = capture;
        nodes[path] = node;
        std::ofstream(path).put('\n');
        return path;
    }
    // Takes the bare name, not the path. A driver already opened stays alive through its shared
    // pointer, but opening the path again gives notFound.
    void unplug(const std::string& name)
    {
        auto path = (folder / name).string();
        nodes.erase(path);
        std::filesystem::remove(path);
    }
    media::V4l2Opener opener()
    {
        // The map is searched at each call, so nodes plugged in after opener() returned are found
        // too.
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
            // Counted before the camera is built; operator[] starts a new path at 0.
            ++opened[node.path];
            return std::shared_ptr<media::CaptureDevice>(
                GreyCamera::create(media::V4l2Controls::create(nodes.at(node.path)), "v4l2:" + node.path, node.name));
        };
        return source;
    }
};

}
