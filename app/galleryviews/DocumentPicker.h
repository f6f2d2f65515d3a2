#pragma once
// DocumentPicker: takes an image from the desktop's file browser and hands it, with the place its file records,
// to a delegate.

#include "platform/graphics/Image.h"
#include "platform/location/Coordinate.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace orv {

/// Receives the picked images. Main thread only.
class DocumentDelegate {
public:
    virtual ~DocumentDelegate() = default;
    virtual void addNewImage(const gfx::Image&, std::optional<loc::Coordinate> location) = 0;
};

/// Opens the file chooser for JPEG and PNG images as soon as it is made. A file that is not an image is not
/// delivered; one without a recorded place is delivered without one. The caller keeps the picker while the
/// chooser is open; the delegate is held weakly. Main thread only.
class DocumentPicker : public std::enable_shared_from_this<DocumentPicker> {
public:
    static std::shared_ptr<DocumentPicker> create(std::weak_ptr<DocumentDelegate>);
    DocumentPicker(const DocumentPicker&) = delete;
    DocumentPicker& operator=(const DocumentPicker&) = delete;

    /// Reads the file at the path and delivers it as a pick does.
    void deliver(const std::filesystem::path&);

protected:
    explicit DocumentPicker(std::weak_ptr<DocumentDelegate>);

private:
    std::weak_ptr<DocumentDelegate> m_delegate;
};

}
