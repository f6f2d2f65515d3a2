#pragma once
// GalleryScrollerProtocol: what receives a shot tapped in the camera screen's gallery strip.

namespace orv {

/// Held weakly by the panels that carry the strip. Main thread only.
class GalleryScrollerProtocol {
public:
    virtual ~GalleryScrollerProtocol() = default;
    /// Opens the gallery at the shot of this taken date (seconds since 1970, the shot's identity).
    virtual void openGallery(double which) = 0;
};

}
