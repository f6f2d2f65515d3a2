#pragma once
// GalleryForCapture: the gallery handler seen from the capture pipeline, which lies below the gallery.

#include "app/capture/CaptureGallery.h"

#include <memory>

namespace orv {

class GalleryHandler;

/// Hands stills and movies to the model's gallery handler; a save of a movie does nothing more when it completes.
/// Main thread only.
class GalleryForCapture final : public CaptureGallery {
public:
    explicit GalleryForCapture(std::shared_ptr<GalleryHandler> gallery)
        : m_gallery(std::move(gallery))
    {
    }
    std::string createNewVideoMetaData() override;
    void setCurrentFileName(const std::string&) override;
    std::string markStillTaken() override;
    void unmarkStill(const std::string&) override;
    void saveImage(const gfx::Image& processed, const gfx::Image& originalPhoto, shell::WhereToSaveMedia) override;
    void saveMovie(const std::filesystem::path&, shell::WhereToSaveMedia, std::function<void()> saved) override;

private:
    std::shared_ptr<GalleryHandler> m_gallery;
};

}
