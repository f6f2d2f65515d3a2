#pragma once
// VideoDevices: the machine's V4L2 capture devices by name, and a watch that says when one is plugged in or out.

#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media {

class V4l2Driver;

/// One V4L2 node that delivers pictures.
struct VideoNode {
    std::string path; ///< /dev/video2
    std::string name; ///< The driver's card name, "HD Pro Webcam C920"; the path when it gives none.
    std::string bus; ///< Where it sits, "usb-0000:00:14.0-3"; may be empty.
    bool operator==(const VideoNode&) const = default;
};

/// Opens a node for its ioctls; tests answer with fake nodes.
using V4l2Opener = std::function<pf::Result<std::shared_ptr<V4l2Driver>>(const std::string& path)>;

/// The `video*` nodes of `folder` in number order that report picture capture (VIDIOC_QUERYCAP), skipping the
/// metadata-only nodes a UVC camera also has and those that cannot be opened.
std::vector<VideoNode> listVideoNodes(const std::filesystem::path& folder, const V4l2Opener&);

/// The node a choice names: its path, or its name (the first such), or none.
const VideoNode* findVideoNode(const std::vector<VideoNode>&, const std::string& choice);

/// Watches a folder (inotify) for `video*` nodes appearing or going, and calls `changed` on the main queue for
/// each burst of changes. Stops when destroyed. Thread-safe.
class VideoNodeWatch {
public:
    static pf::Result<std::unique_ptr<VideoNodeWatch>> start(
        const std::filesystem::path& folder, std::function<void()> changed);
    ~VideoNodeWatch();

private:
    struct Impl;
    explicit VideoNodeWatch(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m_impl;
};

}
