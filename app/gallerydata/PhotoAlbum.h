#pragma once
// PhotoAlbum: the program's album of the user's pictures, a folder named after the album in the pictures folder.

#include "app/gallerydata/PictureFacts.h"
#include "platform/core/Result.h"
#include "platform/graphics/Image.h"
#include "platform/location/Coordinate.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// Stands in for the system photo library: each album is a folder under the pictures folder, found or created by
/// its exact title on every save; an asset is a file there, identified by its file name. A picture is saved as
/// PNG carrying its place, date, camera and lens as EXIF and XMP; a movie carries its date and place in its
/// container. Saves are synchronous and the completion runs before the call returns. Thread-safe.
class PhotoAlbum {
public:
    /// Copies a movie into the album with the facts in its container; filled by the program at launch (the movie
    /// library is above this one). Without one, movies are copied as they are, said once.
    using MovieCopier = std::function<pf::Result<void>(
        const std::filesystem::path& source, const std::filesystem::path& target, const PictureFacts&)>;
    static void setMovieCopier(MovieCopier);

    static std::shared_ptr<PhotoAlbum> create(std::filesystem::path picturesFolder = defaultPicturesFolder());
    /// The user's pictures folder: $XDG_PICTURES_DIR, else the one named in the desktop's user-dirs.dirs (under
    /// $XDG_CONFIG_HOME or ~/.config), else ~/Pictures.
    static std::filesystem::path defaultPicturesFolder();

    const std::filesystem::path& picturesFolder() const { return m_picturesFolder; }
    /// The album's folder; none when no folder of that title exists.
    std::optional<std::filesystem::path> findAlbum(const std::string& name) const;
    pf::Result<std::filesystem::path> createAlbum(const std::string& name) const;
    /// The new asset's identifier (its file name), or the reason it could not be saved.
    pf::Result<std::string> saveImage(const gfx::Image&, const PictureFacts&, const std::string& albumName);
    pf::Result<std::string> saveVideo(
        const std::filesystem::path& movie, const PictureFacts&, const std::string& albumName);
    /// The asset's file, found by its identifier in any album, letters compared without case.
    std::optional<std::filesystem::path> fetchAssetWithLocalIdentifier(const std::string& identifier) const;
    /// A small picture of the asset, fitted into 100 by 100 points; none for an asset that is no picture.
    std::optional<gfx::Image> loadThumbnailFromLocalIdentifier(const std::string& identifier) const;

protected:
    explicit PhotoAlbum(std::filesystem::path picturesFolder);

private:
    pf::Result<std::filesystem::path> albumFolder(const std::string& name) const;
    std::filesystem::path freeName(const std::filesystem::path& folder, const std::string& extension) const;

    std::filesystem::path m_picturesFolder;
};

}
