/*
 * Saves pictures and movies into titled albums under a temporary home, then checks what lands on
 * disk. Saving returns an identifier, which the tests pass back to the album to get the file or
 * its thumbnail. The written tags are read by the exiftool program rather than by the album's own
 * code, so a picture is judged as other software sees it. The last test covers the text rules that
 * turn a lens description into a focal length and a model name.
 */
#include "app/gallerydata/PhotoAlbum.h"

#include "platform/core/FileSystem.h"
#include "platform/graphics/Image.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

namespace orv {
namespace {

// At 400 by 200 the picture is larger than the thumbnail limit of 100 checked below, so a
// thumbnail has to be scaled down.
gfx::Image wide()
{
    std::vector<std::uint8_t> rgba(400 * 200 * 4, 90);
    return gfx::Image::fromRGBA(rgba.data(), 400, 200, 400 * 4);
}

TEST(PhotoAlbumTest, AlbumsAreFoundByTheirExactTitleAndMadeOnFirstSave)
{
    test::TempHome home;
    auto album = PhotoAlbum::create(home.path() / "Pictures");
    // Quotes and a format specifier would upset a title that was pasted into a query or a format
    // string; here they have to survive as plain text.
    const std::string title = "Bob's \"Big\" %@ Day";
    EXPECT_FALSE(album->findAlbum(title));
    PictureFacts london;
    london.location = loc::Coordinate { 51.5, -0.12 };
    auto saved = album->saveImage(wide(), london, title);
    ASSERT_FALSE(saved.isError());
    ASSERT_TRUE(album->findAlbum(title));
    // The beginning of an existing title is no match.
    EXPECT_FALSE(album->findAlbum("Bob"));
    auto again = album->saveImage(wide(), {}, title);
    ASSERT_FALSE(again.isError());
    EXPECT_NE(saved.value(), again.value()) << "a second picture never replaces the first";

    // Both titles would lead out of the pictures folder as path components, so creating and saving
    // have to return an error.
    EXPECT_TRUE(album->createAlbum("../outside").isError()) << "a title cannot name another folder";
    EXPECT_TRUE(album->saveImage(wide(), {}, "..").isError());
}

TEST(PhotoAlbumTest, ThePicturesFolderIsTheDesktopsOwn)
{
    test::TempHome home;
    // The value is copied into a string because a later setenv may invalidate the pointer from
    // getenv. No value means unset, which is kept apart from set but empty.
    auto saved = [](const char* name) {
        auto v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto previousHome = saved("HOME"), previousConfig = saved("XDG_CONFIG_HOME"),
         previousPictures = saved("XDG_PICTURES_DIR");
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_PICTURES_DIR");
    // With neither the variable nor a user-dirs file present, the folder falls back to Pictures in
    // the home.
    EXPECT_EQ(PhotoAlbum::defaultPicturesFolder(), home.path() / "Pictures");
    ASSERT_FALSE(pf::createDirectories(home.path() / ".config").isError());
    // The comment and the desktop entry have to be skipped, and $HOME inside the value has to be
    // expanded.
    ASSERT_FALSE(pf::writeFileAtomically(home.path() / ".config" / "user-dirs.dirs",
        std::string_view("# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"))
                     .isError());
    EXPECT_EQ(PhotoAlbum::defaultPicturesFolder(), home.path() / "Bilder");
    ::setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
    // The user-dirs file is still there, so this shows that the environment variable wins over it.
    EXPECT_EQ(PhotoAlbum::defaultPicturesFolder(), std::filesystem::path("/srv/pictures"));
    // A variable that was unset before is removed again rather than set to an empty text, so later
    // tests in the process find the environment as it was.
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
    auto saved = album->saveImage(wide(), {}, "Orvane Pro");
    ASSERT_FALSE(saved.isError());
    auto upper = saved.value();
    // The character is taken as unsigned because toupper is undefined for negative values other
    // than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_TRUE(album->fetchAssetWithLocalIdentifier(saved.value()));
    EXPECT_TRUE(album->fetchAssetWithLocalIdentifier(upper));
    EXPECT_FALSE(album->fetchAssetWithLocalIdentifier("missing.png"));
    auto thumb = album->loadThumbnailFromLocalIdentifier(saved.value());
    ASSERT_TRUE(thumb);
    EXPECT_LE(thumb->size().width, 100);
    EXPECT_LE(thumb->size().height, 100);

    auto movie = home.path() / "clip.m4v";
    // The content isn't a real movie, so saving has to work without decoding it.
    ASSERT_FALSE(pf::writeFileAtomically(movie, std::string_view("frames")).isError());
    auto video = album->saveVideo(movie, {}, "Orvane Pro");
    ASSERT_FALSE(video.isError());
    EXPECT_TRUE(video.value().ends_with(".m4v"));
    EXPECT_TRUE(pf::fileExists(movie)) << "the gallery keeps its own movie";
    EXPECT_FALSE(album->loadThumbnailFromLocalIdentifier(video.value()));
}

/// The tags exiftool reads from the file, by "Group:Tag" name, as numbers where they are numbers.
nlohmann::json exiftool(const std::filesystem::path& file)
{
    // Asks for JSON (-j) with plain numbers (-n), group names in the keys (-G) and duplicate tags
    // kept (-a), so EXIF and XMP values can be checked separately.
    std::string command = "exiftool -j -n -G -a '" + file.string() + "'";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    // Parsing is set not to throw. If exiftool is missing or prints nothing usable, the result is
    // an empty object, and the first ASSERT on a tag then fails with a readable message. Good
    // output is an array with one object per file.
    auto json = nlohmann::json::parse(text, nullptr, false);
    return json.is_array() && !json.empty() ? json[0] : nlohmann::json::object();
}

TEST(PhotoAlbumTest, APictureCarriesItsPlaceDateCameraAndLens)
{
    test::TempHome home;
    auto album = PhotoAlbum::create(home.path() / "Pictures");
    struct Case {
        const char* why;
        loc::Coordinate place;
        const char* zone;
        const char* localDate;
        const char* offset;
    };
    // All cases share one instant, 1700000000, which is 2023-11-14 22:13:20 UTC. Madrid adds one
    // hour, giving 23:13:20; Sydney adds eleven and passes midnight to 09:13:20 on the 15th, while
    // the GPS date stays on the 14th.
    const Case cases[] = {
        { "Madrid in November", { 40.4168, -3.7038 }, "Europe/Madrid", "2023:11:14 23:13:20", "+01:00" },
        { "south and east: Sydney", { -33.8688, 151.2093 }, "Australia/Sydney", "2023:11:15 09:13:20", "+11:00" },
        { "no zone: the device's (UTC)", { 64.1466, -21.9426 }, "", "2023:11:14 22:13:20", "+00:00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PictureFacts facts;
        facts.location = c.place;
        facts.taken = pf::Date { 1700000000 };
        facts.timeZone = c.zone;
        facts.cameraMake = "Kestrel";
        facts.camera = "Kestrel LF";
        facts.lensMake = "Cooke";
        facts.lens = "Cooke S4/i";
        facts.focalLength = 32.5;
        auto saved = album->saveImage(wide(), facts, "Orvane Pro");
        ASSERT_FALSE(saved.isError()) << saved.error().message;
        auto file = *album->fetchAssetWithLocalIdentifier(saved.value());
        auto tags = exiftool(file);
        ASSERT_TRUE(tags.contains("EXIF:GPSLatitude")) << tags.dump(1);
        // EXIF keeps the latitude without a sign and the hemisphere in a separate tag, so -33.8688
        // is read as 33.8688 with "S" and the sign is put back here. The tolerance covers rounding
        // in the stored fractions.
        EXPECT_NEAR(tags["EXIF:GPSLatitude"].get<double>() * (tags["EXIF:GPSLatitudeRef"] == "S" ? -1 : 1),
            c.place.latitude, 1e-5);
        EXPECT_NEAR(tags["EXIF:GPSLongitude"].get<double>() * (tags["EXIF:GPSLongitudeRef"] == "W" ? -1 : 1),
            c.place.longitude, 1e-5);
        ASSERT_TRUE(tags.contains("XMP:GPSLatitude")) << "the XMP carries the place too";
        // The XMP values are read with their sign already applied, so no hemisphere tag is needed.
        EXPECT_NEAR(tags["XMP:GPSLatitude"].get<double>(), c.place.latitude, 1e-5);
        EXPECT_NEAR(tags["XMP:GPSLongitude"].get<double>(), c.place.longitude, 1e-5);
        EXPECT_EQ(tags["EXIF:DateTimeOriginal"], c.localDate);
        EXPECT_EQ(tags["EXIF:OffsetTimeOriginal"], c.offset);
        // XMP holds the local time and its offset in one text, where EXIF splits them over two
        // tags.
        EXPECT_EQ(tags["XMP:DateTimeOriginal"], std::string(c.localDate) + c.offset);
        EXPECT_EQ(tags["EXIF:GPSDateStamp"], "2023:11:14") << "the satellites' date is UTC";
        EXPECT_EQ(tags["EXIF:Make"], "Kestrel");
        EXPECT_EQ(tags["EXIF:Model"], "Kestrel LF");
        EXPECT_EQ(tags["XMP:Make"], "Kestrel");
        EXPECT_EQ(tags["XMP:Model"], "Kestrel LF");
        EXPECT_EQ(tags["EXIF:LensMake"], "Cooke");
        EXPECT_EQ(tags["EXIF:LensModel"], "Cooke S4/i");
        EXPECT_EQ(tags["XMP:LensMake"], "Cooke");
        EXPECT_EQ(tags["XMP:LensModel"], "Cooke S4/i");
        EXPECT_DOUBLE_EQ(tags["EXIF:FocalLength"].get<double>(), 32.5);
        EXPECT_DOUBLE_EQ(tags["XMP:FocalLength"].get<double>(), 32.5);
        auto back = gfx::Image::readFile(file);
        ASSERT_FALSE(back.isError()) << "the tagged picture still reads";
        EXPECT_EQ(back.value().pixelWidth(), 400);
    }

    // A shot without a place or date carries neither.
    auto bare = album->saveImage(wide(), {}, "Orvane Pro");
    ASSERT_FALSE(bare.isError());
    auto tags = exiftool(*album->fetchAssetWithLocalIdentifier(bare.value()));
    EXPECT_FALSE(tags.contains("EXIF:GPSLatitude"));
    EXPECT_FALSE(tags.contains("EXIF:DateTimeOriginal"));
    EXPECT_FALSE(tags.contains("EXIF:FocalLength"));
    EXPECT_FALSE(tags.contains("EXIF:LensMake"));
    EXPECT_FALSE(tags.contains("EXIF:Make")) << "no maker is made up";
}

TEST(PhotoAlbumTest, ALensTextGivesItsFocalLengthAndTheModelLeadsWithItsMaker)
{
    // Blanks before the number and a mark after the unit are accepted. Text without a number,
    // zero, negative values, "nan" and an implausibly large length give no value, so no false
    // focal length reaches a picture's tags.
    const std::pair<const char*, std::optional<double>> lengths[] = {
        { "35mm", 35.0 },
        { "24.5mm", 24.5 },
        { "35mm*", 35.0 },
        { " 18mm", 18.0 },
        { "", std::nullopt },
        { "mm", std::nullopt },
        { "0mm", std::nullopt },
        { "-35mm", std::nullopt },
        { "nanmm", std::nullopt },
        { "99999mm", std::nullopt },
    };
    for (const auto& [text, length] : lengths)
        EXPECT_EQ(focalLengthOfLensText(text), length) << '"' << text << '"';

    // The maker is put in front unless the model already starts with it as a whole word, in either
    // letter case. "Zeissler 50" merely begins with the same letters, so it becomes "Zeiss
    // Zeissler 50". If either part is empty, the other stands alone without a stray space.
    const std::tuple<const char*, const char*, const char*> models[] = {
        { "Cooke", "S4/i", "Cooke S4/i" },
        { "Cooke", "Cooke Panchro/i Classic", "Cooke Panchro/i Classic" },
        { "Cooke", "cooke S4/i", "cooke S4/i" },
        { "Zeiss", "Zeissler 50", "Zeiss Zeissler 50" },
        { "", "S4/i", "S4/i" },
        { "Cooke", "", "Cooke" },
    };
    for (const auto& [maker, model, shown] : models)
        EXPECT_EQ(lensModelWithMaker(maker, model), shown) << maker << " / " << model;
}

}
}
