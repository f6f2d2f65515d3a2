#pragma once
// GpuImageView: where processed frames are shown: a picture recipe set from any thread, drawn on the main thread.

#include "platform/imaging/Image.h"

#include <mutex>

namespace orv {

/// Keeps the latest picture; the view that shows it renders it when it draws. Thread-safe.
class GpuImageView {
public:
    virtual ~GpuImageView();
    void setImage(img::Image);
    img::Image image() const;
    /// Pictures set so far.
    int imageCount() const;

protected:
    /// Called after every new picture, on the thread that set it.
    virtual void imageDidChange() { }

private:
    mutable std::mutex m_mutex;
    img::Image m_image; // Guarded by m_mutex.
    int m_count { 0 }; // Guarded by m_mutex.
};

}
