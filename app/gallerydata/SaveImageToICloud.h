#pragma once
// SaveImageToICloud: writes a picture and its thumbnail as PNG files named by the moment of writing.

#include "platform/graphics/Image.h"

#include <memory>
#include <string>

namespace pf {
class DispatchQueue;
}

namespace orv {

/// Each file is written in its own work item on the queue (the global one unless another is given), into the media
/// folder in use as that item runs; a failed write posts "savingImageError" from the writing thread. The picture
/// given when it is made is neither kept nor written. Thread-safe.
class SaveImageToICloud {
public:
    explicit SaveImageToICloud(const gfx::Image&, std::shared_ptr<pf::DispatchQueue> queue = {});

    /// The container named by the setting for this writer's cloud records; none of its operations uses it.
    const std::string& containerIdentifier() const { return m_containerIdentifier; }

    /// Queues the thumbnail, 340 points wide, as "<now>_thumb.png" and the picture as "<now>.png".
    void saveAndReturnClone(const gfx::Image&);
    void saveImageToDocumentsDirectory(const gfx::Image&, const std::string& imagename);

private:
    std::string m_containerIdentifier;
    std::shared_ptr<pf::DispatchQueue> m_queue;
};

}
