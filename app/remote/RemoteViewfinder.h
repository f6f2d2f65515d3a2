#pragma once
// RemoteViewfinder: what the stream sender needs of the viewfinder it shares.

#include "app/remote/RemoteReadouts.h"

#include "platform/graphics/Image.h"

#include <memory>
#include <optional>

namespace ui {
class ViewController;
}

namespace orv {

class FilterManagerDelegate;
class PhotoMetadata;

/// The viewfinder screen implements it; the sender holds it weakly. Main thread only.
class RemoteViewfinder {
public:
    /// What the shutter did for a watching device.
    enum class Shutter {
        taken, // A still is on its way.
        movieMode, // Set to movies: only the camera's own shutter starts a movie.
        busy, // A shot is being saved.
        noCamera, // No camera device is running.
    };

    virtual ~RemoteViewfinder();
    /// The screen the streaming popups and the device list show over, and from which the receiver is pushed.
    virtual std::shared_ptr<ui::ViewController> hostScreen() = 0;
    virtual RemoteReadouts currentReadouts() = 0;
    /// The picture area's silhouettes, frame markings and back arrows flattened into one transparent picture; none
    /// when there is nothing to flatten.
    virtual std::optional<gfx::Image> flattenedOverlay() = 0;
    /// Steps the lens by the viewfinder's own rules; a step it takes reports back through sendCurrentMetaData().
    virtual void nextLens(int step) = 0;
    /// Fires the still shutter as the volume buttons do: nothing in movie mode, while a shot is being saved or
    /// without a camera.
    virtual Shutter takePicture() = 0;
    /// Shows on the right-hand menu whether the picture is being shared.
    virtual void setStreaming(bool) = 0;
    /// Stops and tears down the capture session, and starts it again.
    virtual void stopVideoPreview() = 0;
    virtual void kickOffVideo() = 0;
    /// Makes the receiver of every processed frame (the filter manager's delegate); null detaches it.
    virtual void setFrameFeed(std::weak_ptr<FilterManagerDelegate>) = 0;
    /// The newest shot of the gallery, or null.
    virtual std::shared_ptr<PhotoMetadata> newestShot() = 0;
    /// Before sharing starts: offers to save the selected figure as a character.
    virtual void saveSnapShot() { }
};

}
