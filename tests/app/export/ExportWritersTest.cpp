#include "app/export/BurnedInMetaData.h"
#include "app/export/DetailPortraitPDFCreator.h"
#include "app/export/ExportFiles.h"
#include "app/export/ExportKinds.h"
#include "app/export/LandscapePDFCreator.h"
#include "app/export/MapPDFCreator.h"
#include "app/export/PalettePDFCreator.h"
#include "app/export/RotateQXLogo.h"
#include "app/foundation/ImageHelpers.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/locationviews/SunpathView.h"
#include "app/shell/FileOperations.h"
#include "app/shell/Model.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "tests/app/export/ExportFixture.h"

#include <future>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

namespace orv {
namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

/// Pictures of at least one dark pixel in the rectangle.
bool hasInk(const gfx::Image& image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.pixelColor(x, y).red() < 0.3)
                return true;
    return false;
}

class ExportWritersTest : public test::ExportFixture {
protected:
    void describeScene()
    {
        auto folder = handler->currentFolder();
        folder->setSceneDescription(std::optional<std::string>("Night chase"));
    }
};

TEST(ExportKindsTest, TheSixKindsWithTheirTexts)
{
    ASSERT_EQ(allExportTypes().size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<size_t>(allExportTypes()[i]), i);
    EXPECT_EQ(title(ExportType::none), "CLEAN");
    EXPECT_EQ(fileNameSuffix(ExportType::none), "RAW");
    EXPECT_EQ(iconType(ExportType::none), SimpleButtonType::imageIcon) << "the clean kind writes a picture";
    EXPECT_EQ(iconType(ExportType::shotplan), SimpleButtonType::pdfIcon);
    EXPECT_EQ(iconType(ExportType::meta), SimpleButtonType::imageIcon);
    EXPECT_EQ(photoLibraryTitle(ExportType::none), "NO METTADTA");
    auto shotPlan = desc(ExportType::shotplan);
    EXPECT_EQ(std::count(shotPlan.begin(), shotPlan.end(), '\n'), 2)
        << "the shot plan's description reads in three lines";
    EXPECT_EQ(imageName(ExportType::pdfList), "images/fat.png");
}

TEST_F(ExportWritersTest, StoredCaptionStyleDefaultsToTheStoryboard)
{
    EXPECT_EQ(globalMetadataType(), ExportType::pdfStoryBoard);
    shell::GlobalSettingsiCloud::metadataType().set(0);
    EXPECT_EQ(globalMetadataType(), ExportType::simple);
    shell::GlobalSettingsiCloud::metadataType().set(42);
    EXPECT_EQ(globalMetadataType(), ExportType::pdfStoryBoard) << "a number outside the kinds reads as the default";
}

TEST_F(ExportWritersTest, CaptionedImagesAreTwoThousandPixelsWide)
{
    describeScene();
    auto shot = saveShot("Opening");
    shot->setNotes("Bring the crane");
    auto image = test::GalleryFixture::picture(800, 600);

    auto simple = burnedInImage(image, *shot, ExportType::simple);
    EXPECT_EQ(simple.pixelWidth(), 2000);
    EXPECT_EQ(simple.pixelHeight(), 1500) << "the short layout is exactly the picture";
    EXPECT_TRUE(hasInk(simple, 1820, 1340, 1990, 1490)) << "the compact badge stands in the lower right corner";

    auto full = BurnedInMetaData::create(image, *shot, ExportType::meta);
    EXPECT_EQ(full->imageView()->frame(), gfx::Rect(0, 50, 2000, 1500));
    auto detail = full->renderedImage();
    EXPECT_EQ(detail.pixelWidth(), 2000);
    EXPECT_GT(detail.pixelHeight(), 1560 + 150) << "the caption lies under the picture";
    EXPECT_LT(detail.pixelColor(5, 45).red(), 0.1) << "the black strip above the picture";
    EXPECT_DOUBLE_EQ(detail.pixelColor(5, detail.pixelHeight() - 3).red(), 1) << "the caption area is white";
    EXPECT_TRUE(hasInk(detail, 20, 1555, 700, 1700)) << "project and scene lines";
    EXPECT_TRUE(hasInk(detail, 930, 1560, 1070, 1620)) << "the badge's angle figures";
    auto folder = test::GalleryFixture::picture(800, 600);
    auto pathOut = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(pathOut);
    (void)detail.writePng(pathOut / "burned_in_detail.png");
    (void)simple.writePng(pathOut / "burned_in_simple.png");

    EXPECT_EQ(burnedInImage(image, *shot, ExportType::none).pixelHeight(), detail.pixelHeight())
        << "every kind but the short one gets the full caption";

    shot->setNotes(std::string(3000, 'n') + " end");
    EXPECT_GT(burnedInImage(image, *shot, ExportType::meta).pixelHeight(), detail.pixelHeight())
        << "long notes grow the picture";
}

TEST_F(ExportWritersTest, ShotPlanIsOneLetterPageNamedAfterItsScene)
{
    describeScene();
    auto shot = saveShot("Opening");
    shot->setNotes("Bring the crane");
    shot->setThreeWords("index.home.raft");
    std::vector<std::filesystem::path> handed;
    auto written = MapPDFCreator::create("", *shot, [&](const std::filesystem::path& p) { handed.push_back(p); });
    ASSERT_FALSE(written.isError()) << written.error().message;
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(written.value(), pf::temporaryFolder() / "My Project_Sc1_1_S3.pdf");
    EXPECT_EQ(test::pdfPageCount(written.value()), 1);
    EXPECT_EQ(test::pdfPageSize(written.value()), "612 x 792");
    auto text = test::pdfText(written.value());
    for (const char* part : { "Sc. 1", "Night chase", "Opening", "Alexa Mini", "Master", "35mm / 64°",
             "Taken:", "///index.home.raft", "Lat: 51.5", "Rise ", "Mid. ", "Set ", "Notes:", "Bring the crane",
             "Sun position data for date plan was created:" })
        EXPECT_TRUE(contains(text, part)) << part;
    EXPECT_FALSE(std::filesystem::exists(partialFileFor(written.value()))) << "no hidden half file stays";
    test::renderFirstPage(written.value(), "shot_plan");

    shell::GlobalSettingsiCloud::useWhat3Words().set(false);
    shot->updateChosenDate(pf::Date::fromSecondsSince1970(test::galleryNow + 86400 * 30));
    auto again = MapPDFCreator::create("", *shot, {});
    ASSERT_FALSE(again.isError());
    text = test::pdfText(again.value());
    EXPECT_FALSE(contains(text, "///")) << "the three-word line follows its setting";
    EXPECT_TRUE(contains(text, "Sun position data for proposed shoot date:"));
}

TEST_F(ExportWritersTest, ShotPlanOfAShotWithoutAPositionSaysSoInsteadOfTheFiguresOfZeroZero)
{
    describeScene();
    auto shot = saveShot("Opening");
    shot->setLatitude(0);
    shot->setLongitude(0);
    auto written = MapPDFCreator::create("", *shot, {});
    ASSERT_FALSE(written.isError()) << written.error().message;
    auto text = test::pdfText(written.value());
    EXPECT_TRUE(contains(text, std::string(MapPDFCreator::unknownPositionText)));
    EXPECT_TRUE(contains(text, std::string(MapPDFCreator::noSunDataText)));
    for (const char* part : { "Lat: 0", "Rise ", "Set ", "Sun position data for" })
        EXPECT_FALSE(contains(text, part)) << part;
}

TEST_F(ExportWritersTest, ShotPlanOfAShotWithoutAPictureKeepsOnlyTheLogo)
{
    auto shot = saveShot();
    std::filesystem::remove(shot->fullPath());
    auto written = MapPDFCreator::create("", *shot, {});
    ASSERT_FALSE(written.isError());
    EXPECT_EQ(test::pdfPageCount(written.value()), 1);
    EXPECT_FALSE(contains(test::pdfText(written.value()), "Notes:"));

    shot->setFolder(nullptr);
    auto loose = MapPDFCreator::create("", *shot, {});
    ASSERT_FALSE(loose.isError());
    EXPECT_EQ(loose.value().extension(), ".pdf") << "a shot outside any folder still gets a PDF name";
}

TEST_F(ExportWritersTest, PaletteSheetListsEveryColourWhenAColourBookIsGiven)
{
    auto shot = saveShot("Palette shot");
    shot->setPaletteColors({ gfx::Color::fromHex(0xc82a1e), gfx::Color::fromHex(0x145ad2) });
    auto book = [](const std::vector<gfx::Color>& colors) {
        std::vector<std::string> names;
        for (size_t i = 0; i < colors.size(); ++i)
            names.push_back("PMS " + std::to_string(100 + i));
        return std::optional<std::vector<std::string>>(names);
    };
    auto written = PalettePDFCreator::create("", *shot, {}, book);
    ASSERT_FALSE(written.isError());
    EXPECT_EQ(test::pdfPageCount(written.value()), 1);
    auto text = test::pdfText(written.value());
    for (const char* part :
        { "Palette shot", "HEX", "RGB", "PANTONE", "#c82a1e", "200, 42, 30", "PMS 101", "#Marrowind" })
        EXPECT_TRUE(contains(text, part)) << part;
    test::renderFirstPage(written.value(), "palette");

    environment.setNow(test::galleryNow + 100);
    auto bare = PalettePDFCreator::create("", *shot, {});
    ASSERT_FALSE(bare.isError());
    EXPECT_NE(bare.value(), written.value()) << "every sheet gets a new time-stamped name";
    text = test::pdfText(bare.value());
    EXPECT_TRUE(contains(text, "PANTONE"));
    EXPECT_TRUE(contains(text, "#c82a1e")) << "without a colour book the rows still print";
    EXPECT_TRUE(contains(text, "200, 42, 30"));
    EXPECT_FALSE(contains(text, "PMS 100")) << "but carry no colour-book numbers";
}

TEST_F(ExportWritersTest, ShotListPrintsFourShotsAPageWithItsRanges)
{
    describeScene();
    shell::GlobalSettingsiCloud::userName().set("Sam Director");
    auto shots = saveShots(5);
    shots[1]->setLatitude(0);
    shots[1]->setLongitude(0);
    auto written = DetailPortraitPDFCreator::create(shots, std::string("My Project_Sc1_SL"), {});
    ASSERT_FALSE(written.isError()) << written.error().message;
    EXPECT_EQ(written.value().filename(), "My Project_Sc1_SL.pdf");
    EXPECT_EQ(test::pdfPageCount(written.value()), 2);
    EXPECT_EQ(test::pdfPageSize(written.value()), "612 x 792");
    auto first = test::pdfText(written.value(), 1);
    for (const char* part : { "Shots 1 - 4 of 5", "My Project", "Sc. 1", "Night chase", "Shot 1", "Shot 4", "NOTES",
             "Shooting Location:", "Shot title 1", "Created by Sam Director" })
        EXPECT_TRUE(contains(first, part)) << part;
    EXPECT_TRUE(contains(test::pdfText(written.value(), 2), "Shots 5 - 5 of 5"));
    auto info = test::pdfInfo(written.value());
    EXPECT_TRUE(contains(info, "Sam Director")) << "the author is the user's name";
    EXPECT_TRUE(contains(info, "Storyboard Orvane Pro")) << "the title the shot list has always carried: " << info;
    EXPECT_TRUE(contains(info, DetailPortraitPDFCreator::documentSubject)) << "the fixed subject: " << info;
    EXPECT_TRUE(contains(info, "SCENE:0")) << "the keywords: " << info;
    test::renderFirstPage(written.value(), "shot_list");

    auto hostile = DetailPortraitPDFCreator::create({ shots[0] }, std::string("../../Night/Day"), {});
    ASSERT_FALSE(hostile.isError());
    EXPECT_EQ(hostile.value().parent_path(), pf::temporaryFolder()) << "a title cannot lead out of the folder";
    EXPECT_EQ(hostile.value().filename(), "..-..-Night-Day.pdf");
    // A project with a long title still gives a name the file system takes, cut on a whole character.
    auto longName = DetailPortraitPDFCreator::create(
        { shots[0] }, std::string(150, 'x') + std::string(100, 'e') + "\u00e9_SL", {});
    ASSERT_FALSE(longName.isError()) << longName.error().message;
    EXPECT_EQ(longName.value().extension(), ".pdf");
    EXPECT_LE(longName.value().filename().string().size(), 240u);

    auto untitled = DetailPortraitPDFCreator::create({ shots[0] }, std::nullopt, {});
    ASSERT_FALSE(untitled.isError());
    EXPECT_EQ(test::pdfPageCount(untitled.value()), 1);
    EXPECT_TRUE(contains(test::pdfText(untitled.value()), "Shots 1 - 1 of 1"));
}

TEST_F(ExportWritersTest, ShotListPicturesArePrintSizedJpegs)
{
    // A large photograph-like still: the page keeps it at about 300 dpi of its box, as a JPEG.
    std::vector<std::shared_ptr<PhotoMetadata>> shots { saveShot(
        "Big", "Alexa Mini", "Master Prime 35mm", 3000, 2000) };
    auto written = DetailPortraitPDFCreator::create(shots, std::string("Print"), {});
    ASSERT_FALSE(written.isError()) << written.error().message;
    auto images = test::runTool("pdfimages", { "-list", written.value().string() });
    bool found = false;
    std::istringstream lines(images);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string page, number, type, width, height, colour, comp, bpc, encoding;
        fields >> page >> number >> type >> width >> height >> colour >> comp >> bpc >> encoding;
        if (type != "image" || encoding != "jpeg")
            continue;
        found = true;
        EXPECT_LT(std::stoi(width), 3000) << "shrunk to what the page prints";
        EXPECT_GT(std::stoi(width), 600) << "still sharp at print size";
    }
    EXPECT_TRUE(found) << images;
}

TEST_F(ExportWritersTest, AShotListInStepsTellsItsProgressAndCanBeStopped)
{
    auto shots = saveShots(9);
    std::vector<double> told;
    std::optional<pf::Result<std::filesystem::path>> result;
    DetailPortraitPDFCreator::createInSteps(
        shots, std::string("Stopped"), {},
        [&](double fraction) {
            told.push_back(fraction);
            return told.size() < 2;
        },
        [&](pf::Result<std::filesystem::path> r) { result = std::move(r); });
    EXPECT_FALSE(result) << "nothing is written before the run loop turns";
    loop.runUntilIdle();
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->isError());
    EXPECT_EQ(result->error().code, pf::ErrorCode::cancelled);
    ASSERT_EQ(told.size(), 2u) << "a page a step, and none after the stop";
    EXPECT_NEAR(told[0], 4.0 / 9, 1e-9);
    for (const auto& entry : std::filesystem::directory_iterator(pf::temporaryFolder()))
        EXPECT_EQ(entry.path().filename().string().find("Stopped"), std::string::npos) << entry.path();

    result.reset();
    told.clear();
    DetailPortraitPDFCreator::createInSteps(
        shots, std::string("Whole"), {},
        [&](double fraction) {
            told.push_back(fraction);
            return true;
        },
        [&](pf::Result<std::filesystem::path> r) { result = std::move(r); });
    loop.runUntilIdle();
    ASSERT_TRUE(result && !result->isError());
    EXPECT_EQ(test::pdfPageCount(result->value()), 3);
    EXPECT_EQ(told.back(), 1);
}

TEST_F(ExportWritersTest, AShotWhosePicturesAreStillBeingWrittenIsListedOnceTheyAre)
{
    // The shot list is asked for while the gallery is still writing the last shot's pictures in the background.
    shell::ModelServices services;
    auto gallery = handler;
    services.makeGalleryHandler = [gallery] { return gallery; };
    shell::Model::setSharedInstance(shell::Model::create(services));
    auto shots = saveShots(1);
    std::promise<void> release;
    auto held = release.get_future().share();
    pictures->async([held] { held.wait(); });
    environment.setNow(test::galleryNow + 10);
    handler->currentMetaData()->setSavedImageTitle("Taken last");
    handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
    loop.runUntilIdle();
    shots.push_back(handler->lastImageRecorded());
    ASSERT_EQ(shots.size(), 2u);
    std::optional<pf::Result<std::filesystem::path>> result;
    DetailPortraitPDFCreator::createInSteps(
        shots, std::string("Waiting"), {}, {}, [&](pf::Result<std::filesystem::path> r) { result = std::move(r); });
    loop.runUntilIdle();
    EXPECT_FALSE(result) << "the list waits for the pictures being written";
    release.set_value();
    drain();
    loop.runUntilIdle();
    shell::Model::setSharedInstance(shell::Model::create());
    ASSERT_TRUE(result && !result->isError());
    auto text = test::pdfText(result->value());
    for (const char* part : { "Shot 1", "Shot 2", "Taken last" })
        EXPECT_TRUE(contains(text, part)) << part << " in:\n" << text;
}

TEST_F(ExportWritersTest, StoryboardPrintsNineShotsAPageWithTheCameraKey)
{
    describeScene();
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    for (int i = 0; i < 10; ++i)
        shots.push_back(saveShot("", "Camera " + std::to_string(i % 7), "Lens"));
    auto written = LandscapePDFCreator::create(shots, std::string("Board"), {});
    ASSERT_FALSE(written.isError()) << written.error().message;
    EXPECT_EQ(test::pdfPageCount(written.value()), 2);
    EXPECT_EQ(test::pdfPageSize(written.value()), "792 x 612");
    auto first = test::pdfText(written.value(), 1);
    for (const char* part : { "Shots 1 - 9 of 10", "Camera 0, ", "Camera 3, ", "Night chase", "35mm", "64°" })
        EXPECT_TRUE(contains(first, part)) << part;
    EXPECT_FALSE(contains(first, "Camera 4, ")) << "the key shows four cameras";
    EXPECT_TRUE(contains(test::pdfText(written.value(), 2), "Shots 10 - 10 of 10"));
    test::renderFirstPage(written.value(), "storyboard");
}

}
}

namespace orv {
namespace {

/// Every page of the PDF rendered at `dotsPerInch`, in order.
std::vector<gfx::Image> renderPages(
    const std::filesystem::path& pdf, const std::filesystem::path& folder, int dotsPerInch)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    test::runTool("pdftoppm", { "-png", "-r", std::to_string(dotsPerInch), pdf.string(), (folder / "page").string() });
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<gfx::Image> pages;
    for (const auto& file : files)
        if (auto page = gfx::Image::readFile(file); !page.isError())
            pages.push_back(std::move(page).value());
    return pages;
}

/// How far two renderings of a page differ: the mean and the largest difference of a channel, in levels of 255,
/// and the share of the channels that differ by more than a quarter of the range.
struct Difference {
    double mean { 0 };
    int largest { 0 };
    double farApart { 0 };
};

Difference differenceOf(const gfx::Image& a, const gfx::Image& b)
{
    Difference d;
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return { 255, 255 };
    auto x = a.rgbaBytes(), y = b.rgbaBytes();
    double sum = 0, far = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        int delta = std::abs(int(x[i]) - int(y[i]));
        sum += delta;
        far += delta > 64;
        d.largest = std::max(d.largest, delta);
    }
    d.mean = x.empty() ? 0 : sum / double(x.size());
    d.farApart = x.empty() ? 0 : far / double(x.size());
    return d;
}

class PrintCopyPagesTest : public test::ExportFixture {
protected:
    std::vector<std::shared_ptr<PhotoMetadata>> shots;

    void SetUp() override
    {
        for (int i = 0; i < 5; ++i)
            shots.push_back(saveShot("Shot " + std::to_string(i + 1), "Alexa Mini", "Master Prime 35mm", 1920, 1080));
        // A viewfinder's still: its framing leaves soft, partly clear edges.
        auto framed = gfx::ImageRenderer({ 1999, 1373 }).image([](gfx::GraphicsContext& g) {
            g.setFillColor(gfx::Color::rgba(0.2, 0.5, 0.8, 1));
            g.fillRect({ 0.4, 17.6, 1998.2, 1354.9 });
        });
        environment.setNow(test::galleryNow + 100);
        handler->saveImage(framed, framed, shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        shots.push_back(handler->lastImageRecorded());
    }
};

TEST_F(PrintCopyPagesTest, EveryExportPrintsTheSamePagesFromTheCopiesAsFromTheStills)
{
    struct Writer {
        const char* name;
        std::function<pf::Result<std::filesystem::path>()> write;
        const char* copySize; // As pdfimages lists the copy's pixels: the shot plan prints a copy of its own.
    };
    const std::vector<Writer> writers {
        { "shot list", [&] { return DetailPortraitPDFCreator::create(shots, std::string("List"), {}); },
            "  967   544 " },
        { "storyboard", [&] { return LandscapePDFCreator::create(shots, std::string("Board"), {}); }, "  967   544 " },
        { "shot plan", [&] { return MapPDFCreator::create("", *shots.front(), {}); }, " 1920  1080 " },
    };
    const auto scratch = home.path() / "rendered";
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        // Saving the stills made their copies: the day's export.
        ASSERT_TRUE(pf::fileExists(printCopiesFolder()));
        auto withCopies = writer.write();
        ASSERT_FALSE(withCopies.isError()) << withCopies.error().message;
        auto images = test::runTool("pdfimages", { "-list", withCopies.value().string() });
        EXPECT_TRUE(contains(images, writer.copySize)) << "the copies' own JPEG bytes\n" << images;
        // The page embeds the copy as it is kept, its key and all, rather than encoding pixels again.
        auto document = pf::readFile(withCopies.value());
        ASSERT_FALSE(document.isError());
        EXPECT_TRUE(contains(std::string(document.value().begin(), document.value().end()), "orvane print copy "));
        auto copied = renderPages(withCopies.value(), scratch / "copies", 100);
        auto copiedBytes = std::filesystem::file_size(withCopies.value());

        // None yet: the export makes them, and prints the same.
        std::filesystem::remove_all(printCopiesFolder());
        auto cold = writer.write();
        ASSERT_FALSE(cold.isError()) << cold.error().message;
        auto coldPages = renderPages(cold.value(), scratch / "cold", 100);
        ASSERT_EQ(coldPages.size(), copied.size());
        for (size_t page = 0; page < copied.size(); ++page)
            EXPECT_EQ(differenceOf(copied[page], coldPages[page]).largest, 0) << "page " << page + 1;
        EXPECT_TRUE(pf::fileExists(printCopiesFolder())) << "and keeps them for the next";

        // None can be made (a file where their folder goes): the stills print as they always did.
        std::filesystem::remove_all(printCopiesFolder());
        ASSERT_FALSE(pf::writeFile(printCopiesFolder(), std::vector<std::uint8_t>(3, 1)).isError());
        auto fromStills = writer.write();
        ASSERT_FALSE(fromStills.isError()) << fromStills.error().message;
        auto stillPages = renderPages(fromStills.value(), scratch / "stills", 100);
        ASSERT_EQ(stillPages.size(), copied.size());
        for (size_t page = 0; page < copied.size(); ++page) {
            // The same pages as a reader sees them: JPEG's error and the resampling change a level or two on
            // average. The renderer snaps a picture's edge to whole pixels where it antialiases a box's, so where a
            // still's soft edge, copied over the box's black, meets the box, a row of pixels may turn from white
            // to black: no more than one pixel in five hundred differs by more than a quarter of the range.
            auto d = differenceOf(copied[page], stillPages[page]);
            EXPECT_LT(d.mean, 1.0) << "page " << page + 1;
            EXPECT_LT(d.farApart, 0.002) << "page " << page + 1;
        }
        std::cout << writer.name << ": " << copiedBytes << " bytes from the copies, "
                  << std::filesystem::file_size(fromStills.value()) << " from the stills\n";
        (void)pf::removeItem(printCopiesFolder());
        for (const auto& shot : shots)
            ASSERT_FALSE(
                makePrintCopy(shot->savedImage().value(), shell::fullPathForItem(shot->imageName())).isError());
    }
}

}
}

namespace orv {
namespace {

TEST_F(ExportWritersTest, ShotPlanDrawsTheMapIconIntoThePageAsItsPaths)
{
    // A shot without a map of its own shows the map icon: as paths in the page, not as a picture of them.
    describeScene();
    auto shot = saveShot("Opening");
    ASSERT_FALSE(shot->theMapImage());
    auto written = MapPDFCreator::create("", *shot, {});
    ASSERT_FALSE(written.isError()) << written.error().message;
    auto images = test::runTool("pdfimages", { "-list", written.value().string() });
    EXPECT_FALSE(contains(images, "  200   200 ")) << images;

    // And it looks as the icon does: the page's right column holds the icon drawn alone at the same size, within
    // the renderers' antialiasing of its edges.
    const int dotsPerInch = 100;
    const double scale = dotsPerInch / 72.0;
    auto pages = renderPages(written.value(), home.path() / "plan", dotsPerInch);
    ASSERT_EQ(pages.size(), 1u);
    const double side = (612 - (26.25 + 40) - 26.25) / 2 - 10; // The map's box: half the picture's width, less 10.
    auto icon = gfx::ImageRenderer({ side, side }, scale).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(gfx::Color::white());
        g.fillRect({ 0, 0, side, side });
        gfx::CurrentContextScope scope(g);
        g.scale(side / 100, side / 100);
        draw(SimpleButtonType::mapView, { 0, 0, 100, 100 }, gfx::Color::lightGray());
    });
    const auto& page = pages.front();
    auto pagePixels = page.rgbaBytes();
    auto iconPixels = icon.rgbaBytes();
    const int w = icon.pixelWidth(), h = icon.pixelHeight(), stride = page.pixelWidth();
    const int x0 = int(std::lround((326 + 5) * scale));
    double best = 255;
    for (int y = page.pixelHeight() / 2; y + h <= page.pixelHeight(); ++y) {
        for (int x = x0 - 3; x <= x0 + 3 && x + w <= stride; ++x) {
            double sum = 0;
            for (int j = 0; j < h; j += 2)
                for (int i = 0; i < w; i += 2)
                    sum += std::abs(int(pagePixels[(size_t(y + j) * stride + size_t(x + i)) * 4 + 1])
                        - int(iconPixels[(size_t(j) * w + size_t(i)) * 4 + 1]));
            best = std::min(best, sum / (double((h + 1) / 2) * ((w + 1) / 2)));
        }
    }
    // Within a mean of 1 level of green (0.1 seen): the two renderers antialias the icon's edges differently and the
    // page places it at a fraction of a pixel; a page without the icon there would be some 40 levels out.
    EXPECT_LT(best, 1.0) << best;
}

/// The smallest rectangle of pixels in the region whose green differs from `ground` by more than a quarter of the
/// range; empty when there are none.
gfx::Rect regionNotOf(const gfx::Image& image, gfx::Rect region, int ground)
{
    auto pixels = image.rgbaBytes();
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = int(region.minY()); y < int(region.maxY()); ++y)
        for (int x = int(region.minX()); x < int(region.maxX()); ++x) {
            int green = pixels[(size_t(y) * size_t(image.pixelWidth()) + size_t(x)) * 4 + 1];
            if (std::abs(green - ground) > 64) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    return x1 < 0 ? gfx::Rect {} : gfx::Rect { double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1) };
}

/// The box the region's pixels of the green level `ground` fill: the rows that are mostly of it, and the columns
/// of those rows that are; captions' antialiased letters that touch the level here and there are not counted.
gfx::Rect filledBox(const gfx::Image& image, gfx::Rect region, int ground)
{
    auto pixels = image.rgbaBytes();
    auto isGround = [&](int x, int y) {
        return std::abs(pixels[(size_t(y) * size_t(image.pixelWidth()) + size_t(x)) * 4 + 1] - ground) <= 2;
    };
    int x0 = int(region.minX()), x1 = int(region.maxX()), y0 = int(region.minY()), y1 = int(region.maxY());
    std::vector<int> rows, columns;
    for (int y = y0; y < y1; ++y) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            count += isGround(x, y);
        if (count > (x1 - x0) / 4)
            rows.push_back(y);
    }
    if (rows.empty())
        return {};
    for (int x = x0; x < x1; ++x) {
        int count = 0;
        for (int y : rows)
            count += isGround(x, y);
        if (count > int(rows.size()) / 4)
            columns.push_back(x);
    }
    if (columns.empty())
        return {};
    return { double(columns.front()), double(rows.front()), double(columns.back() - columns.front() + 1),
        double(rows.back() - rows.front() + 1) };
}

TEST_F(ExportWritersTest, ShotPlanDrawsTheSunPathAndTheSideLogoIntoThePageAsPathsAndText)
{
    // The sun's path and the maker's mark are lines, fills and words: printed as such, not as pictures of them (a
    // soft JPEG of the path's captions, a picture and its mask of the mark compressed again in every plan).
    describeScene();
    auto shot = saveShot("Opening");
    auto written = MapPDFCreator::create("", *shot, {});
    ASSERT_FALSE(written.isError()) << written.error().message;
    auto images = test::runTool("pdfimages", { "-list", written.value().string() });
    EXPECT_FALSE(contains(images, "smask")) << images;
    std::istringstream rows(images);
    for (std::string row; std::getline(rows, row);) {
        std::istringstream fields(row);
        std::string page, number, type;
        int width = 0, height = 0;
        if (fields >> page >> number >> type >> width >> height && type == "image" && width >= 400) {
            EXPECT_NE(width, 4 * height) << "a picture of the sun path's shape\n" << images;
        }
    }
    auto text = test::pdfText(written.value());
    for (const char* part : { "Elevation", "30°", "60°", creditTitle, makerWebAddress })
        EXPECT_TRUE(contains(text, part)) << part << "\n" << text;

    // And they look as the views do. The path: its grey box in the lower right holds the view's own picture.
    const int dotsPerInch = 100;
    const double scale = dotsPerInch / 72.0;
    auto pages = renderPages(written.value(), home.path() / "plan", dotsPerInch);
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages.front();
    const int grey = int(std::lround(gfx::Color::lightGray().green() * 255));
    // Below the map's box and inside the page's border, which are as grey.
    gfx::Rect lowerRight { 306 * scale, 640 * scale, (590 - 306) * scale, (755 - 640) * scale };
    gfx::Rect filled = filledBox(page, lowerRight, grey);
    ASSERT_FALSE(filled.isEmpty());
    // 400 by 100 points, drawn half the picture's width less 10 across; the shape fills its foot.
    const double side = (612 - (26.25 + 40) - 26.25) / 2 - 10;
    EXPECT_NEAR(filled.width(), side * scale, 2);
    gfx::Rect box { filled.minX(), filled.minY(), filled.width(), std::round(filled.width() / 4) };
    auto view = SunpathView::create({ 0, 0, 400, 100 }, SunpathStyle::print);
    view->setDaysData(shot->sunData());
    auto snapshot = view->renderImage(4);
    auto expected = gfx::ImageRenderer(box.size, 1).image([&](gfx::GraphicsContext& g) {
        g.drawImage(snapshot, { 0, 0, box.width(), box.height() });
    });
    auto pagePixels = page.rgbaBytes();
    auto expectedPixels = expected.rgbaBytes();
    double sum = 0;
    int count = 0;
    // Inside its edges, which the renderers place at a fraction of a pixel.
    for (int y = 2; y + 2 < expected.pixelHeight(); ++y)
        for (int x = 2; x + 2 < expected.pixelWidth(); ++x)
            for (int c = 0; c < 3; ++c, ++count)
                sum += std::abs(int(pagePixels[((size_t(box.minY()) + size_t(y)) * size_t(page.pixelWidth())
                                                   + size_t(box.minX()) + size_t(x))
                                        * 4
                                    + size_t(c)])
                    - int(expectedPixels[(size_t(y) * size_t(expected.pixelWidth()) + size_t(x)) * 4 + size_t(c)]));
    // Within a mean of 3 levels (2 here): the two renderers antialias the captions' letters and the shape's slope
    // differently. The same box a few pixels out of place is some 10 levels out.
    EXPECT_LT(sum / count, 3.0) << sum / count;

    // The mark and its credit: upright along the left margin, the mark at the foot, where a picture of them turned
    // a quarter to the left lies.
    auto logo = RotateQXLogo::create({ 0, 0, 250, 50 });
    auto turned = rotate(imageFromRetinaView(*logo), 90);
    double height = 20 * turned.size().height / turned.size().width;
    gfx::Rect placed { (26.25 + 40) / 2 - 10, 792 - 30 - height, 20, height };
    auto alone = gfx::ImageRenderer(page.size(), 1).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(gfx::Color::white());
        g.fillRect({ { 0, 0 }, page.size() });
        g.drawImage(turned, { placed.minX() * scale, placed.minY() * scale, 20 * scale, height * scale });
    });
    gfx::Rect margin { 0, page.pixelHeight() / 2.0, 50 * scale, page.pixelHeight() / 2.0 - 1 };
    gfx::Rect printed = regionNotOf(page, margin, 255), drawn = regionNotOf(alone, margin, 255);
    ASSERT_FALSE(drawn.isEmpty());
    for (auto [a, b] : { std::pair { printed.minX(), drawn.minX() }, { printed.maxX(), drawn.maxX() },
             { printed.minY(), drawn.minY() }, { printed.maxY(), drawn.maxY() } })
        EXPECT_NEAR(a, b, 1) << "the mark's ink on the page " << printed << ", of its picture " << drawn;
}

}
}
