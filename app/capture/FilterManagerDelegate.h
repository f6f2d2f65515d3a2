#pragma once
// FilterManagerDelegate: the receiver of every processed viewfinder frame while the picture is streamed.

namespace img {
class Image;
}

namespace orv {

class FilterManager;

/// Called on the video callback queue, once per frame, before the preview is updated.
class FilterManagerDelegate {
public:
    virtual ~FilterManagerDelegate();
    /// The chain's output: scaled, looked and cropped, without the overlay.
    virtual void filterManager(FilterManager&, const img::Image& didOutputImage) = 0;
};

}
