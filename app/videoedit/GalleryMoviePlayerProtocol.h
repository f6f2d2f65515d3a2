#pragma once
// GalleryMoviePlayerProtocol: what the movie editor tells the screen that hosts it.

namespace orv {

/// Called on the main thread.
class GalleryMoviePlayerProtocol {
public:
    virtual ~GalleryMoviePlayerProtocol() = default;
    /// A shot's files or rows have changed: relist the gallery.
    virtual void refreshAll() = 0;
    /// Whether the host shows its trim button.
    virtual bool showTrim() const = 0;
    virtual void setShowTrim(bool) = 0;
};

}
