/*
 * Keeps albums as folders and assets as files under one pictures folder. Both save calls find or
 * create the album's folder, pick an unused file name in it, write there and return the bare file
 * name, which later serves as the asset's identifier. That identifier does not say which album
 * holds the asset, so lookup goes through the album folders in turn, and thumbnails are built on
 * that lookup. The movie copier is shared by the whole process instead of belonging to one album
 * object.
 */
#include "app/gallerydata/PhotoAlbum.h"

#include "app/foundation/ImageHelpers.h"
#include "app/foundation/LaunchHooks.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fmt/core.h>

namespace orv {

namespace {

std::string lowerCased(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

PhotoAlbum::MovieCopier& movieCopier()
{
    // A function-local static is built on first use, so code running during static initialisation
    // in another source file cannot reach it before it exists.
    static PhotoAlbum::MovieCopier copier;
    return copier;
}

[[maybe_unused]] const bool movieCopierHook
    = registerLaunchHook("PhotoAlbum: movie copier", [] { return bool(movieCopier()); });

}

void PhotoAlbum::setMovieCopier(MovieCopier copier)
{
    movieCopier() = std::move(copier);
}

std::shared_ptr<PhotoAlbum> PhotoAlbum::create(std::filesystem::path picturesFolder)
{
    // std::make_shared cannot call the protected constructor, hence the plain new.
    return std::shared_ptr<PhotoAlbum>(new PhotoAlbum(std::move(picturesFolder)));
}

PhotoAlbum::PhotoAlbum(std::filesystem::path picturesFolder)
    : m_picturesFolder(std::move(picturesFolder))
{
}

std::filesystem::path PhotoAlbum::defaultPicturesFolder()
{
    // A variable that is set but empty counts as unset, here and for the two below.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return pictures;
    const char* homeText = std::getenv("HOME");
    std::filesystem::path home = homeText && *homeText ? homeText : "/tmp";
    const char* configText = std::getenv("XDG_CONFIG_HOME");
    auto config = configText && *configText ? std::filesystem::path(configText) : home / ".config";
    // Lines of the form XDG_PICTURES_DIR="$HOME/Pictures"; only a path under $HOME or an absolute one is taken.
    if (auto dirs = pf::readTextFile(config / "user-dirs.dirs"); !dirs.isError()) {
        std::string_view text = dirs.value();
        const std::string_view key = "XDG_PICTURES_DIR=\"";
        for (auto at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
            // The key counts only at the start of a line, so an entry commented out with a leading
            // # is passed over and the search goes on.
            if (at != 0 && text[at - 1] != '\n')
                continue;
            auto start = at + key.size();
            auto end = text.find('"', start);
            if (end == std::string_view::npos)
                break;
            auto value = std::string(text.substr(start, end - start));
            // Cutting six characters drops the slash as well: "$HOME/Pictures" leaves "Pictures",
            // which joins to the home folder. With the slash kept, the path would be absolute and
            // replace the home folder in the join.
            if (value.starts_with("$HOME/"))
                return home / value.substr(6);
            if (value.starts_with("/"))
                return value;
        }
    }
    return home / "Pictures";
}

std::optional<std::filesystem::path> PhotoAlbum::findAlbum(const std::string& name) const
{
    // The title is one path component: a title that would name another folder matches nothing.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return std::nullopt;
    auto folder = m_picturesFolder / name;
    if (!pf::isDirectory(folder))
        return std::nullopt;
    return folder;
}

pf::Result<std::filesystem::path> PhotoAlbum::createAlbum(const std::string& name) const
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("\"{}\" cannot name an album", name) };
    auto folder = m_picturesFolder / name;
    auto made = pf::createDirectories(folder);
    if (made.isError())
        return made.error();
    return folder;
}

pf::Result<std::filesystem::path> PhotoAlbum::albumFolder(const std::string& name) const
{
    // An empty result means either a missing folder or an unusable name; createAlbum checks the
    // name again and turns the second case into an error.
    if (auto found = findAlbum(name))
        return *found;
    return createAlbum(name);
}

std::filesystem::path PhotoAlbum::freeName(const std::filesystem::path& folder, const std::string& extension) const
{
    // The counter is shared by all albums and restarts with the process, so the existence check is
    // what skips names from earlier runs. With Orvane-000001.png and Orvane-000002.png present,
    // the first call for a PNG after a start gives Orvane-000003.png.
    static std::atomic<unsigned> counter { 0 };
    for (;;) {
        auto candidate = folder / fmt::format("Orvane-{:06}{}", ++counter, extension);
        if (!pf::fileExists(candidate))
            return candidate;
    }
}

pf::Result<std::string> PhotoAlbum::saveImage(
    const gfx::Image& image, const PictureFacts& facts, const std::string& albumName)
{
    auto folder = albumFolder(albumName);
    if (folder.isError())
        return folder.error();
    auto png = image.pngData();
    if (png.isError())
        return png.error();
    // The facts go into the encoded bytes before a target name is chosen, so a failure up to here
    // leaves at most a new album folder behind.
    auto tagged = withPictureFacts(png.value(), facts);
    if (tagged.isError())
        return tagged.error();
    auto target = freeName(folder.value(), ".png");
    auto written = pf::writeFileAtomically(target, tagged.value());
    if (written.isError())
        return written.error();
    return target.filename().string();
}

pf::Result<std::string> PhotoAlbum::saveVideo(
    const std::filesystem::path& movie, const PictureFacts& facts, const std::string& albumName)
{
    auto folder = albumFolder(albumName);
    if (folder.isError())
        return folder.error();
    auto target = freeName(folder.value(), movie.extension().string());
    pf::Result<void> copied;
    if (auto& copier = movieCopier()) {
        copied = copier(movie, target, facts);
    } else {
        // The comma expression makes the notice part of a static's initialiser, which runs once
        // per process however many movies are saved.
        static bool said = (pf::notice("the album copies movies without their date and place"), true);
        (void)said;
        copied = pf::copyItem(movie, target);
    }
    if (copied.isError())
        return copied.error();
    return target.filename().string();
}

std::optional<std::filesystem::path> PhotoAlbum::fetchAssetWithLocalIdentifier(const std::string& identifier) const
{
    auto albums = pf::listDirectory(m_picturesFolder);
    if (albums.isError())
        return std::nullopt;
    auto wanted = lowerCased(identifier);
    for (const auto& album : albums.value()) {
        auto folder = m_picturesFolder / album;
        if (!pf::isDirectory(folder))
            continue;
        // Within one album the exact name wins over one that differs only in case. The first album
        // with either kind of match ends the search, so a later album's exact match is not
        // considered.
        auto direct = folder / identifier;
        if (pf::fileExists(direct))
            return direct;
        auto files = pf::listDirectory(folder);
        if (files.isError())
            continue;
        for (const auto& file : files.value())
            if (lowerCased(file) == wanted)
                return folder / file;
    }
    return std::nullopt;
}

std::optional<gfx::Image> PhotoAlbum::loadThumbnailFromLocalIdentifier(const std::string& identifier) const
{
    auto file = fetchAssetWithLocalIdentifier(identifier);
    if (!file)
        return std::nullopt;
    auto image = gfx::Image::readFile(*file);
    if (image.isError())
        return std::nullopt;
    return scalePreservingAspectRatio(image.value(), { 100, 100 });
}

}
