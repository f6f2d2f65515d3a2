#pragma once
// CaptureGallery: what the capture pipeline hands its stills and movies to; the gallery implements it.

#include "app/shell/SettingsEnumerations.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <string>

namespace orv {

/// Main thread only.
class CaptureGallery {
public:
    virtual ~CaptureGallery();
    /// Makes the shot of a new movie from the current settings and returns its file stem.
    virtual std::string createNewVideoMetaData() = 0;
    /// The stem of the movie being recorded.
    virtual void setCurrentFileName(const std::string&) = 0;
    /// Marks a still as taken (the shutter pressed) until it reaches saveImage, which marks its own save, so that
    /// the start after a kill in between can say it was lost. The mark's name, for unmarkStill(); empty when none
    /// could be made.
    virtual std::string markStillTaken() { return {}; }
    /// The still of the mark has reached saveImage, or was given up (and said so).
    virtual void unmarkStill(const std::string&) { }
    /// Makes a new still shot of the processed still and the photo as taken.
    virtual void saveImage(const gfx::Image& processed, const gfx::Image& originalPhoto, shell::WhereToSaveMedia) = 0;
    /// Saves the finished movie at the path; `saved` runs on the main thread once it is in the gallery (and the
    /// album), or the save has given up.
    virtual void saveMovie(const std::filesystem::path&, shell::WhereToSaveMedia, std::function<void()> saved) = 0;
};

}
