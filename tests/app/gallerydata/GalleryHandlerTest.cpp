#include "app/gallerydata/GalleryHandler.h"

#include "app/gallerydata/BackupRecords.h"
#include "app/gallerydata/CloudManager.h"
#include "app/gallerydata/CurrentScene.h"
#include "app/gallerydata/ExportType.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SaveImageToICloud.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/gallerydata/ShotZip.h"
#include "app/gallerydata/StemText.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/NotificationCenter.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <future>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>

namespace orv {
namespace {

using test::GalleryFixture;

class GalleryHandlerTest : public GalleryFixture {
protected:
    std::shared_ptr<PhotoMetadata> saveStill(const std::string& title = {})
    {
        auto live = handler->currentMetaData();
        live->setCameraTitle("Alexa Mini");
        live->setLensTitle("Master Prime");
        live->setLensMM("35mm");
        live->setLatitude(51.5);
        live->setLongitude(-0.12);
        live->setSavedImageTitle(title);
        handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        return handler->lastImageRecorded();
    }

    std::filesystem::path media() const { return shell::getCurrentFolderPath(); }
};

TEST_F(GalleryHandlerTest, WhatWaitsForAStillsPicturesRunsOnceTheyAreOnDisk)
{
    auto earlier = saveStill("Earlier");
    // The picture queue is held, so the new still's row is there before its pictures.
    std::promise<void> release;
    auto held = release.get_future().share();
    pictures->async([held] { held.wait(); });
    environment.setNow(test::galleryNow + 5);
    handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
    auto shot = handler->lastImageRecorded();
    ASSERT_TRUE(shot);
    ASSERT_NE(shot, earlier);
    int ran = 0;
    bool onDisk = false;
    handler->whenPicturesWritten(*shot, [&] {
        ++ran;
        onDisk = pf::fileExists(media() / shot->imageName()) && pf::fileExists(media() / shot->thumbName());
    });
    bool earlierRan = false;
    handler->whenPicturesWritten(*earlier, [&] { earlierRan = true; });
    loop.runUntilIdle();
    EXPECT_TRUE(earlierRan) << "a shot whose pictures are written goes at once";
    EXPECT_EQ(ran, 0) << "not before its pictures are written";

    release.set_value();
    drain();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(onDisk) << "the picture and thumbnail were there when it ran";
}

TEST_F(GalleryHandlerTest, FirstLoadOnAnEmptyStoreMakesTheLiveRowTheDefaultProjectAndScene)
{
    auto live = handler->currentMetaData();
    ASSERT_TRUE(live);
    EXPECT_TRUE(live->currentSettings());
    EXPECT_EQ(live->imageType(), PhotoMetadata::ImageType::still);
    EXPECT_EQ(live->source(), PhotoMetadata::Source::captured);
    EXPECT_EQ(handler->fetchCurrentSettings(), live);
    ASSERT_TRUE(handler->currentProject());
    EXPECT_EQ(handler->currentProject()->title(), "My Project");
    EXPECT_EQ(handler->currentFolder()->fullFolderTitle(), "Sc. 1");
    EXPECT_EQ(handler->projectAndScene(), "Saving to My Project : Sc. 1");
    EXPECT_EQ(handler->saveLocationDialog(), "Images will be saved to My Project : Sc. 1");
    EXPECT_TRUE(pf::fileExists(media() / "folderStructure.json"));
    EXPECT_EQ(handler->lastImageRecorded(), nullptr) << "the live row is never listed";
}

TEST_F(GalleryHandlerTest, StillIsSavedWithItsFilesAndMetadataAndReadsBackAfterReopening)
{
    auto shot = saveStill("Opening");
    ASSERT_TRUE(shot);
    auto stem = shot->takenName();
    EXPECT_TRUE(stem.starts_with("1700000000.5-")) << "the capture time, and a part of its own: " << stem;
    EXPECT_EQ(stemValue(stem), 1700000000.5);
    EXPECT_EQ(handler->currentFileName(), stem);
    for (const auto* suffix : { ".png", "_thumb.png", ".plist" })
        EXPECT_TRUE(pf::fileExists(media() / (stem + suffix))) << suffix;
    auto thumb = gfx::Image::readFile(media() / (stem + "_thumb.png"));
    ASSERT_FALSE(thumb.isError());
    EXPECT_DOUBLE_EQ(thumb.value().size().width, 340);
    EXPECT_TRUE(shot->savedColors()) << "the palette is stored once worked out";

    reopen();
    auto shots = handler->allImages();
    ASSERT_EQ(shots.size(), 1u);
    auto back = shots.front();
    EXPECT_EQ(back->savedImageTitle(), "Opening");
    EXPECT_EQ(back->cameraTitle(), "Alexa Mini");
    EXPECT_EQ(back->lensMM(), "35mm");
    EXPECT_DOUBLE_EQ(back->latitude(), 51.5);
    EXPECT_DOUBLE_EQ(back->takenDate(), test::galleryNow);
    EXPECT_FALSE(back->currentSettings());
    EXPECT_EQ(back->folderName(), "Sc. 1");
    EXPECT_EQ(back->folderOrder(), 0);
    ASSERT_TRUE(back->folder());
    EXPECT_EQ(back->folder()->project()->title(), "My Project");
    EXPECT_EQ(back->sceneID(), back->folder()->id());
    EXPECT_TRUE(back->savedImage());
}

TEST_F(GalleryHandlerTest, SaveTargetsDecideBetweenRowsAndTheAlbum)
{
    struct Case {
        shell::WhereToSaveMedia target;
        std::size_t rows;
        std::size_t albumFiles;
        const char* why;
    };
    const Case cases[] = {
        { shell::WhereToSaveMedia::save_Photo_Gallery, 0, 1, "album only: no row, no files" },
        { shell::WhereToSaveMedia::save_Orvane_Gallery, 1, 0, "gallery only" },
        { shell::WhereToSaveMedia::save_Both_Galleries, 1, 1, "both" },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        handler->deleteAllMetaData();
        environment.setNow(test::galleryNow + 10 * ++n);
        auto album = home.path() / "Pictures" / handler->photoLibraryFolderName();
        (void)pf::removeItem(album);
        handler->saveImage(picture(), picture(), c.target, [] {});
        loop.advance(1.5);
        drain();
        EXPECT_EQ(handler->allImages().size(), c.rows);
        auto files = pf::listDirectory(album);
        std::size_t pictures = 0;
        if (!files.isError())
            for (const auto& name : files.value())
                pictures += name.ends_with(".png");
        EXPECT_EQ(pictures, c.albumFiles);
        EXPECT_EQ(handler->currentFileName(), handler->currentMetaData()->rawStem());
    }
}

TEST_F(GalleryHandlerTest, AlbumPicturesAreCaptionedUnlessTheStyleIsNone)
{
    std::vector<ExportType> styles;
    GalleryHandlerServices services;
    services.pictureQueue = pictures;
    services.album = PhotoAlbum::create(home.path() / "Pictures");
    services.burnInMetadata = [&](const gfx::Image&, const PhotoMetadata&, ExportType style, bool photoLibrary) {
        styles.push_back(style);
        EXPECT_TRUE(photoLibrary);
        return std::optional<gfx::Image>(picture(10, 10));
    };
    auto captioning = GalleryHandler::create(manager, services);
    captioning->firstLoad();
    struct Case {
        std::int64_t style;
        std::size_t captions;
        const char* why;
    };
    const Case cases[] = {
        { 1, 1, "the detail style is burned in" },
        { 5, 0, "clean pictures go as they are" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        styles.clear();
        shell::GlobalSettingsiCloud::metadataType().set(c.style);
        captioning->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Photo_Gallery, [] {});
        loop.advance(1.5);
        EXPECT_EQ(styles.size(), c.captions);
    }
}

TEST_F(GalleryHandlerTest, ClonesComeLastInTheSceneAndCopyTheLiveValues)
{
    for (int i = 0; i < 5; ++i) {
        environment.setNow(test::galleryNow + i);
        saveStill();
    }
    auto clone = handler->saveMetadata(*handler->currentMetaData(), "");
    EXPECT_EQ(clone->folderOrder(), 5);
    EXPECT_EQ(clone->cameraTitle(), "Alexa Mini");
    EXPECT_FALSE(clone->currentSettings());

    auto duplicate = [&] {
        environment.setNow(test::galleryNow + 100);
        return handler->saveAndReturnClone(*clone, picture());
    }();
    drain();
    EXPECT_NE(duplicate->takenName(), clone->takenName());
    EXPECT_EQ(duplicate->folder(), clone->folder());
    EXPECT_EQ(duplicate->folderOrder(), 6);
    EXPECT_FALSE(duplicate->reference());
    EXPECT_TRUE(pf::fileExists(media() / duplicate->thumbName()));
}

TEST_F(GalleryHandlerTest, ListingsFollowTheirKind)
{
    std::vector<std::shared_ptr<PhotoMetadata>> shots;
    for (int i = 0; i < 3; ++i) {
        environment.setNow(test::galleryNow + i);
        shots.push_back(saveStill());
    }
    shots[1]->setArchived(true);
    handler->setGalleryDataType(GalleryDataType::date);
    ASSERT_EQ(handler->galleryData().size(), 2u);
    EXPECT_EQ(handler->galleryData().front(), shots[2]);
    handler->setGalleryDataType(GalleryDataType::dateOrderDescending);
    EXPECT_EQ(handler->galleryData().front(), shots[0]);
    handler->setGalleryDataType(GalleryDataType::archived);
    ASSERT_EQ(handler->galleryData().size(), 1u);
    // The project listing holds what its choice counts: every unarchived shot of the project's scenes, newest
    // first, the other scene's among them.
    auto other = handler->currentProject()->returnNewScene(std::int64_t { 2 }, "-");
    handler->setAsCurrent(other);
    environment.setNow(test::galleryNow + 3);
    shots.push_back(saveStill());
    handler->setGalleryDataType(GalleryDataType::project);
    EXPECT_EQ(handler->galleryData(), (std::vector { shots[3], shots[2], shots[0] }));
    EXPECT_EQ(handler->currentProject()->allImagesCount(), 3);
    handler->setCurrentInFocus(5);
    EXPECT_EQ(handler->currentDetailData(), nullptr);
}

TEST_F(GalleryHandlerTest, LostSceneMovesTheMarkerBackToTheDefaultProject)
{
    auto project = handler->fetchOrCreateProjectFolderWith("Feature");
    auto scene = project->returnNewScene(std::int64_t { 4 }, "B");
    handler->setAsCurrent(scene);
    EXPECT_EQ(handler->projectAndScene(), "Saving to Feature : Sc. 4B");
    scene->deleteThisItem();
    handler->refreshData();
    EXPECT_EQ(handler->currentProject()->title(), "My Project");
    EXPECT_EQ(handler->fetchOrCreateProjectFolderWith("Feature"), project) << "one project per title";
}

TEST_F(GalleryHandlerTest, TitlesWithQuotesAreMatchedLiterally)
{
    auto project = handler->fetchOrCreateProjectFolderWith("Bob's \"Big\" %@ Day");
    EXPECT_EQ(handler->fetchAllProjectsWithName("Bob's \"Big\" %@ Day").size(), 1u);
    EXPECT_TRUE(handler->fetchAllProjectsWithName("Bob").empty());
    (void)project;
}

TEST_F(GalleryHandlerTest, BackupThenWipedRowsAreRecoveredFromTheFiles)
{
    auto project = handler->fetchOrCreateProjectFolderWith("Feature");
    auto scene = project->returnNewScene(std::int64_t { 12 }, "A");
    scene->setLocation("Kitchen");
    handler->setAsCurrent(scene);
    environment.setNow(test::galleryNow);
    saveStill("First");
    environment.setNow(test::galleryNow + 60);
    saveStill("Second");
    handler->saveBackUpProjectsAndFolders();
    auto sceneID = scene->theID();

    handler->deleteAllMetaData();
    ASSERT_FALSE(manager->saveContext().isError());
    reopen();
    ASSERT_TRUE(handler->allImages().empty());

    EXPECT_EQ(handler->recoverAllFiles(), 2);
    auto shots = handler->allImages();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->savedImageTitle(), "Second");
    EXPECT_DOUBLE_EQ(shots[0]->takenDate(), test::galleryNow + 60);
    EXPECT_EQ(shots[1]->cameraTitle(), "Alexa Mini");
    ASSERT_TRUE(shots[0]->folder());
    EXPECT_EQ(shots[0]->folder()->theID(), sceneID) << "the shot finds its scene again by id";
    EXPECT_EQ(shots[0]->folder()->location(), std::optional<std::string>("Kitchen"));
    EXPECT_EQ(shots[0]->folder()->project()->title(), "Feature");
    EXPECT_TRUE(shots[0]->savedImage());

    EXPECT_EQ(handler->recoverAllFiles(), 0) << "a second scan rebuilds nothing";
}

TEST_F(GalleryHandlerTest, AShotWithoutAHeadingStaysUnknownInTheStoreAndItsFilesWhileNorthStaysNorth)
{
    environment.setNow(test::galleryNow);
    auto unknown = saveStill("No compass");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->hasCompassDirection()) << "the live row of a new gallery has no heading";
    handler->currentMetaData()->setCompassDirection(0);
    environment.setNow(test::galleryNow + 60);
    auto north = saveStill("North");
    ASSERT_TRUE(north->hasCompassDirection());

    reopen();
    auto shots = handler->allImages();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->savedImageTitle(), "North");
    EXPECT_EQ(shots[0]->bearingString(), "Bearing: 0° (N)") << "a stored 0 reads as it always did";
    EXPECT_EQ(shots[1]->bearingString(), "Bearing: unknown");

    // The property list that rebuilds a lost row keeps the difference.
    handler->deleteAllMetaData();
    ASSERT_FALSE(manager->saveContext().isError());
    reopen();
    EXPECT_EQ(handler->recoverAllFiles(), 2);
    shots = handler->allImages();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0]->hasCompassDirection());
    EXPECT_DOUBLE_EQ(shots[0]->compassDirection(), 0);
    EXPECT_FALSE(shots[1]->hasCompassDirection());
}

TEST_F(GalleryHandlerTest, RecoveryLeavesShotsTheCloudStillHolds)
{
    saveStill();
    handler->deleteAllMetaData();
    class OneRecord : public CloudRecordDatabase {
    public:
        void fetch(const std::string&, const std::optional<std::string>&, PageHandler done) override
        {
            CloudRecord record { "r1", { { "CD_takenDate", pf::Date::fromReferenceDate(test::galleryNow) } } };
            done(Page { { record }, std::nullopt });
        }
        void deleteRecord(const std::string&, std::function<void(pf::Result<void>)>) override { }
    };
    handler->setCloudManager(CloudManager::create(std::make_shared<OneRecord>()));
    test::ConsoleCapture console;
    EXPECT_EQ(handler->recoverAllFiles(), 0);
    EXPECT_TRUE(console.contains("it already exists on icloud, but not locally"));
}

TEST_F(GalleryHandlerTest, RecoveryReadsPlainListsAndSkipsUnusableFiles)
{
    auto write = [&](const std::string& name, const pf::PropertyList::Dictionary& dict, bool archived) {
        auto bytes = archived ? pf::archiveRootObject(dict).value()
                              : pf::PropertyList(dict).serialize(pf::PropertyList::Format::xml).value();
        ASSERT_FALSE(pf::writeFileAtomically(media() / name, bytes).isError());
    };
    pf::PropertyList::Dictionary base {
        { "takenDate", pf::Date::fromReferenceDate(1600000000.25) },
        { "folderName", "Night shoot" },
        { "direction", "273° (W)" },
        { "customDouble2", 52.3 },
        { "customString2", "#ff0000;#00ff00" },
        { "imageType", 7 },
    };
    write("1600000000.25.plist", base, false);
    auto withoutDate = base;
    withoutDate.erase("takenDate");
    write("1600000100.0.plist", withoutDate, true);
    auto other = base;
    other["takenDate"] = pf::Date::fromReferenceDate(1600000200.0);
    write("notes.plist", other, true);
    write("IMG 0001.plist", other, true);
    ASSERT_FALSE(pf::writeFileAtomically(media() / "1600000300.0.plist", std::string_view("not a list")).isError());

    test::ConsoleCapture console;
    EXPECT_EQ(handler->recoverAllFiles(), 1);
    auto shots = handler->allImages();
    ASSERT_EQ(shots.size(), 1u);
    auto shot = shots.front();
    EXPECT_DOUBLE_EQ(shot->takenDate(), 1600000000.25);
    EXPECT_DOUBLE_EQ(shot->compassDirection(), 273);
    EXPECT_DOUBLE_EQ(shot->angleOfView(), 52.3);
    EXPECT_EQ(shot->colours(), std::optional<std::string>("#ff0000;#00ff00"));
    EXPECT_EQ(shot->imageType(), PhotoMetadata::ImageType::still) << "an unknown kind keeps the default";
    EXPECT_EQ(shot->folder()->title(), "Night shoot");
    EXPECT_TRUE(shot->folder()->project()->title().starts_with("Recovered 14 Nov"));
    EXPECT_TRUE(console.contains("it's a regular plist"));
    EXPECT_TRUE(console.contains("bad data"));
}

TEST_F(GalleryHandlerTest, RecoveryEntriesAndTheirFallbacks)
{
    auto known = handler->fetchOrCreateProjectFolderWith("Known")->returnNewScene(std::int64_t { 7 }, "-");
    auto knownID = known->theID();
    struct Case {
        pf::PropertyList::Dictionary extra;
        const char* why;
        std::function<void(PhotoMetadata&)> check;
    };
    const Case cases[] = {
        { { { "direction", "273° (W)" }, { "compassDirection", 12.0 } }, "the number wins over the direction text",
            [](PhotoMetadata& shot) { EXPECT_DOUBLE_EQ(shot.compassDirection(), 12); } },
        { { { "customString1", "1.4x" } }, "the first spare text stands in for the extender",
            [](PhotoMetadata& shot) { EXPECT_EQ(shot.rangeExtender(), std::optional<std::string>("1.4x")); } },
        { { { "angleOfView", 40.0 }, { "customDouble2", 52.3 } }, "the angle wins over the spare number",
            [](PhotoMetadata& shot) {
                EXPECT_DOUBLE_EQ(shot.angleOfView(), 40);
                EXPECT_DOUBLE_EQ(shot.real("customDouble2"), 52.3);
            } },
        { { { "sceneID", knownID } }, "a known scene takes the shot whatever its folder name",
            [&](PhotoMetadata& shot) {
                EXPECT_EQ(shot.folder(), known);
                EXPECT_EQ(shot.projectID(), known->project()->id());
            } },
        { { { "imageType", 1 }, { "folderOrder", 4 }, { "threeWords", "index.home.raft" } },
            "a movie; the address is not carried",
            [](PhotoMetadata& shot) {
                EXPECT_TRUE(shot.recordMovies());
                EXPECT_EQ(shot.folderOrder(), 4);
                EXPECT_EQ(shot.threeWords(), "");
            } },
    };
    double taken = 1600000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        taken += 100;
        auto dict = c.extra;
        dict["takenDate"] = pf::Date::fromReferenceDate(taken);
        dict["folderName"] = "Night";
        auto name = stemText(taken) + ".plist";
        ASSERT_FALSE(pf::writeFileAtomically(media() / name, pf::archiveRootObject(dict).value()).isError());
        EXPECT_EQ(handler->recoverAllFiles(), 1);
        auto shot = handler->allImages().front();
        EXPECT_DOUBLE_EQ(shot->takenDate(), taken);
        c.check(*shot);
    }
    auto sameSecond = pf::PropertyList::Dictionary { { "takenDate", pf::Date::fromReferenceDate(taken + 0.75) } };
    ASSERT_FALSE(pf::writeFileAtomically(media() / "copy of the last.plist", pf::archiveRootObject(sameSecond).value())
                     .isError());
    EXPECT_EQ(handler->recoverAllFiles(), 0) << "a date within the same second is the same shot";
}

TEST_F(GalleryHandlerTest, ZipOfAStillImportsIntoTheRemoteScene)
{
    auto shot = saveStill("Sent");
    auto zip = shot->zipUpFiles();
    ASSERT_TRUE(zip);
    auto stem = shot->takenName();
    handler->deleteAllMetaData();
    for (const auto* suffix : { ".png", "_thumb.png", ".plist" })
        ASSERT_FALSE(pf::removeItem(media() / (stem + suffix)).isError());

    std::vector<bool> outcomes;
    handler->tryUnzipppingThis(*zip, [&](bool ok) { outcomes.push_back(ok); });
    EXPECT_FALSE(pf::fileExists(*zip)) << "the received file is moved away";
    loop.advance(0.2);
    EXPECT_EQ(outcomes, std::vector<bool>({ true }));
    auto shots = handler->allImages();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.front()->savedImageTitle(), "Sent");
    EXPECT_TRUE(shots.front()->savedImage());
    EXPECT_EQ(shots.front()->folder()->title(), "REMOTE");
}

TEST_F(GalleryHandlerTest, TheSameArchiveTwiceReportsTheClashesAndRebuildsAgain)
{
    auto shot = saveStill("Sent");
    auto zip = shot->zipUpFiles();
    ASSERT_TRUE(zip);
    auto copy = home.path() / "copy.zip";
    ASSERT_FALSE(pf::copyItem(*zip, copy).isError());
    std::vector<bool> outcomes;
    handler->tryUnzipppingThis(copy, [&](bool ok) { outcomes.push_back(ok); });
    loop.advance(0.2);
    EXPECT_EQ(outcomes, std::vector<bool>({ true })) << "three files already there, one rebuild, one answer";
    EXPECT_EQ(handler->allImages().size(), 2u);
}

TEST_F(GalleryHandlerTest, DamagedAndHostileArchivesAreRefusedWithoutLosingFiles)
{
    auto bogus = home.path() / "bogus.zip";
    ASSERT_FALSE(pf::writeFileAtomically(bogus, std::string_view("this is no zip")).isError());
    std::vector<bool> outcomes;
    handler->tryUnzipppingThis(bogus, [&](bool ok) { outcomes.push_back(ok); });
    loop.advance(0.2);
    EXPECT_EQ(outcomes, std::vector<bool>({ false }));
    EXPECT_TRUE(handler->allImages().empty());

    // An archive without a property list, one with a stray scene file, and a bomb: each answers once, with no.
    struct Case {
        std::vector<std::pair<std::string, std::string>> entries;
        const char* why;
    };
    auto write = [&](const std::string& name, const std::string& content) {
        auto path = home.path() / "parts" / name;
        (void)pf::createDirectories(path.parent_path());
        EXPECT_FALSE(pf::writeFileAtomically(path, std::string_view(content)).isError());
        return path;
    };
    const Case cases[] = {
        { { { "1700000100.5.png", "not really a picture" } }, "no property list" },
        { { { "silhouettes.json", "{\"format\":[]}" } }, "a scene file, which is no shot file" },
        { { { "1700000200.5.plist", std::string(64u << 20, '\0') } }, "64 MB of nothing packed into a few kilobytes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::filesystem::path> files;
        for (const auto& [name, content] : c.entries)
            files.push_back(write(name, content));
        auto archive = home.path() / "hostile.zip";
        ASSERT_FALSE(zipFiles(files, archive, pf::Date { 1'700'000'000 }).isError());
        outcomes.clear();
        handler->tryUnzipppingThis(archive, [&](bool ok) { outcomes.push_back(ok); });
        loop.advance(0.2);
        EXPECT_EQ(outcomes, std::vector<bool>({ false }));
        for (const auto& [name, content] : c.entries)
            EXPECT_FALSE(pf::fileExists(media() / name)) << name << " reached the media folder";
        (void)pf::removeItem(home.path() / "parts");
    }
    EXPECT_TRUE(handler->allImages().empty());
}

// The launch's project-tree backup waits until the first camera picture is shown; made then, and a failure to make
// it is said.
TEST_F(GalleryHandlerTest, LaunchBacksUpTheProjectTreeAfterTheFirstPicture)
{
    auto url = media() / "folderStructure.json";
    (void)handler->fetchOrCreateProjectFolderWith("Feature");
    ASSERT_FALSE(pf::removeItem(url).isError());
    drain();
    handler.reset();
    manager.reset();
    manager = GalleryCoreDataManager::create(storeEnvironment());
    GalleryHandlerServices services;
    services.pictureQueue = pictures;
    handler = GalleryHandler::create(manager, services);
    handler->firstLoad();
    EXPECT_FALSE(pf::fileExists(url)) << "the first load leaves the backup for later";
    handler->afterFirstPicture();
    auto text = pf::readTextFile(url);
    ASSERT_FALSE(text.isError()) << text.error().message;
    EXPECT_NE(text.value().find("Feature"), std::string::npos);

    // A folder where the file goes: the write fails, and says so.
    ASSERT_FALSE(pf::removeItem(url).isError());
    std::filesystem::create_directories(url / "in the way");
    test::ConsoleCapture console;
    handler->afterFirstPicture();
    EXPECT_TRUE(console.contains("failure to save projects"));
}

TEST_F(GalleryHandlerTest, DamagedBackupRestoresNothing)
{
    auto url = media() / "folderStructure.json";
    ASSERT_FALSE(pf::writeFileAtomically(url, std::string_view("{\"projectTitles\": [{\"title\": 3}]}")).isError());
    auto before = handler->returnAllProjects().size();
    test::ConsoleCapture console;
    handler->loadupProjectsAndScenes();
    EXPECT_EQ(handler->returnAllProjects().size(), before);
    EXPECT_TRUE(console.contains("contents cpoild not be loaded"));
}

TEST_F(GalleryHandlerTest, BackupMergeMakesOnlyMissingRows)
{
    auto project = handler->fetchOrCreateProjectFolderWith("Feature");
    project->createSequence(1, 3);
    handler->saveBackUpProjectsAndFolders();
    auto projects = handler->returnAllProjects().size();
    handler->loadupProjectsAndScenes();
    EXPECT_EQ(handler->returnAllProjects().size(), projects) << "projects that exist stay as they are";
    for (auto& scene : project->scenes())
        if (scene->sceneNumber() == 2)
            scene->deleteThisItem();
    handler->loadupProjectsAndScenes();
    EXPECT_EQ(project->scenes().size(), 3u) << "the lost scene is made again, in its project";
}

TEST_F(GalleryHandlerTest, CleanUpRemovesDuplicateRowsAndMergesFoldersOfOneTitle)
{
    auto first = saveStill();
    for (int i = 0; i < 2; ++i) {
        auto twin = handler->metaDataClone(*first);
        twin->setFolder(first->folder());
        (void)twin->save();
    }
    ASSERT_EQ(handler->allImages().size(), 3u);
    handler->findDuplicates();
    EXPECT_EQ(handler->allImages().size(), 1u);
    EXPECT_TRUE(pf::fileExists(media() / first->imageName())) << "no file is deleted";

    auto project = handler->fetchOrCreateProjectFolderWith("Feature");
    auto a = project->returnNewScene(std::optional<std::string>("B-roll"));
    auto b = project->returnNewScene(std::optional<std::string>("B-roll"));
    auto other = handler->fetchOrCreateProjectFolderWith("Other")->returnNewScene(std::optional<std::string>("B-roll"));
    first->setFolder(b);
    handler->consolidateDuplicates();
    EXPECT_EQ(project->customFolders().size(), 1u);
    EXPECT_EQ(first->folder(), project->customFolders().front());
    EXPECT_FALSE(other->isDeleted());
    (void)a;
}

TEST_F(GalleryHandlerTest, FoldersWithoutAProjectAreTidiedAway)
{
    auto empty = handler->newScene();
    auto holding = handler->newScene();
    auto archivedOnly = handler->newScene();
    auto shot = saveStill();
    shot->setFolder(holding);
    auto archived = handler->metaDataClone(*shot);
    archived->setArchived(true);
    archived->setFolder(archivedOnly);
    handler->tidyUpProjectFolders();
    EXPECT_TRUE(empty->isDeleted());
    EXPECT_TRUE(archivedOnly->isDeleted()) << "archived shots do not count";
    ASSERT_TRUE(holding->project());
    EXPECT_EQ(holding->project()->title(), "My Project");
}

TEST_F(GalleryHandlerTest, TheLiveRowRefreshRunsAfterTheCallersWork)
{
    auto live = handler->currentMetaData();
    live->setLatitude(10);
    handler->updateCurrentMetadata();
    EXPECT_TRUE(live->hasChanges()) << "nothing saved inside the call";
    loop.runUntilIdle();
    EXPECT_FALSE(live->hasChanges());
}

TEST_F(GalleryHandlerTest, ThePictureWriterNamesBothFilesByOneStem)
{
    SaveImageToICloud writer(picture(), pictures);
    drain();
    EXPECT_EQ(pf::listDirectory(media()).value().size(), 1u) << "making it writes nothing (the backup file only)";
    writer.saveAndReturnClone(picture(800, 400));
    drain();
    auto thumb = gfx::Image::readFile(media() / "1700000000.5_thumb.png");
    ASSERT_FALSE(thumb.isError());
    EXPECT_DOUBLE_EQ(thumb.value().size().width, 340);
    EXPECT_TRUE(pf::fileExists(media() / "1700000000.5.png"));
}

TEST_F(GalleryHandlerTest, FullDiskIsReportedAndTheRowsStayInMemory)
{
    saveStill();
    manager->containter()->limitFileSizeForTesting(1);
    std::string reported;
    manager->onFirstSaveFailure = [&](const pf::Error& error) { reported = error.message; };
    auto project = handler->fetchOrCreateProjectFolderWith(std::string(300000, 'x'));
    EXPECT_FALSE(reported.empty());
    EXPECT_TRUE(project->isInserted()) << "kept pending, not lost";
    EXPECT_EQ(handler->allImages().size(), 1u) << "the saved shot is untouched";
}

TEST_F(GalleryHandlerTest, UnwritablePictureFolderPostsSavingImageError)
{
    int errors = 0;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        savingImageErrorNotification, [&](const pf::Notification&) { ++errors; });
    auto folder = shell::localFolderPath();
    ASSERT_FALSE(pf::removeItem(folder).isError());
    ASSERT_FALSE(pf::writeFileAtomically(folder, std::string_view("a file where the folder was")).isError());
    handler->saveImageToDocumentsDirectory(picture(), "1.0.png");
    drain();
    EXPECT_EQ(errors, 1);
}

TEST_F(GalleryHandlerTest, AStillThatCannotBeWrittenLeavesNoShotAndIsToldOnceWithItsReason)
{
    std::vector<std::string> reasons;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        savingImageErrorNotification, [&](const pf::Notification& notification) {
            auto why = std::static_pointer_cast<std::string>(notification.object);
            reasons.push_back(why ? *why : std::string("(no reason)"));
        });
    auto kept = saveStill("Kept");
    struct Case {
        const char* what;
        std::function<void(const PhotoMetadata& shot)> whileWriting; // run once the row is made
        std::function<void()> before; // run before the shutter
    };
    const Case cases[] = {
        { "its thumbnail cannot be written",
            [&](const PhotoMetadata& shot) {
                // A folder where the thumbnail goes: the write is refused, as a full disk refuses it.
                std::filesystem::create_directories(media() / shot.thumbName() / "taken");
            },
            [] {} },
        { "its save cannot even be marked", {},
            [] {
                // A file where the marks go: nothing can be written there, as on a full disk.
                ASSERT_FALSE(pf::removeItem(shell::localFolderPath() / ".pending").isError());
                ASSERT_FALSE(
                    pf::writeFileAtomically(shell::localFolderPath() / ".pending", std::string_view("x")).isError());
            } },
    };
    double now = test::galleryNow;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        reasons.clear();
        environment.setNow(now += 10);
        each.before();
        std::promise<void> release;
        auto held = release.get_future().share();
        pictures->async([held] { held.wait(); });
        handler->saveImage(picture(), picture(), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        auto made = handler->lastImageRecorded();
        if (each.whileWriting && made && made != kept)
            each.whileWriting(*made);
        release.set_value();
        drain();
        ASSERT_EQ(reasons.size(), 1u) << "one still, one notice";
        EXPECT_NE(reasons.front(), "(no reason)");
        auto shots = handler->allImages();
        ASSERT_EQ(shots.size(), 1u) << "the still that could not be written is no shot";
        EXPECT_EQ(shots.front(), kept);
        auto marks = pf::listDirectory(shell::localFolderPath() / ".pending");
        EXPECT_TRUE(marks.isError() || marks.value().empty()) << "nothing is left for the next start to settle";
    }
    // The next start finds the kept shot alone.
    (void)pf::removeItem(shell::localFolderPath() / ".pending");
    drain();
    handler.reset();
    manager.reset();
    open();
    auto after = handler->allImages();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front()->savedImageTitle(), "Kept");
}

TEST_F(GalleryHandlerTest, MovieRowIsNamedBeforeRecordingAndCompletedWhenSaved)
{
    auto stem = handler->createNewVideoMetaData();
    EXPECT_TRUE(stem.starts_with("1700000000.5-")) << stem;
    auto movie = handler->videoMetaData();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->movieName(), stem + ".m4v");
    ASSERT_FALSE(pf::writeFileAtomically(media() / movie->movieName(), std::string_view("frames")).isError());
    bool done = false;
    handler->saveMovie(
        media() / movie->movieName(), shell::WhereToSaveMedia::save_Orvane_Gallery, [&] { done = true; });
    EXPECT_FALSE(done);
    loop.advance(0.2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(movie->recordMovies());
    EXPECT_TRUE(pf::fileExists(media() / movie->plistName()));
    EXPECT_EQ(handler->allImages().size(), 1u);
}

TEST_F(GalleryHandlerTest, MovieDurationIsMeasuredOnceAndCached)
{
    int measured = 0;
    GalleryHandlerServices services;
    services.pictureQueue = pictures;
    services.movieDuration = [&](const std::filesystem::path&) {
        ++measured;
        return std::optional<double>(59.5);
    };
    auto measuring = GalleryHandler::create(manager, services);
    measuring->firstLoad();
    measuring->createNewVideoMetaData();
    auto movie = measuring->videoMetaData();
    EXPECT_EQ(measuring->duration(movie), "");
    drain();
    EXPECT_EQ(measuring->duration(movie), "01:00");
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(movie->videoDuration(), std::optional<std::string>("01:00"));
}

TEST_F(GalleryHandlerTest, ATitleCardMeasuresTheMovieAgain)
{
    double length = 59.5;
    GalleryHandlerServices services;
    services.pictureQueue = pictures;
    services.movieDuration = [&](const std::filesystem::path&) { return std::optional<double>(length); };
    services.addTitleCard
        = [&](const std::shared_ptr<PhotoMetadata>&, const std::filesystem::path&, std::function<void(bool)> done) {
              length = 65.5;
              pf::DispatchQueue::main().async([done] { done(true); });
          };
    auto measuring = GalleryHandler::create(manager, services);
    measuring->firstLoad();
    measuring->createNewVideoMetaData();
    auto movie = measuring->videoMetaData();
    EXPECT_EQ(measuring->duration(movie), "");
    drain();
    ASSERT_EQ(measuring->duration(movie), "01:00");
    ASSERT_FALSE(pf::writeFileAtomically(movie->moviePath(), std::string_view("frames")).isError());
    shell::GlobalSettingsiCloud::currentBurnMetadata().set(shell::BurnMetadata::autoAdd_Video_Bumper_Metadata);
    bool saved = false;
    measuring->saveMovie(movie->moviePath(), shell::WhereToSaveMedia::save_Orvane_Gallery, [&] { saved = true; });
    for (int i = 0; i < 20 && !saved; ++i) {
        loop.advance(0.1);
        drain();
    }
    drain();
    EXPECT_TRUE(saved);
    EXPECT_EQ(measuring->duration(movie), "01:06") << "the title card's length is counted";
}

TEST_F(GalleryHandlerTest, BatchSavesStillsAndMoviesOneAfterTheOther)
{
    auto still = saveStill();
    environment.setNow(test::galleryNow + 5);
    handler->createNewVideoMetaData();
    auto movie = handler->videoMetaData();
    ASSERT_FALSE(pf::writeFileAtomically(movie->moviePath(), std::string_view("frames")).isError());
    auto missing = handler->metaDataClone(*still);
    missing->setTakenDate(1.0);
    missing->setValue("fileStem", store::Value {});
    bool closed = false;
    handler->saveAllThesePhotosToPhotoLibrary({ still, movie, missing }, true, [&] { closed = true; });
    loop.advance(1);
    EXPECT_TRUE(closed);
    auto files = pf::listDirectory(home.path() / "Pictures" / handler->photoLibraryFolderName());
    ASSERT_FALSE(files.isError());
    EXPECT_EQ(files.value().size(), 2u) << "a picture, its place written inside it, and a movie";

    bool emptyClosed = false;
    handler->saveAllThesePhotosToPhotoLibrary({}, false, [&] { emptyClosed = true; });
    EXPECT_TRUE(emptyClosed);
}

TEST_F(GalleryHandlerTest, MediaFolderCountsCompareFilesWithRows)
{
    saveStill();
    EXPECT_FALSE(handler->missingLocalItems());
    ASSERT_FALSE(pf::writeFileAtomically(shell::localFolderPath() / "1.0.plist", std::string_view("x")).isError());
    ASSERT_FALSE(pf::writeFileAtomically(shell::localFolderPath() / "2.0.plist", std::string_view("x")).isError());
    EXPECT_TRUE(handler->missingLocalItems());
    EXPECT_FALSE(handler->missingItemsOniCloud()) << "the cloud is off";
    EXPECT_EQ(handler->countBackups(), 5);
    handler->freeUpSpace();
    EXPECT_EQ(handler->countBackups(), 5) << "without the cloud the local files are the only copies";
    EXPECT_EQ(handler->shiftGalleryLocation(true), 0);
}

// The kill loop: a child process saves stills as fast as it can until it is killed at a moment of the parent's
// choosing; after each kill the next start must find every listed shot whole (picture, thumbnail, property list)
// and no temporary file left behind.
namespace killloop {

constexpr const char* homeVariable = "ORVANE_KILL_LOOP_HOME";

bool shotIsWhole(PhotoMetadata& shot)
{
    auto media = shell::getCurrentFolderPath();
    return pf::fileExists(media / shot.imageName()) && pf::fileExists(media / shot.thumbName())
        && pf::fileExists(media / shot.plistName());
}

// This test binary started again to run the one test named, in the home given, its output dropped; the child's
// process id, or 0 when it could not be started.
pid_t startChild(const char* test, const std::filesystem::path& childHome)
{
    std::vector<std::string> environmentText { std::string(homeVariable) + "=" + childHome.string() };
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ORVANE_HOME=", 12) != 0)
            environmentText.push_back(*e);
    std::vector<char*> envp;
    for (auto& text : environmentText)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + test;
    char* argv[] = { self.data(), filter.data(), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        child = 0;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

std::vector<std::string> leftovers(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto name = entry.path().filename().string();
        if (name.size() > 4 && name[0] == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0)
            found.push_back(name);
    }
    return found;
}

// The home a parent gave its child, made the child's own; null where the test was not started as a child.
const char* childHome()
{
    const char* home = std::getenv(homeVariable);
    if (home)
        ::setenv("ORVANE_HOME", home, 1);
    return home;
}

// A child's gallery, opened in the home its parent gave, as a launch opens it.
struct ChildGallery {
    explicit ChildGallery(const std::filesystem::path& home)
    {
        auto env = UserStoreEnvironment::standard();
        env.isCloudEnabled = [] { return false; };
        GalleryHandlerServices services;
        services.pictureQueue = pictures;
        services.album = PhotoAlbum::create(home / "Pictures");
        handler = GalleryHandler::create(GalleryCoreDataManager::create(env), services);
        handler->firstLoad();
    }

    test::ManualRunLoop loop;
    pf::ScopedEnvironment environment { "en_GB", "UTC", test::galleryNow };
    std::shared_ptr<pf::DispatchQueue> pictures = pf::DispatchQueue::createSerial("gallery pictures");
    std::shared_ptr<GalleryHandler> handler;
};

}

TEST(GalleryKillLoopChild, SavesShotsUntilKilled)
{
    const char* home = killloop::childHome();
    if (!home)
        GTEST_SKIP() << "run by the kill loop only";
    killloop::ChildGallery child(home);
    auto& [loop, environment, pictures, handler] = child;
    // Each run starts its shots after any earlier run's, so names never repeat.
    double start = test::galleryNow + 10;
    for (auto& shot : handler->allImages())
        start = std::max(start, shot->takenDate() + 10);
    struct Pictures : GalleryFixture {
        using GalleryFixture::picture;
    };
    auto picture = Pictures::picture(640, 480);
    for (int i = 0; i < 100000; ++i) {
        environment.setNow(start + i);
        handler->saveImage(picture, picture, shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        loop.runUntilIdle();
        if (i % 3 == 2)
            pictures->sync([] {});
    }
}

TEST_F(GalleryHandlerTest, AKillAtAnyMomentLeavesWholeShotsOrNone)
{
    const char* countText = std::getenv("ORVANE_KILL_LOOP_COUNT");
    const int kills = countText ? std::max(1, std::atoi(countText)) : 12;
    // The child's shots are all in this side's past, as they would be on the next start.
    environment.setNow(test::galleryNow + 1e7);
    drain();
    handler.reset();
    manager.reset();

    std::minstd_rand draws(20261219);
    auto entries = [&] {
        auto listed = pf::listDirectory(media());
        return listed.isError() ? 0 : int(listed.value().size());
    };
    int survived = 0, repaired = 0, kept = 0;
    for (int round = 0; round < kills; ++round) {
        // The child is killed once it has written a few more files, as many as drawn anew each round, so the kill
        // lands anywhere in a save: between files, inside one, or while its mark is set.
        const int before = entries();
        const int target = before + 1 + int(draws() % 30);
        const pid_t child = killloop::startChild("GalleryKillLoopChild.SavesShotsUntilKilled", home.path());
        ASSERT_GT(child, 0);
        bool wrote = test::waitUntil([&] { return entries() >= target; }, [] {});
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(wrote) << "the child wrote nothing in round " << round;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in round " << round;
        ++survived;

        test::ConsoleCapture console;
        open();
        if (console.contains("removed a shot whose save was cut short"))
            ++repaired;
        auto shots = handler->allImages();
        for (auto& shot : shots)
            EXPECT_TRUE(killloop::shotIsWhole(*shot))
                << shot->imageName() << " is half saved after kill " << round << ": picture "
                << pf::fileExists(media() / shot->imageName()) << ", thumbnail "
                << pf::fileExists(media() / shot->thumbName()) << ", property list "
                << pf::fileExists(media() / shot->plistName());
        EXPECT_TRUE(killloop::leftovers(media()).empty()) << "a temporary file outlived kill " << round;
        auto marks = pf::listDirectory(shell::localFolderPath() / ".pending");
        EXPECT_TRUE(marks.isError() || marks.value().empty()) << "a save mark outlived the start after kill " << round;
        kept = int(shots.size());
        drain();
        handler.reset();
        manager.reset();
    }
    open();
    RecordProperty("kills", survived);
    RecordProperty("shotsKept", kept);
    RecordProperty("savesSettled", repaired);
    std::printf("kill loop: %d kills survived, %d shots kept, %d cut-short saves removed\n", survived, kept, repaired);
    EXPECT_GT(kept, 0) << "the child saved nothing";
}

// The launch's one-time rewrite of every shot's record with its folder's ids, killed while it runs.
namespace rewrite {

// More than two of the rewrite's batches.
constexpr int shotCount = 450;

// The file (its inode) that holds each property list of the folder, by name: a rewritten one is another file.
std::map<std::string, ino_t> plistFiles(const std::filesystem::path& folder)
{
    std::map<std::string, ino_t> found;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat info { };
        if (entry.path().extension() == ".plist" && ::stat(entry.path().c_str(), &info) == 0)
            found[entry.path().filename().string()] = info.st_ino;
    }
    return found;
}

}

TEST(GalleryKillLoopChild, RewritesRecordsUntilKilled)
{
    const char* home = killloop::childHome();
    if (!home)
        GTEST_SKIP() << "run by the rewrite's kill test only";
    killloop::ChildGallery child(home);
    child.handler->afterFirstPicture();
    child.loop.runUntilIdle();
    // Done before the kill came: it waits for it, and is never taken for a run killed mid-way.
    for (;;)
        ::pause();
}

TEST_F(GalleryHandlerTest, AKillMidRewriteOfTheRecordsLosesNoShotAndTheNextLaunchResumesIt)
{
    auto project = handler->fetchOrCreateProjectFolderWith("Feature");
    project->createSequence(1, 3);
    const auto scenes = project->scenes();
    // Shots as an earlier version left them: rows and property lists without their folder's ids.
    std::vector<pf::FileWrite> lists;
    for (int i = 0; i < rewrite::shotCount; ++i) {
        auto shot = handler->metaDataClone(*handler->currentMetaData());
        shot->setTakenDate(test::galleryNow + i);
        shot->setFolder(scenes[std::size_t(i) % scenes.size()]);
        shot->setValue("projectID", store::Value());
        shot->setValue("sceneID", store::Value());
        auto files = shot->plistFiles();
        ASSERT_FALSE(files.isError());
        for (auto& file : files.value())
            lists.push_back(std::move(file));
    }
    ASSERT_FALSE(manager->saveContext().isError());
    ASSERT_FALSE(pf::writeFilesAtomically(lists).isError());
    shell::GlobalSettingsiCloud::updatedPlists().set(false);
    drain();
    handler.reset();
    manager.reset();

    // Killed as soon as the first record is rewritten: in its batch's renames, or a little after (on a busy machine
    // perhaps once it is done, which must lose nothing either).
    const auto before = rewrite::plistFiles(media());
    ASSERT_EQ(before.size(), std::size_t(rewrite::shotCount));
    const pid_t child = killloop::startChild("GalleryKillLoopChild.RewritesRecordsUntilKilled", home.path());
    ASSERT_GT(child, 0);
    bool began = test::waitUntil([&] { return rewrite::plistFiles(media()) != before; }, [] {});
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(began) << "the child rewrote no record";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    // The next launch: what the run left read again, its temporary files cleared as the launch clears them.
    ASSERT_FALSE(shell::settingsStore(shell::SettingsStoreKind::device)->synchronize().isError());
    pf::removeInterruptedWritesBelow(home.path());
    EXPECT_TRUE(killloop::leftovers(media()).empty());
    const auto afterKill = rewrite::plistFiles(media());
    const std::string through = shell::GlobalSettingsiCloud::updatedPlistsThrough().get();
    manager = GalleryCoreDataManager::create(storeEnvironment());
    GalleryHandlerServices services;
    services.pictureQueue = pictures;
    handler = GalleryHandler::create(manager, services);
    handler->firstLoad();
    auto shots = handler->allImages();
    EXPECT_EQ(shots.size(), std::size_t(rewrite::shotCount)) << "a shot was lost";
    for (auto& shot : shots)
        EXPECT_TRUE(handler->readPlist(media() / shot->plistName())) << shot->plistName() << " is not whole";

    handler->afterFirstPicture();
    drain();
    EXPECT_TRUE(shell::GlobalSettingsiCloud::updatedPlists().get());
    EXPECT_EQ(shell::GlobalSettingsiCloud::updatedPlistsThrough().get(), "");
    const auto resumed = rewrite::plistFiles(media());
    for (auto& shot : handler->allImages()) {
        SCOPED_TRACE(shot->plistName());
        ASSERT_TRUE(shot->folder());
        EXPECT_EQ(shot->sceneID(), shot->folder()->theID());
        auto list = handler->readPlist(media() / shot->plistName());
        ASSERT_TRUE(list);
        auto scene = list->find("sceneID");
        ASSERT_NE(scene, list->end());
        ASSERT_TRUE(scene->second.asString()) << "the record was not rewritten";
        EXPECT_EQ(*scene->second.asString(), shot->folder()->theID());
        if (!through.empty() && shot->plistName() <= through) {
            EXPECT_EQ(resumed.at(shot->plistName()), afterKill.at(shot->plistName()))
                << "a record the killed run had rewritten was written again";
        }
    }

    // Over a gallery larger than a batch, the launch's turn takes only the first; the rest follow turn by turn,
    // the window drawn between them.
    shell::GlobalSettingsiCloud::updatedPlists().set(false);
    handler->updatePlists();
    EXPECT_FALSE(shell::GlobalSettingsiCloud::updatedPlists().get()) << "the whole gallery was rewritten in one turn";
    EXPECT_NE(shell::GlobalSettingsiCloud::updatedPlistsThrough().get(), "");
    drain();
    EXPECT_TRUE(shell::GlobalSettingsiCloud::updatedPlists().get());
}

}
}
