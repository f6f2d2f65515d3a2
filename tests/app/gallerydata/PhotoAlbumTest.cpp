#include "app/gallerydata/PhotoAlbum.h"

#include "platform/core/FileSystem.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace orv {
namespace {

gfx::Image wide()
{
    std::vector<std::uint8_t> rgba(400 * 200 * 4, 90);
    return gfx::Image::fromRGBA(rgba.data(), 400, 200, 400 * 4);
}

TEST(PhotoAlbumTest, AlbumsAreFoundByTheirExactTitleAndMadeOnFirstSave)
{
    test::TempHome home;
    auto album = PhotoAlbum::create(home.path() / "Pictures");
    const std::string title = "Bob's \"Big\" %@ Day";
    EXPECT_FALSE(album->findAlbum(title));
    auto saved = album->saveImage(wide(), loc::Coordinate { 51.5, -0.12 }, title);
    ASSERT_FALSE(saved.isError());
    ASSERT_TRUE(album->findAlbum(title));
    EXPECT_FALSE(album->findAlbum("Bob"));
    auto again = album->saveImage(wide(), std::nullopt, title);
    ASSERT_FALSE(again.isError());
    EXPECT_NE(saved.value(), again.value()) << "a second picture never replaces the first";
    auto place = pf::readTextFile(*album->findAlbum(title) / (saved.value().substr(0, saved.value().size() - 4) + ".location"));
    ASSERT_FALSE(place.isError());
    EXPECT_EQ(place.value(), "51.5 -0.12\n");

    EXPECT_TRUE(album->createAlbum("../outside").isError()) << "a title cannot name another folder";
    EXPECT_TRUE(album->saveImage(wide(), std::nullopt, "..").isError());
}

TEST(PhotoAlbumTest, ThePicturesFolderIsTheDesktopsOwn)
{
    test::TempHome home;
    auto saved = [](const char* name) { auto v = std::getenv(name); return v ? std::optional<std::string>(v) : std::nullopt; };
    auto previousHome = saved("HOME"), previousConfig = saved("XDG_CONFIG_HOME"), previousPictures = saved("XDG_PICTURES_DIR");
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(PhotoAlbum::defaultPicturesFolder(), home.path() / "Pictures");
    ASSERT_FALSE(pf::createDirectories(home.path() / ".config").isError());
    ASSERT_FALSE(pf::writeFileAtomically(home.path() / ".config" / "user-dirs.dirs",
        std::string_view("# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n")).isError());
    EXPECT_EQ(PhotoAlbum::defaultPicturesFolder(), home.path() / "Bilder");
    ::setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
    EXPECT_EQ(PhotoAlbum::defaultPicturesFolder(), std::filesystem::path("/srv/pictures"));
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("HOME", previousHome);
    restore("XDG_CONFIG_HOME", previousConfig);
    restore("XDG_PICTURES_DIR", previousPictures);
}

TEST(PhotoAlbumTest, AssetsAreFoundAgainByTheirIdentifierWhateverTheLetterCase)
{
    test::TempHome home;
    auto album = PhotoAlbum::create(home.path() / "Pictures");
    auto saved = album->saveImage(wide(), std::nullopt, "Orvane Pro");
    ASSERT_FALSE(saved.isError());
    auto upper = saved.value();
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_TRUE(album->fetchAssetWithLocalIdentifier(saved.value()));
    EXPECT_TRUE(album->fetchAssetWithLocalIdentifier(upper));
    EXPECT_FALSE(album->fetchAssetWithLocalIdentifier("missing.png"));
    auto thumb = album->loadThumbnailFromLocalIdentifier(saved.value());
    ASSERT_TRUE(thumb);
    EXPECT_LE(thumb->size().width, 100);
    EXPECT_LE(thumb->size().height, 100);

    auto movie = home.path() / "clip.m4v";
    ASSERT_FALSE(pf::writeFileAtomically(movie, std::string_view("frames")).isError());
    auto video = album->saveVideo(movie, "Orvane Pro");
    ASSERT_FALSE(video.isError());
    EXPECT_TRUE(video.value().ends_with(".m4v"));
    EXPECT_TRUE(pf::fileExists(movie)) << "the gallery keeps its own movie";
    EXPECT_FALSE(album->loadThumbnailFromLocalIdentifier(video.value()));
}

}
}
