// Listing the V4L2 capture nodes and watching for them coming and going.

#include "platform/media/VideoDevices.h"

#include "platform/core/Thread.h"

#include "platform/core/DispatchQueue.h"
#include "platform/media/CameraControls.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace media {

namespace {

// The number after "video", or -1 for a name that is not a video node's.
int nodeNumber(const std::string& name)
{
    // A bare "video" is turned away too, so at least one character is left to parse.
    if (name.size() <= 5 || name.compare(0, 5, "video") != 0)
        return -1;
    int number = -1;
    // The digits must run to the end of the name: "video10" gives 10, while "video1x" stops at the
    // x and gives -1. A number too large for an int sets the error and gives -1 as well.
    auto [end, error] = std::from_chars(name.data() + 5, name.data() + name.size(), number);
    return error == std::errc() && end == name.data() + name.size() ? number : -1;
}

// Reads a fixed-size driver field, which ends at its first zero byte or, when there is none, at
// its full size.
std::string text(const std::uint8_t* bytes, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
}

}

std::vector<VideoNode> listVideoNodes(const std::filesystem::path& folder, const V4l2Opener& open)
{
    std::vector<std::pair<int, std::string>> found;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened yields no entries instead of
    // throwing, and the list comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto name = entry.path().filename().string();
        if (int number = nodeNumber(name); number >= 0)
            found.emplace_back(number, entry.path().string());
    }
    // Sorting on the parsed number puts video2 before video10, which sorting the paths as text
    // would reverse.
    std::sort(found.begin(), found.end());
    std::vector<VideoNode> nodes;
    for (const auto& [number, path] : found) {
        auto driver = open(path);
        // A node that cannot be opened or queried is left out, and the rest are still listed.
        if (driver.isError())
            continue;
        v4l2_capability capability {};
        if (driver.value()->ioctl(VIDIOC_QUERYCAP, &capability) != 0)
            continue;
        // The node's own capabilities where the driver gives them; the device's as a whole otherwise.
        auto caps = capability.capabilities & V4L2_CAP_DEVICE_CAPS ? capability.device_caps : capability.capabilities;
        if (!(caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)))
            continue;
        VideoNode node { path, text(capability.card, sizeof capability.card),
            text(capability.bus_info, sizeof capability.bus_info) };
        if (node.name.empty())
            node.name = path;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// The result points into `nodes`, so it lasts only as long as that vector is left unchanged.
const VideoNode* findVideoNode(const std::vector<VideoNode>& nodes, const std::string& choice)
{
    if (choice.empty())
        return nullptr;
    for (const auto& node : nodes)
        if (node.path == choice)
            return &node;
    // Names are tried only after every path has failed. Devices can share a name, and then the
    // first in the list wins.
    for (const auto& node : nodes)
        if (node.name == choice)
            return &node;
    return nullptr;
}

// Owns both descriptors and the thread. A descriptor of -1 was never opened, so the destructor
// also cleans up after a `start` that returned early.
struct VideoNodeWatch::Impl {
    int inotify { -1 };
    int stop { -1 };
    pf::Thread thread;
    ~Impl()
    {
        if (thread.joinable()) {
            std::uint64_t one = 1;
            (void)::write(stop, &one, sizeof one); // discard: a wake-up pipe that is full is already waking its reader
            // The thread polls these descriptors by number, so it must have ended before they are
            // closed.
            thread.join();
        }
        if (inotify >= 0)
            ::close(inotify);
        if (stop >= 0)
            ::close(stop);
    }
};

VideoNodeWatch::VideoNodeWatch(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

VideoNodeWatch::~VideoNodeWatch() = default;

pf::Result<std::unique_ptr<VideoNodeWatch>> VideoNodeWatch::start(
    const std::filesystem::path& folder, std::function<void()> changed)
{
    auto impl = std::make_unique<Impl>();
    // Non-blocking, so that the thread's read loop ends when the queue is empty instead of hanging
    // there, deaf to `stop`.
    impl->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    impl->stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (impl->inotify < 0 || impl->stop < 0)
        return pf::Error { pf::ErrorCode::unavailable,
            std::string("cannot watch for cameras: ") + std::strerror(errno) };
    // Nodes appear, go, and change permission when udev has set them up.
    if (::inotify_add_watch(
            impl->inotify, folder.c_str(), IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM)
        < 0)
        return pf::Error { pf::ErrorCode::unavailable,
            "cannot watch " + folder.string() + " for cameras: " + std::strerror(errno) };
    int inotify = impl->inotify;
    int stop = impl->stop;
    impl->thread = pf::Thread("orv.videonodes", [inotify, stop, changed = std::move(changed)] {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            pollfd fds[2] { { inotify, POLLIN, 0 }, { stop, POLLIN, 0 } };
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // Nothing reads the eventfd back, so once written it stays ready and the thread cannot
            // miss it.
            if (fds[1].revents)
                return;
            // All waiting events are drained first, so a burst of them leads to one call of
            // `changed`.
            bool videoNode = false;
            for (;;) {
                auto got = ::read(inotify, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                for (char* at = buffer; at < buffer + got;) {
                    auto* event = reinterpret_cast<inotify_event*>(at);
                    // Events about the folder itself carry no name and have a `len` of 0.
                    if (event->len && nodeNumber(event->name) >= 0)
                        videoNode = true;
                    at += sizeof(inotify_event) + event->len;
                }
            }
            // Queued on the main queue, not run on this thread; destroying the watch does not
            // withdraw a call already queued.
            if (videoNode)
                pf::DispatchQueue::main().async(changed);
        }
    });
    return std::unique_ptr<VideoNodeWatch>(new VideoNodeWatch(std::move(impl)));
}

}
