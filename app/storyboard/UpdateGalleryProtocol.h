#pragma once
// UpdateGalleryProtocol: what the storyboard screen tells after each save.

namespace orv {

/// Called on the main thread, 0.4 s after a save.
class UpdateGalleryProtocol {
public:
    virtual ~UpdateGalleryProtocol() = default;
    virtual void updateGallery() = 0;
};

}
