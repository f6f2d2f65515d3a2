// The shot, scene and project records and their derived names and texts.
#include "app/gallerydata/BackupRecords.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/gallerydata/StemText.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Calendar.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyedArchive.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

class GalleryRecordsTest : public test::GalleryFixture {
protected:
    // Half a second is exact in binary floating point, so the stem comes out as 1700000000.5 with
    // no further digits.
    std::shared_ptr<PhotoMetadata> shot()
    {
        auto row = handler->newMetaData();
        row->setTakenDate(1700000000.5);
        return row;
    }
    // Asking twice for one title gives the same project, which the export name test relies on when
    // it asks for "Feature" again.
    std::shared_ptr<ProjectFolder> project(const std::string& title = "Feature")
    {
        return handler->fetchOrCreateProjectFolderWith(title);
    }
};

// Each case is checked in both directions, because a capture time has to survive being written
// into a file name and read back. The doubles are compared exactly for that reason.
TEST(StemTextTest, ShortestDecimalWithAPoint)
{
    struct Case {
        double seconds;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        { 1700000000.5, "1700000000.5", "half a second" },
        { 1700000000.0, "1700000000.0", "a whole second keeps .0" },
        { 1700000000.123456, "1700000000.123456", "the digits that read back the same" },
        { 1e22, "10000000000000000000000.0", "no exponent" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(stemText(c.seconds), c.text);
        EXPECT_EQ(stemValue(c.text), c.seconds);
    }
    // Text that is no number gives an empty result, not zero, which would be a valid time.
    EXPECT_FALSE(stemValue("IMG_00012"));
    // Only the last extension is cut off; the earlier point belongs to the stem.
    EXPECT_EQ(stemOfPropertyListName("1700000000.5.plist"), "1700000000.5");
}

TEST_F(GalleryRecordsTest, FileNamesShareTheCaptureStem)
{
    auto row = shot();
    EXPECT_EQ(row->imageName(), "1700000000.5.png");
    EXPECT_EQ(row->thumbName(), "1700000000.5_thumb.png");
    EXPECT_EQ(row->zipName(), "1700000000.5.zip");
    // The leading dot and the .icloud ending around the thumbnail's name are the form iCloud Drive
    // gives the placeholder of a file that is not downloaded yet.
    EXPECT_EQ(row->icloudName(), ".1700000000.5_thumb.png.icloud");
    EXPECT_EQ(row->referenceImageName(), "1700000000.5_reference.png");
    EXPECT_EQ(row->mapImageName(), "1700000000.5_map.png");
    EXPECT_EQ(row->fileName(), row->imageName());
    // fileName() follows the image type: the same row gives its .png as a still and its .m4v as a
    // movie, on one stem.
    row->setImageType(PhotoMetadata::ImageType::movie);
    EXPECT_EQ(row->fileName(), "1700000000.5.m4v");
}

TEST_F(GalleryRecordsTest, FutureCaptureTimeIsPulledBackOnce)
{
    auto row = shot();
    // Lies ahead of the fixture's present by the whole gap between 1970 and 2001, as a time does
    // when that gap is added once too often.
    double future = test::galleryNow + pf::Date::referenceDateOffset;
    row->setTakenDate(future);
    // Read before imageName(), because that call is the one that corrects the date. Taken
    // afterwards, this name could no longer show that thumbName() leaves the date alone.
    auto thumbBefore = row->thumbName();
    EXPECT_EQ(row->imageName(), stemText(future - pf::Date::referenceDateOffset) + ".png");
    EXPECT_EQ(thumbBefore, stemText(future) + "_thumb.png") << "the thumbnail name does not correct";
    // The date has already been corrected by imageName() here, so a second subtraction would put
    // it a full gap too early.
    EXPECT_DOUBLE_EQ(row->correctedDate(), future - pf::Date::referenceDateOffset) << "only once";
}

TEST_F(GalleryRecordsTest, AShotFromAClockALittleAheadKeepsItsNames)
{
    // Received from a device whose clock runs a minute ahead: its files arrive under the names it gave them.
    auto row = shot();
    // This time is in the future too, but only by about a minute. The correction must not start
    // for it, or the row would look for files under names that the sending device never used.
    double ahead = test::galleryNow + 60.25;
    row->setTakenDate(ahead);
    EXPECT_EQ(row->imageName(), stemText(ahead) + ".png");
    EXPECT_EQ(row->imageName(), row->rawStem() + ".png");
    // Reading the name must not have written a changed date back to the row.
    EXPECT_DOUBLE_EQ(row->takenDate(), ahead);
}

TEST_F(GalleryRecordsTest, PropertyListKeepsEveryAttributeWithTimesAsDatesFrom2001)
{
    auto row = shot();
    // Set by attribute name, the same names that serve as keys in the list read back below.
    row->setValue("chosenDate", 1000.0);
    row->setNotes("Wide on the bridge");
    ASSERT_FALSE(row->saveAsPlist().isError());
    auto bytes = pf::readFile(shell::getCurrentFolderPath() / row->plistName());
    ASSERT_FALSE(bytes.isError());
    auto root = pf::unarchiveRootObject(bytes.value());
    ASSERT_FALSE(root.isError());
    auto dict = root.value().asDictionary();
    ASSERT_TRUE(dict);
    // Attributes without a value are counted too: timezone was never set and is still present, as
    // a null. Adding or removing an attribute of the shot changes this number.
    EXPECT_EQ(dict->size(), 48u);
    // The row's number goes into the list unshifted and is counted from 2001 there, so a reader
    // has to use the same reference to get 1700000000.5 back.
    EXPECT_EQ(dict->at("takenDate"), pf::PropertyList(pf::Date::fromReferenceDate(1700000000.5)));
    EXPECT_EQ(dict->at("chosenDate"), pf::PropertyList(pf::Date::fromReferenceDate(1000)));
    EXPECT_EQ(dict->at("notes"), pf::PropertyList("Wide on the bridge"));
    EXPECT_EQ(dict->at("timezone").type(), pf::PropertyList::Type::null);
    EXPECT_EQ(dict->at("imageType"), pf::PropertyList(0));
}

TEST_F(GalleryRecordsTest, ZipHoldsThumbnailListAndPictureAndFailsWithoutThem)
{
    auto row = shot();
    auto folder = shell::getCurrentFolderPath();
    // Has to come first, while the folder holds none of the three files. The thumbnail, the
    // picture and the list are then written one by one before the second try.
    EXPECT_FALSE(row->zipUpFiles()) << "no files yet";
    ASSERT_FALSE(picture().writePng(folder / row->thumbName()).isError());
    ASSERT_FALSE(picture().writePng(folder / row->imageName()).isError());
    ASSERT_FALSE(row->saveAsPlist().isError());
    auto zip = row->zipUpFiles();
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->filename(), "1700000000.5.zip");

    // Every entry of the archive's directory is dated as the shot was taken, in local time, to the even second.
    auto bytes = pf::readFile(*zip);
    ASSERT_FALSE(bytes.isError());
    const auto& data = bytes.value();
    // ZIP stores its numbers with the low byte first: the bytes 0x34 0x12 read as 0x1234.
    auto half = [&](std::size_t at) { return unsigned(data[at]) | unsigned(data[at + 1]) << 8; };
    auto taken = pf::Calendar::gregorian().components(row->dateTaken());
    int entries = 0;
    // Looks at every position for PK 1 2, which opens an entry of the central directory. The fixed
    // part of such an entry is 46 bytes long, so the bound keeps the reads at offsets 12 to 15
    // inside the data. The headers in front of the file contents start with PK 3 4 and do not
    // match.
    for (std::size_t at = 0; at + 46 <= data.size(); ++at) {
        if (data[at] != 'P' || data[at + 1] != 'K' || data[at + 2] != 1 || data[at + 3] != 2)
            continue;
        ++entries;
        // Both are packed MS-DOS values. The date has seven bits of years since 1980, four of
        // month and five of day: 22382 splits into 43, 11 and 14, which is 14 November 2023. The
        // time has five bits of hour, six of minute and five of seconds.
        unsigned time = half(at + 12), date = half(at + 14);
        EXPECT_EQ(int(date >> 9) + 1980, taken.year);
        EXPECT_EQ(int(date >> 5 & 15), taken.month);
        EXPECT_EQ(int(date & 31), taken.day);
        EXPECT_EQ(int(time >> 11), taken.hour);
        EXPECT_EQ(int(time >> 5 & 63), taken.minute);
        // Seconds are stored halved, so odd ones lose one: 21 is kept as 10 and reads back as 20.
        // The integer division on the right drops the same second.
        EXPECT_EQ(int(time & 31) * 2, taken.second / 2 * 2);
    }
    EXPECT_EQ(entries, 3) << "thumbnail, property list and picture";
}

TEST_F(GalleryRecordsTest, DeletingAStillRemovesItsFilesButNotAMovieOfTheSameStem)
{
    auto row = shot();
    auto folder = shell::getCurrentFolderPath();
    // The files only need to exist, since deletion goes by name. The row keeps its default type, a
    // still, so the movie on the same stem is not its own file.
    for (auto name : { row->imageName(), row->thumbName(), row->movieName() })
        ASSERT_FALSE(pf::writeFileAtomically(folder / name, std::string_view("x")).isError());
    (void)row->save();
    row->deleteThisItem();
    // The names are written out because the row they came from has been deleted by now.
    EXPECT_FALSE(pf::fileExists(folder / "1700000000.5.png"));
    EXPECT_FALSE(pf::fileExists(folder / "1700000000.5_thumb.png"));
    EXPECT_TRUE(pf::fileExists(folder / "1700000000.5.m4v"));
    EXPECT_TRUE(row->isDeleted());
}

TEST_F(GalleryRecordsTest, ShotDerivedValues)
{
    auto row = shot();
    EXPECT_TRUE(row->hasNoLocation());
    row->setShotType("MCU");
    EXPECT_EQ(row->currentShotType(), 4);
    row->setShotType("ZOOM");
    // An unknown shot type gives no index, just as a missing one does, so the result alone does
    // not tell the two apart.
    EXPECT_FALSE(row->currentShotType());
    row->setShotType(std::nullopt);
    EXPECT_FALSE(row->currentShotType());
    // The offset is in hours and may have a fraction; without a time zone it is 0.
    EXPECT_EQ(row->timeZoneOffset(), 0);
    row->setTimezone("Asia/Kolkata");
    EXPECT_DOUBLE_EQ(row->timeZoneOffset(), 5.5);
    row->setTimezone("Europe/London");
    // London is at 0 in winter and 1 in summer, so the result shows that the offset is worked out
    // for the shot's date. This number counts from 1970.
    row->setValue("chosenDate", 1688169600.0); // 1 July 2023: summer time
    EXPECT_DOUBLE_EQ(row->timeZoneOffset(), 1);
    EXPECT_DOUBLE_EQ(row->asp(), 1.78) << "no thumbnail and no ratio";
    auto size = row->videoSize();
    // Both sides are multiples of 16, 81 and 46 times, so the size only comes near the ratio: 1296
    // / 736 is about 1.76.
    EXPECT_EQ(size.width, 1296);
    EXPECT_EQ(size.height, 736);
    // Written only after the fallback has been checked, because the ratio is taken from the
    // thumbnail once there is one: 400 / 300.
    ASSERT_FALSE(picture(400, 300).writePng(shell::getCurrentFolderPath() / row->thumbName()).isError());
    EXPECT_NEAR(row->asp(), 4.0 / 3.0, 1e-9);
    EXPECT_NEAR(row->aspectRatio(), 4.0 / 3.0, 1e-9);
}

TEST_F(GalleryRecordsTest, ShotTexts)
{
    auto row = shot();
    EXPECT_FALSE(row->hasCompassDirection()) << "a new row has no heading until one is written";
    EXPECT_FALSE(row->hasTilt());
    struct Case {
        double tilt, heading;
        const char* tiltString;
        const char* tiltAsWords;
        const char* direction;
        const char* why;
    };
    // The middle case has two halves: 12.5 and 22.5 round to the even 12 and 22. The sector is
    // chosen from the unrounded heading, since north-east begins at 22.5 and a rounded 22 would
    // still be north. North reaches from 337.5 to 22.5, which covers 350, and 123 lies in the
    // south-east sector from 112.5 to 157.5.
    const Case cases[] = {
        { 0, 350, "0° (D)", "Tilt: 0° Up", "350° (N)", "level counts as down in short, up in words" },
        { -12.5, 22.5, "-12° (D)", "Tilt: 12° Down", "22° (NE)", "ties go to even; sectors apart from rounding" },
        { 8, 123, "8° (U)", "Tilt: 8° Up", "123° (SE)", "up" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        row->setTilt(c.tilt);
        row->setCompassDirection(c.heading);
        EXPECT_EQ(row->tiltString(), c.tiltString);
        EXPECT_EQ(row->tiltAsWords(), c.tiltAsWords);
        EXPECT_EQ(row->directionString(), c.direction);
    }
    // A shot taken without a heading says so wherever its bearing is written.
    row->clearCompassDirection();
    EXPECT_FALSE(row->hasCompassDirection());
    EXPECT_EQ(row->directionString(), "unknown");
    EXPECT_EQ(row->bearingString(), "Bearing: unknown");
    // The tilt of 8 is left from the last case; only the bearing has been cleared.
    EXPECT_EQ(row->tiltAndBearing(), "8° (U) Bearing unknown");
    EXPECT_EQ(row->fullTiltAndBearing(), "Tilt: 8° Up, Bearing: unknown");
    EXPECT_EQ(row->fullTiltAndBearingBroken(), "Tilt: 8° Up\nBearing: unknown");
    // Zero has to stay distinct from no heading, so code that tests the number instead of
    // hasCompassDirection() would lose north.
    row->setCompassDirection(0);
    EXPECT_EQ(row->tiltAndBearing(), "8° (U) 0° (N)") << "north is a heading";
    // A shot taken without a motion sensor says so of its tilt, rather than level.
    EXPECT_TRUE(row->hasTilt());
    row->clearTilt();
    EXPECT_FALSE(row->hasTilt());
    EXPECT_EQ(row->tiltString(), "unknown");
    EXPECT_EQ(row->tiltAsWords(), "Tilt: unknown");
    row->clearCompassDirection();
    EXPECT_EQ(row->fullTiltAndBearing(), "Tilt: unknown, Bearing: unknown");
    EXPECT_FALSE(shot()->hasTilt()) << "a new row has no tilt until one is written";
    row->setLatitude(51.5);
    row->setLongitude(0);
    row->setAddress("Tower Bridge");
    EXPECT_EQ(row->latLongString(), "NO LOCATION");
    EXPECT_EQ(row->fullAddressString(), "Tower Bridge \nNO LOCATION ///");
    EXPECT_EQ(row->helpfulTitle(), "No Title");
    EXPECT_EQ(row->helpfulNotes(), "No Note");
    EXPECT_FALSE(row->shotNumberAndImageTitle());
    EXPECT_EQ(row->sceneAndSceneDescription(), "");
    EXPECT_FALSE(row->userTakenBy());
    // The text has minutes and seconds only. 59.5 rounds up to 60 and carries into the minute, and
    // 3723 seconds, which is 1 h 2 min 3 s, shows as 02:03 without its hour.
    EXPECT_EQ(prettyTimeCode(59.5), "01:00");
    EXPECT_EQ(prettyTimeCode(3723), "02:03");
    // The total comes first, then hours, minutes and seconds. The fraction is dropped, and 3723 is
    // 1 * 3600 + 2 * 60 + 3.
    EXPECT_EQ(TimeCodeParts::of(3723.4), (TimeCodeParts { 3723, 1, 2, 3 }));
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the split;
    // it gives the empty parts.
    EXPECT_EQ(TimeCodeParts::of(std::nan("")), TimeCodeParts {});
}

TEST_F(GalleryRecordsTest, ExportNamesFollowProjectSceneAndPosition)
{
    auto scene = project("Feature")->returnNewScene(std::int64_t { 12 }, "A");
    auto row = shot();
    // Without a folder there is no project, scene or position to build a name from, so the capture
    // name is used and the picture keeps its .png.
    EXPECT_EQ(row->exportFileNameString(ExportType::simple), "1700000000.5.png") << "no folder";
    row->setFolder(scene);
    // The parts are project, scene with its letter, position in the scene and a mark for the
    // export type. The type also decides the extension: S1 goes with .jpg, S3 with .pdf.
    EXPECT_EQ(row->exportFileNameString(ExportType::simple), "Feature_Sc12A_1_S1.jpg");
    EXPECT_EQ(row->exportFileNameString(ExportType::shotplan), "Feature_Sc12A_1_S3.pdf");
    // Every shot's plan carries the number its page shows, so the plans of one scene stay apart.
    auto fifth = shot();
    fifth->setFolder(scene);
    // The order counts from 0 and the shown position from 1, so 4 becomes shot 5. The four shots
    // added next bring the scene to six.
    fifth->setFolderOrder(4);
    for (int more = 0; more < 4; ++more)
        shot()->setFolder(scene);
    ASSERT_EQ(fifth->imagePosition(), std::optional<std::string>("Shot 5 of 6"));
    EXPECT_EQ(fifth->exportFileNameString(ExportType::shotplan), "Feature_Sc12A_5_S3.pdf");
    row->setImageType(PhotoMetadata::ImageType::movie);
    EXPECT_EQ(row->exportFileNameString(ExportType::none), "Feature_Sc12A_1_RAW.m4v");
    // A scene made from a title has no number, so the title itself goes into the file name. Its
    // point is removed, its space stays.
    auto plain = project("Feature")->returnNewScene(std::optional<std::string>("Day 1.5"));
    EXPECT_EQ(plain->projectAndSceneFileName(), "Feature_Day 15");
    // The row became a movie above, yet it keeps its position and is still counted in the total.
    EXPECT_EQ(row->imagePosition(), std::optional<std::string>("Shot 1 of 6"));
}

TEST_F(GalleryRecordsTest, PaletteIsStoredAsHexAndReadBack)
{
    auto row = shot();
    EXPECT_FALSE(row->paletteColors()) << "no picture, no stored palette";
    row->setValue("colours", "#ffa800");
    EXPECT_FALSE(row->savedColors()) << "one colour without a separator is no palette";
    // The text is split at each semicolon, and the one at the end opens a third piece. Two written
    // colours therefore read back as three.
    row->setValue("colours", "#ffa800;#1e90ff;");
    auto colors = row->savedColors();
    ASSERT_TRUE(colors);
    ASSERT_EQ(colors->size(), 3u);
    EXPECT_EQ(colors->back(), gfx::Color::fromHex(0xff0000)) << "the empty last piece reads as red";
    row->setPaletteColors({});
    EXPECT_EQ(row->colours(), std::optional<std::string>(""));
    auto computed = paletteOfImage(picture());
    ASSERT_TRUE(computed);
    // Palette colours are computed from the pixels, so each channel may be off by less than 3
    // steps of 255. The whole palette is searched, because the order of its colours is not
    // checked.
    auto near = [&](double r, double g, double b) {
        return std::any_of(computed->begin(), computed->end(), [&](const gfx::Color& c) {
            return std::abs(c.red() * 255 - r) < 3 && std::abs(c.green() * 255 - g) < 3
                && std::abs(c.blue() * 255 - b) < 3;
        });
    };
    EXPECT_TRUE(near(200, 40, 30)) << "the red half";
    EXPECT_TRUE(near(20, 90, 210)) << "the blue half";
    // 64 by 64 opaque white pixels of four bytes each; the last argument below is the length of a
    // row in bytes. With white ignored no colour is left, and the result is none instead of an
    // empty palette.
    std::vector<std::uint8_t> white(64 * 64 * 4, 255);
    EXPECT_FALSE(paletteOfImage(gfx::Image::fromRGBA(white.data(), 64, 64, 64 * 4))) << "white is ignored";
}

TEST_F(GalleryRecordsTest, SceneTitlesAndSlugLines)
{
    auto owner = project();
    struct Case {
        std::int64_t number;
        // A dash stands for no letter: "-" with 12 reads "Sc. 12", "A" reads "Sc. 12A".
        const char* letter;
        SceneFolder::InteriorExterior inside;
        const char* location;
        SceneFolder::TimeOfDay time;
        const char* title;
        const char* slug;
        const char* why;
    };
    using IE = SceneFolder::InteriorExterior;
    using T = SceneFolder::TimeOfDay;
    const Case cases[] = {
        { 12, "-", IE::interior, "Kitchen", T::day, "Sc. 12", "INT. KITCHEN - DAY", "all set" },
        { 12, "A", IE::exterior, nullptr, T::none, "Sc. 12A", "EXT.", "exterior only" },
        { 3, "-", IE::none, "Roof", T::night, "Sc. 3", "ROOF - NIGHT", "no interior or exterior" },
        { 4, "-", IE::none, "-", T::day, "Sc. 4", " - DAY", "a dash location is dropped" },
        { 5, "-", IE::none, nullptr, T::none, "Sc. 5", nullptr, "nothing set" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto scene = owner->returnNewScene(c.number, c.letter == std::string("-") ? "-" : c.letter);
        // returnNewScene gives null for a number and letter the project already has. A scene 100
        // higher then serves, and setSceneNumber below gives it the number of the case.
        if (!scene)
            scene = owner->returnNewScene(c.number + 100, "-");
        scene->setSceneNumber(c.number);
        scene->setIntExt(c.inside);
        // A std::string must not be built from a null pointer, so the missing location is turned
        // into an empty optional first.
        scene->setLocation(c.location ? std::optional<std::string>(c.location) : std::nullopt);
        scene->setTod(c.time);
        EXPECT_EQ(scene->fullFolderTitle(), c.title);
        EXPECT_EQ(scene->scriptLocation(), c.slug ? std::optional<std::string>(c.slug) : std::nullopt);
    }
    auto kitchen = owner->returnNewScene(std::int64_t { 40 }, "-");
    kitchen->setLocation("Kitchen");
    kitchen->setTod(T::day);
    kitchen->setIntExt(IE::interior);
    EXPECT_EQ(kitchen->locationAndTimeOfDay(), std::optional<std::string>("Kitchen / Day / Int."));
    EXPECT_EQ(kitchen->todInt(), std::optional<std::string>("Day Int."));
    EXPECT_EQ(kitchen->fullFolderTitleNoSpaces(), "Sc.40");
    EXPECT_EQ(kitchen->fullTitleWithLocationAndTOD(), "Sc. 40, INT. KITCHEN - DAY");
    EXPECT_EQ(kitchen->projectAndScene(), "Feature : Sc. 40");
    EXPECT_FALSE(kitchen->hilightColor());
    // Black does two things: it marks the scene as omitted, and it remains a real highlight
    // colour, unlike the missing one just before.
    kitchen->setFolderColor("000000");
    EXPECT_TRUE(kitchen->omitted());
    EXPECT_EQ(kitchen->hilightColor(), gfx::Color::fromHex(0x000000));
    auto empty = owner->returnNewScene(std::int64_t { 41 }, "-");
    // The texts for display fall back to a prompt when nothing is set, while todInt() stays empty,
    // so callers can still tell that there is no value.
    EXPECT_EQ(empty->defaultScriptLocation(), "Add Slug");
    EXPECT_EQ(empty->locationTodOrDefault(), "Location/Time/ In. Ext.");
    EXPECT_FALSE(empty->todInt());
}

TEST_F(GalleryRecordsTest, ScenesCompareByNumberAndLetterOnly)
{
    auto owner = project();
    auto s5 = owner->returnNewScene(std::int64_t { 5 }, "-");
    auto s5A = owner->returnNewScene(std::int64_t { 5 }, "A");
    auto s5B = owner->returnNewScene(std::int64_t { 5 }, "B");
    auto s6 = owner->returnNewScene(std::int64_t { 6 }, "-");
    auto s9 = owner->returnNewScene(std::int64_t { 9 }, "-");
    auto s10 = owner->returnNewScene(std::int64_t { 10 }, "-");
    EXPECT_LT(*s5, *s5A);
    EXPECT_LT(*s5A, *s5B);
    EXPECT_LT(*s5B, *s6);
    // Compared as text, "10" would come before "9"; the numbers have to be compared as numbers.
    EXPECT_LT(*s9, *s10);
    auto a = owner->returnNewScene(std::optional<std::string>("Stills"));
    auto b = owner->returnNewScene(std::optional<std::string>("B-roll"));
    // Both get the same letter and neither was given a number, so the titles are all that sets
    // them apart.
    a->setSceneAlphaNumeric("-");
    b->setSceneAlphaNumeric("-");
    EXPECT_TRUE(*a == *b) << "titles are not compared";
    std::vector<std::shared_ptr<SceneFolder>> list { a };
    // std::find compares the shared pointers, which means addresses. b is not found although *a ==
    // *b holds.
    EXPECT_EQ(std::find(list.begin(), list.end(), b), list.end()) << "lists hold rows, not values";
}

TEST_F(GalleryRecordsTest, SceneShotListsRenumberAndLeaveOutTheTemplateAndArchive)
{
    auto scene = project()->returnNewScene(std::int64_t { 1 }, "B");
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    // The orders have gaps and a duplicate. Renumbered they run from 0 to 3; the two shots at 7
    // tie, so only the first and the last are checked by identity below.
    for (int order : { 3, 7, 7, 20 }) {
        auto row = shot();
        row->setFolderOrder(order);
        row->setFolder(scene);
        shots.push_back(row);
    }
    auto archived = shot();
    archived->setArchived(true);
    archived->setFolder(scene);
    // currentMetaData() is the template row. It now lies in the folder as the archived shot does,
    // yet the count stays at the four ordinary shots.
    handler->currentMetaData()->setFolder(scene);
    EXPECT_EQ(scene->count(), 4);
    EXPECT_EQ(scene->archivedImages().size(), 1u);
    // This does more than sort: it writes the new orders into the rows, so calling it changes
    // them.
    auto ordered = scene->imagesInOrder();
    for (std::size_t i = 0; i < ordered.size(); ++i)
        EXPECT_EQ(ordered[i]->folderOrder(), static_cast<std::int64_t>(i));
    EXPECT_EQ(ordered.front(), shots[0]);
    EXPECT_EQ(ordered.back(), shots[3]);

    shots[2]->setImageType(PhotoMetadata::ImageType::movie);
    shots[3]->setImageType(PhotoMetadata::ImageType::movie);
    // Stills and movies are numbered apart, each from 0. The first two shots get 0 and 1, and so
    // do the two movies.
    scene->fixImageOrders();
    EXPECT_EQ(shots[0]->folderOrder(), 0);
    EXPECT_EQ(shots[1]->folderOrder(), 1);
    EXPECT_EQ(shots[2]->folderOrder(), 0);
    EXPECT_EQ(shots[3]->folderOrder(), 1);
    EXPECT_EQ(scene->videosCount(), 2);
    scene->removeArchivedImages();
    // The archived row loses its link to the scene, which no longer appears as its folder.
    EXPECT_EQ(archived->folder(), nullptr);
}

TEST_F(GalleryRecordsTest, ProjectFolderOrdersAndNumbering)
{
    auto owner = project("Numbers");
    owner->returnNewScene(std::int64_t { 10 }, "-");
    owner->returnNewScene(std::int64_t { 2 }, "-");
    owner->returnNewScene(std::int64_t { 2 }, "A");
    owner->returnNewScene(std::optional<std::string>("Stills"));
    owner->returnNewScene(std::optional<std::string>("B-roll"));
    owner->returnNewScene(std::optional<std::string>("apple"));
    owner->returnNewScene(std::optional<std::string>("Zoo"));
    std::vector<std::string> titles;
    for (auto& folder : owner->alphabeticalOrder())
        titles.push_back(folder->fullFolderTitle());
    // Numbered scenes come first, by number and then letter, so 2A stands before 10. Titles follow
    // by character code, where capitals precede small letters: Zoo comes before apple.
    EXPECT_EQ(titles, std::vector<std::string>({ "Sc. 2", "Sc. 2A", "Sc. 10", "B-roll", "Stills", "Zoo", "apple" }));
    // Only the numbered scenes count here, three of the seven folders.
    EXPECT_EQ(owner->scenes().size(), 3u);

    EXPECT_FALSE(owner->returnNewScene(std::int64_t { 2 }, "A")) << "2A exists";
    EXPECT_TRUE(owner->returnNewScene(std::int64_t { 2 }, "B"));
    auto before = owner->numberOfFolders();
    // The ends may come in either order: 5 and 3 cover scenes 3, 4 and 5, which are three new
    // ones. The reversed call covers the same three and adds none.
    owner->createSequence(5, 3);
    EXPECT_EQ(owner->numberOfFolders(), before + 3);
    owner->createSequence(3, 5);
    EXPECT_EQ(owner->numberOfFolders(), before + 3) << "nothing twice";

    EXPECT_FALSE(owner->sceneExists("Props"));
    // Creates the folder when the project has none of that name; the second call below has to
    // return the same row.
    auto props = owner->folderWithName("Props");
    EXPECT_EQ(props->title(), "Props");
    EXPECT_TRUE(owner->sceneExists("Props"));
    EXPECT_EQ(owner->folderWithName("Props"), props);

    auto fresh = project("Fresh");
    EXPECT_EQ(fresh->numberFolders(), 0);
    // With no scene to return, the project makes scene 1 without a letter.
    auto first = fresh->newOrMostRecentScene();
    EXPECT_EQ(first->fullFolderTitle(), "Sc. 1");
    EXPECT_EQ(first->sceneAlphaNumeric(), "-");
}

TEST_F(GalleryRecordsTest, DeletingAProjectDeletesItsFoldersAndShots)
{
    auto owner = project("Gone");
    auto scene = owner->returnNewScene(std::int64_t { 1 }, "-");
    auto row = shot();
    row->setFolder(scene);
    (void)row->save();
    owner->deleteThisItem();
    // The deletion passes from the project to its scene and on to the shot. The test's own
    // pointers keep the objects alive, so they can still be asked.
    EXPECT_TRUE(row->isDeleted());
    EXPECT_TRUE(scene->isDeleted());
    EXPECT_TRUE(handler->fetchAllProjectsWithName("Gone").empty());
}

TEST_F(GalleryRecordsTest, IdentitiesAreGivenOnceOnFirstRead)
{
    auto owner = project("Ids");
    // Clears whatever identity the row has, so that theID() has to give one. The second read must
    // return the same, which needs it to be stored on the row.
    owner->setId(std::nullopt);
    auto id = owner->theID();
    EXPECT_TRUE(isUUIDString(id));
    EXPECT_EQ(owner->theID(), id);
    auto scene = owner->returnNewScene(std::int64_t { 3 }, "-");
    scene->setId(std::nullopt);
    // The scene has no identity at this point, so building the record makes one. It has to be
    // stored on the scene as well, or the backup would hold an id that no scene has.
    SceneTitle record(*scene);
    EXPECT_EQ(record.id, scene->theID());
}

TEST_F(GalleryRecordsTest, BackupRecordsRoundTripAndLeaveOutPlainFolders)
{
    auto owner = project("Feature");
    owner->returnNewScene(std::int64_t { 10 }, "-");
    owner->returnNewScene(std::int64_t { 2 }, "A");
    auto two = owner->returnNewScene(std::int64_t { 2 }, "-");
    two->setLocation("Kitchen");
    owner->returnNewScene(std::optional<std::string>("Stills"));
    ProjectTitle record(*owner);
    // Three of four folders are recorded, because "Stills" has no scene number. They come sorted
    // as 2, 2A and 10, although they were made as 10, 2A and 2.
    ASSERT_EQ(record.scenes.size(), 3u);
    EXPECT_EQ(record.scenes[0].location, std::optional<std::string>("Kitchen"));
    EXPECT_EQ(record.scenes[1].sceneAlphaNumeric, "A");
    EXPECT_EQ(record.scenes[2].sceneNumber, 10);

    AllProjects all({ record });
    auto json = nlohmann::json::parse(all.encoded());
    // Index 1 is scene 2A, which was never given a location. Its key must be absent, not present
    // with a null.
    auto& scene = json["projectTitles"][0]["scenes"][1];
    EXPECT_FALSE(scene.contains("location")) << "absent texts are left out";
    // The date is written as seconds counted from 2001, so a reader that counts from 1970 would be
    // 31 years off.
    EXPECT_DOUBLE_EQ(
        json["projectTitles"][0]["creationDate"].get<double>(), owner->creationDate().timeIntervalSinceReferenceDate());
    auto back = AllProjects::decode(all.encoded());
    ASSERT_FALSE(back.isError());
    EXPECT_EQ(back.value(), all);
}

TEST_F(GalleryRecordsTest, BackupReaderRejectsBadFilesAndKeepsUnknownNumbers)
{
    auto sceneJson = [](const std::string& changes) {
        auto scene = nlohmann::json::parse(R"({"title":"","folderOrder":0,"creationDate":1.5,"sceneAlphaNumeric":"-",
            "sceneNumber":4,"tod":9,"intExt":1,"location":null,"id":"0f8fad5b-d9cb-469f-a165-70867728950e"})");
        // merge_patch removes a key whose patch value is null. The case with sceneAlphaNumeric set
        // to null thus tests a missing key, while the null location of the base text stays in the
        // file as a null.
        scene.merge_patch(nlohmann::json::parse(changes));
        // In these nested braces a list made up of pairs that start with a text becomes an object,
        // and other lists become arrays. The result is one project holding one scene.
        nlohmann::json root = { { "projectTitles",
            { { { "title", "P" }, { "scenes", { scene } }, { "creationDate", 0 },
                { "id", "7C9E6679-7425-40DE-944B-E07FC1F90AE7" } } } } };
        return root.dump();
    };
    struct Case {
        std::string changes;
        bool readable;
        const char* why;
    };
    const Case cases[] = {
        { "{}", true, "a null location reads as none, tod 9 is kept" },
        { R"({"sceneAlphaNumeric":null})", false, "a required key missing" },
        { R"({"sceneNumber":"4"})", false, "a number as text" },
        { R"({"id":"not-a-uuid"})", false, "an id that is no UUID" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto read = AllProjects::decode(sceneJson(c.changes));
        EXPECT_EQ(!read.isError(), c.readable);
        if (!read.isError()) {
            auto& scene = read.value().projectTitles[0].scenes[0];
            EXPECT_FALSE(scene.location);
            // The record keeps the number 9 although no time of day matches it; it is sorted out
            // only when a row takes the record over.
            EXPECT_EQ(scene.tod, 9);
            // The id was written in small letters and is read in capitals, so ids compare equal
            // however a file spells them.
            EXPECT_EQ(scene.id, "0F8FAD5B-D9CB-469F-A165-70867728950E");
            auto row = project("Restore")->returnNewScene(std::int64_t { 1 }, "-");
            // Set beforehand so that an ignored value shows: had update() reset the time of day,
            // dusk would be gone.
            row->setTod(SceneFolder::TimeOfDay::dusk);
            row->update(scene);
            EXPECT_EQ(row->tod(), SceneFolder::TimeOfDay::dusk) << "an unknown time of day is ignored";
            EXPECT_EQ(row->intExt(), SceneFolder::InteriorExterior::interior);
        }
    }
    // Text that does not parse comes back as an error result, not as an exception.
    EXPECT_TRUE(AllProjects::decode("{ not json").isError());
}

}
}
