// The gallery in a synced folder: a deleted shot's files kept for its return, the folder gone, read-only or emptied.
#include "app/gallerydata/GalleryHandler.h"

#include "app/gallerydata/CurrentScene.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/MediaTrash.h"
#include "app/gallerydata/PhotoAlbum.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/gallerydata/StemText.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Environment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NotificationCenter.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Journal.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/ReadOnlySpell.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orv {
namespace {

using Json = nlohmann::json;

// One machine, `machineA`, with a gallery in a cloud that is a plain folder. Other machines are
// played by hand: a test writes files into documents() or appends a line to a journal in
// records(). Time on the main loop moves only when a test advances it, so the folder checks happen
// at known moments.
class GalleryHandlerCloudTest : public ::testing::Test {
protected:
    GalleryHandlerCloudTest()
        : environment("en_GB", "UTC", test::galleryNow)
    {
        // The folder must exist before the gallery opens; the cloud environment that points at it
        // is a member and so is already installed.
        std::filesystem::create_directories(cloud);
        open();
    }
    // Runs while the members are still alive, so that queued picture work finishes before the
    // handler, the store and the loop are taken down.
    ~GalleryHandlerCloudTest() override { drain(); }

    // Serves as the next launch too: a test drops its handler and then its manager, and calls this
    // to open the same store and folder again.
    void open()
    {
        auto storeEnvironment = UserStoreEnvironment::standard();
        // Replaces the standard answer, so the store is opened as a mirrored one.
        storeEnvironment.isCloudEnabled = [] { return true; };
        manager = GalleryCoreDataManager::create(storeEnvironment);
        GalleryHandlerServices services;
        services.pictureQueue = pictures;
        services.album = PhotoAlbum::create(home.path() / "Pictures");
        handler = GalleryHandler::create(manager, services);
        handler->firstLoad();
        handler->afterFirstPicture();
        drain();
    }
    void drain()
    {
        // Picture work may post to the main loop, and what runs there may queue more picture work.
        // Three rounds allow for such a chain; a single round would leave its second half waiting.
        for (int i = 0; i < 3; ++i) {
            pictures->sync([] {});
            loop.runUntilIdle();
        }
    }
    std::filesystem::path documents() const { return cloud / "iCloud.com.zentrova.OrvanePro" / "Documents"; }
    std::filesystem::path records() const { return cloud / "iCloud.com.zentrova.Gallery" / "Records"; }

    /// A shot with its files in the media folder in use (fake contents: only the names matter here).
    std::shared_ptr<PhotoMetadata> shot(double taken, bool movie)
    {
        // The file names follow from the capture time and the kind of shot, so both are set before
        // the names are asked for. Each file holds "of " and its own name, by which later checks
        // recognise the very file after it was moved.
        auto row = handler->newMetaData();
        row->setTakenDate(taken);
        if (movie)
            row->setImageType(PhotoMetadata::ImageType::movie);
        (void)row->save();
        for (const auto& name : { row->thumbName(), row->plistName(), movie ? row->movieName() : row->imageName() })
            EXPECT_FALSE(pf::writeFileAtomically(shell::getCurrentFolderPath() / name, "of " + name).isError());
        return row;
    }
    /// Every record this machine journalled, oldest first.
    std::vector<Json> journalled() const
    {
        std::vector<Json> all;
        // A journal that cannot be read counts as empty, so a test that needs a record must check
        // that it found one.
        auto read = store::Journal::read(records() / "machineA.journal", 0);
        if (read.isError())
            return all;
        for (const auto& text : read.value().texts) {
            // A journal text is one JSON object whose "r" array holds several records; they are
            // flattened here in the order written.
            auto line = Json::parse(text);
            for (auto& record : line["r"])
                all.push_back(record);
        }
        return all;
    }
    /// The capture time a journalled record of a shot gives; 0 for the others.
    static double takenIn(const Json& record)
    {
        // A field is an array with its value first, followed by a time stamp and the machine that
        // wrote it. A date is itself an object, so the capture time sits at f, takenDate, 0, f.
        if (!record.contains("f") || !record["f"].contains("takenDate"))
            return 0;
        const auto& value = record["f"]["takenDate"][0];
        return value.is_object() && value.contains("f") ? value["f"].get<double>() : 0;
    }
    std::shared_ptr<PhotoMetadata> shotTaken(double taken)
    {
        // The times used with this end in .5 or .25, which a double holds exactly, so plain
        // equality is enough. Where two shots share a time the first one wins.
        for (const auto& one : handler->allImages())
            if (one->takenDate() == taken)
                return one;
        return nullptr;
    }
    static gfx::Image picture()
    {
        // A picture that really decodes, for tests that read or pack images; the files made by
        // shot() are plain text.
        std::vector<std::uint8_t> rgba(40 * 30 * 4, 200);
        return gfx::Image::fromRGBA(rgba.data(), 40, 30, 40 * 4);
    }
    // Takes the waiting notices away. Tests call it once before the step they examine, so that
    // what they count afterwards comes from that step.
    std::vector<CloudFolderNotice> notices() { return handler->takeCloudFolderNotices(); }

    test::TempHome home;
    test::ManualRunLoop loop;
    pf::ScopedEnvironment environment;
    std::filesystem::path cloud { home.path() / "Crew cloud" };
    // Needs the cloud path declared above it, and is declared before the store and the handler so
    // that it outlasts them.
    store::ScopedCloudEnvironment installed { std::make_shared<store::FolderCloudEnvironment>(cloud, "machineA") };
    std::shared_ptr<pf::DispatchQueue> pictures = pf::DispatchQueue::createSerial("gallery pictures");
    std::shared_ptr<GalleryCoreDataManager> manager;
    std::shared_ptr<GalleryHandler> handler;
};

TEST_F(GalleryHandlerCloudTest, AShotDeletedHereAndChangedLaterElsewhereComesBackWithItsMovieAndStill)
{
    ASSERT_TRUE(manager->isMirrored());
    ASSERT_EQ(shell::getCurrentFolderPath(), documents());
    struct Case {
        double taken;
        bool movie;
    };
    // The movie and the still take different times, so the second round cannot find the first
    // round's shot.
    for (const auto& one : { Case { 1700000100.5, true }, Case { 1700000200.5, false } }) {
        SCOPED_TRACE(one.movie ? "a movie" : "a still");
        auto row = shot(one.taken, one.movie);
        auto media = row->recordMovies() ? row->movieName() : row->imageName();
        std::string identity;
        Json fields;
        // Keeps the shot's identity and its fields as journalled, because the record written later
        // for the other machine has to name the same shot.
        for (const auto& record : journalled())
            if (takenIn(record) == one.taken) {
                identity = record["g"];
                fields = record["f"];
            }
        ASSERT_FALSE(identity.empty()) << "the shot is journalled";

        row->deleteThisItem();
        EXPECT_FALSE(shotTaken(one.taken));
        for (const auto& name : { row->thumbName(), row->plistName(), media }) {
            EXPECT_FALSE(pf::fileExists(documents() / name)) << name << " leaves the synced folder";
            EXPECT_TRUE(pf::fileExists(mediaTrashFolder() / name)) << name << " waits in this machine's trash";
        }
        // A deletion is a record with an "x" entry, whose first element is the time of deletion.
        double deletedAt = 0;
        for (const auto& record : journalled())
            if (record["g"] == identity && record.contains("x"))
                deletedAt = record["x"][0];
        ASSERT_GT(deletedAt, 0) << "the deletion is journalled";

        // The other machine changed the shot after the deletion, unaware of it: its record comes in.
        fields["notes"] = Json::array({ "changed on B", deletedAt + 1, "machineB" });
        // All fields keep the stamps they had except the notes, stamped one second after the
        // deletion. That single later change is what outweighs the deletion and brings the whole
        // shot back.
        Json line { { "m", "machineB" },
            { "r", Json::array({ { { "g", identity }, { "e", "PhotoMetadata" }, { "f", fields } } }) } };
        ASSERT_FALSE(store::Journal::append(records() / "machineB.journal", { line.dump() }).isError());
        // The import brings the row back, and draining lets the work that returns the files from
        // the trash finish.
        ASSERT_TRUE(manager->containter()->importMirroredChanges());
        drain();

        auto back = shotTaken(one.taken);
        ASSERT_TRUE(back) << "the shot comes back";
        EXPECT_EQ(back->notes(), "changed on B");
        EXPECT_EQ(back->recordMovies(), one.movie);
        for (const auto& name : { row->thumbName(), row->plistName(), media }) {
            EXPECT_TRUE(pf::fileExists(documents() / name)) << name << " is in the synced folder again";
            EXPECT_FALSE(pf::fileExists(mediaTrashFolder() / name));
        }
        auto content = pf::readTextFile(documents() / media);
        EXPECT_EQ(content.isError() ? "" : content.value(), "of " + media) << "the very file";
    }
}

TEST_F(GalleryHandlerCloudTest, TheTrashKeepsADeletedShotsFilesForAMonthAndNeverFollowsALink)
{
    auto row = shot(1700000300.5, false);
    auto outside = home.path() / "outside.png";
    ASSERT_FALSE(pf::writeFileAtomically(outside, "not the gallery's").isError());
    // The link takes the place of one of the shot's own files, so deleting the shot has to deal
    // with it.
    std::filesystem::create_symlink(outside, documents() / row->mapImageName());
    row->deleteThisItem();
    EXPECT_TRUE(pf::fileExists(outside)) << "what a link points at is left alone";
    EXPECT_FALSE(std::filesystem::is_symlink(mediaTrashFolder() / row->mapImageName()));
    // symlink_status looks at the link itself. A plain exists() would follow it and could not tell
    // a link that was left from its target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(documents() / row->mapImageName())));
    EXPECT_TRUE(pf::fileExists(mediaTrashFolder() / row->imageName()));

    EXPECT_EQ(emptyMediaTrash(mediaTrashKeepsSeconds), 0) << "trashed just now";
    auto stale = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 31);
    // The trash goes by the files' times on disk, which the test's pinned clock does not touch, so
    // they are set back by hand to 31 days ago.
    for (const auto& entry : std::filesystem::directory_iterator(mediaTrashFolder()))
        std::filesystem::last_write_time(entry.path(), stale);
    // Three, not four: the link was removed and never entered the trash.
    EXPECT_EQ(emptyMediaTrash(mediaTrashKeepsSeconds), 3) << "picture, thumbnail and property list, a month on";
}

TEST_F(GalleryHandlerCloudTest, ASecondDeletedFileOfTheSameNameNeverReplacesTheOneKeptFirst)
{
    auto row = shot(1700000350.5, false);
    auto name = row->imageName();
    row->deleteThisItem();
    ASSERT_TRUE(pf::fileExists(mediaTrashFolder() / name));
    // Another machine's file of that name reaches the folder and is deleted here in its turn, twice.
    for (const char* theirs : { "of machine B", "of machine C" }) {
        // Writes to the synced folder under the same name and trashes it straight away, without a
        // shot behind it, so the trash has to settle the clash by the name alone.
        ASSERT_FALSE(pf::writeFileAtomically(documents() / name, theirs).isError());
        ASSERT_FALSE(moveToMediaTrash(documents() / name).isError());
    }
    // The number goes in front of the extension, so a kept copy is still a `.png`. Copy 1 is the
    // plain name.
    EXPECT_EQ(trashedName(name, 2), stemText(1700000350.5) + " (2).png");
    for (const auto& [copy, content] : std::vector<std::pair<int, std::string>> {
             { 1, "of " + name }, { 2, "of machine B" }, { 3, "of machine C" } }) {
        auto kept = pf::readTextFile(mediaTrashFolder() / trashedName(name, copy));
        EXPECT_EQ(kept.isError() ? "" : kept.value(), content) << "each file is kept under a name of its own";
    }

    auto back = documents() / name;
    // The plain name is what a restore looks for, so it finds the file trashed first, which
    // belongs to this machine's shot.
    ASSERT_TRUE(restoreFromMediaTrash(name, back));
    auto restored = pf::readTextFile(back);
    EXPECT_EQ(restored.isError() ? "" : restored.value(), "of " + name) << "a restore gives back this machine's file";
    auto stale = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 31);
    for (const auto& entry : std::filesystem::directory_iterator(mediaTrashFolder()))
        std::filesystem::last_write_time(entry.path(), stale);
    // The trash held three pictures, a thumbnail and a property list; the restore took one of the
    // five out, which leaves 4.
    EXPECT_EQ(emptyMediaTrash(mediaTrashKeepsSeconds), 4) << "the other copies, thumbnail and list go in time";
}

TEST_F(GalleryHandlerCloudTest, StillsOfOneMicrosecondGetNamesOfTheirOwnThatStillTellTheirTime)
{
    // The clock stands still here, as two machines' clocks may agree to the microsecond.
    std::vector<std::string> stems;
    // With the clock pinned both rounds get the same capture time, so the names can differ only by
    // the suffix after the hyphen.
    for (int i = 0; i < 2; ++i) {
        auto row = handler->newMetaData();
        stems.push_back(row->updateTakenDate());
        EXPECT_EQ(row->imageName(), stems.back() + ".png");
        EXPECT_EQ(row->thumbName(), stems.back() + "_thumb.png");
        EXPECT_EQ(row->movieName(), stems.back() + ".m4v");
        EXPECT_EQ(stemValue(stems.back()), row->takenDate()) << "the name still tells the capture time";
        EXPECT_TRUE(stems.back().starts_with(stemText(row->takenDate()) + "-")) << stems.back();
    }
    EXPECT_NE(stems[0], stems[1]);
    EXPECT_EQ(stemOfPropertyListName(stems[0] + ".plist"), stems[0]);
    // In turn: an empty suffix, capital letters, a suffix that is too short, and a suffix with no
    // time before it. `1700000777.25-0badcafe` below shows the accepted form.
    for (const char* notAStem : { "1700000000.5-", "1700000000.5-ABCDEF12", "1700000000.5-abc", "-abcdef12" })
        EXPECT_FALSE(stemValue(notAStem)) << notAStem;

    // A shot rebuilt from its property list takes its files by the name they have.
    auto project = handler->fetchOrCreateProjectFolderWith("Recovered");
    auto scene = project->returnNewScene(std::int64_t { 1 }, "A");
    // The stem goes in whole. If the name were derived again from the time alone, the shot would
    // look for `1700000777.25.png` and miss its picture.
    handler->recoverThis({}, "1700000777.25-0badcafe", scene);
    auto rebuilt = shotTaken(1700000777.25);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->imageName(), "1700000777.25-0badcafe.png");
}

TEST_F(GalleryHandlerCloudTest, TheEnginesConflictCopiesOfAShotsFilesAreSettledAndNoPictureIsLeftInOne)
{
    auto write = [&](const std::string& name, const std::string& content) {
        ASSERT_FALSE(pf::writeFileAtomically(documents() / name, content).isError());
    };
    // A missing file reads as "(none)", which none of the written contents equals, so a lost file
    // shows up in the comparison.
    auto read = [&](const std::string& name) {
        auto text = pf::readTextFile(documents() / name);
        return text.isError() ? std::string("(none)") : text.value();
    };
    auto copyOf = [](const std::string& name, const char* device) {
        // Splits at the last dot, since the stem has a dot of its own: `1700005000.5.png` becomes
        // `1700005000.5.sync-conflict-20261229-101010-ABCDEFG.png`.
        auto dot = name.rfind('.');
        return name.substr(0, dot) + ".sync-conflict-20261229-101010-" + device + name.substr(dot);
    };
    // One shot whose thumbnail reached this machine only as a copy, and whose property list has a copy like itself.
    auto one = shot(1700005000.5, false);
    std::filesystem::remove(documents() / one->thumbName());
    write(copyOf(one->thumbName(), "ABCDEFG"), "thumbnail of one");
    // The same content as the original, so this copy holds nothing that would be lost with it.
    write(copyOf(one->plistName(), "ABCDEFG"), "of " + one->plistName());
    // Two machines of an older version took a still each in one microsecond: one name for both; the engine kept the
    // other machine's files as conflict copies.
    auto first = shot(1700006000.5, false);
    // The same time set by hand gives both rows one name, and the files written here replace the
    // first shot's; the pictures that matter are written next.
    auto second = shot(1700006000.5, false);
    second->setNotes("taken on B");
    (void)second->save();
    ASSERT_EQ(first->imageName(), second->imageName());
    auto shared = first->imageName();
    write(shared, "picture of A");
    write(copyOf(shared, "BBBBBBB"), "picture of B");
    write(copyOf(first->thumbName(), "BBBBBBB"), "thumbnail of B");

    // Moves the clock on to the next look at the folder, which is where the copies are found and
    // settled.
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    drain();
    EXPECT_EQ(read(one->thumbName()), "thumbnail of one") << "the only version takes its place";
    for (const auto& entry : std::filesystem::directory_iterator(documents()))
        EXPECT_EQ(entry.path().filename().string().find(".sync-conflict-"), std::string::npos)
            << entry.path().filename() << " is left";
    ASSERT_NE(first->imageName(), second->imageName()) << "the two shots are told apart";
    // A set, because either shot may end up with either picture; two elements mean that neither
    // picture was lost or shown twice.
    std::set<std::string> pictures { read(first->imageName()), read(second->imageName()) };
    EXPECT_EQ(pictures, (std::set<std::string> { "picture of A", "picture of B" })) << "each shows a picture";
    // Whichever shot lost the shared name is the renamed one, and the copied thumbnail must have
    // followed the copied picture to its new name.
    auto renamed = first->imageName() == shared ? second : first;
    EXPECT_EQ(read(renamed->thumbName()), "thumbnail of B") << "with its thumbnail";
    EXPECT_TRUE(renamed->imageName().starts_with(stemText(1700006000.5) + "-")) << renamed->imageName();
    // Settling the copies renames files and adds no shots: one plus the two that shared a name.
    EXPECT_EQ(handler->allImages().size(), 3u);
}

TEST_F(GalleryHandlerCloudTest, TheFolderGoneIsSaidOnceNamingItAndIsNoFullCloud)
{
    int fullCloud = 0;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        possibleFullIcloudNotification, [&](const pf::Notification&) { ++fullCloud; });
    // The shot is made while the folder is still there, and the notices are emptied, so the saves
    // below change an existing record and start from silence.
    auto row = shot(1700000400.5, false);
    (void)notices();
    // Renamed rather than deleted, so that the same folder with its journal can come back later in
    // the test.
    std::filesystem::rename(cloud, home.path() / "Crew cloud, moved away");
    // Each save now fails to journal its records.
    for (const char* note : { "one", "two", "three", "four" }) {
        row->setNotes(note);
        (void)row->save();
        // Each round also reaches a folder check, so both the failing save and the check have four
        // chances to repeat the notice.
        loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    }
    drain();
    auto said = notices();
    ASSERT_EQ(said.size(), 1u) << "said once";
    EXPECT_EQ(said.front().title, "CLOUD FOLDER GONE");
    EXPECT_NE(said.front().message.find(cloud.string()), std::string::npos) << said.front().message;
    EXPECT_EQ(fullCloud, 0) << "a folder that went away is not a full cloud";

    // Back: the changes that waited are journalled, and nothing more is said.
    std::filesystem::rename(home.path() / "Crew cloud, moved away", cloud);
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    drain();
    EXPECT_TRUE(notices().empty());
    std::string last;
    // Records come oldest first, so the value left after the loop is the newest note in the
    // journal.
    for (const auto& record : journalled())
        if (record.contains("f") && record["f"].contains("notes"))
            last = record["f"]["notes"][0];
    EXPECT_EQ(last, "four") << "the last change reached the journal";
}

TEST_F(GalleryHandlerCloudTest, AStillTakenWhileTheFolderIsReadOnlyIsSentOnceItCanBeWrittenAgain)
{
    shot(1700000500.5, false);
    drain();
    (void)notices();
    // Where the rights cannot be taken away the spell does not begin, and the test is skipped
    // rather than run against a writable folder.
    test::ReadOnlySpell spell(cloud);
    if (!spell.begun())
        GTEST_SKIP() << "the folder cannot be made read-only here (no rights to take, no mount allowed)";
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    auto said = notices();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().title, "CLOUD FOLDER READ-ONLY");
    EXPECT_NE(said.front().message.find(cloud.string()), std::string::npos);

    // This must hold before the next shot is made, because shot() writes its files into whatever
    // folder is current.
    ASSERT_NE(shell::getCurrentFolderPath(), documents()) << "meanwhile the pictures stay on this machine";
    auto waited = shot(1700000600.5, false);
    drain();
    // Looks in the local folder by name, so that finding the files in the cloud folder afterwards
    // shows that they were sent there.
    EXPECT_TRUE(pf::fileExists(shell::localFolderPath() / waited->imageName()));

    // Writing becomes possible again here, but the gallery learns of it only at its next folder
    // check, hence the advance.
    spell.end();
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    drain();
    EXPECT_TRUE(notices().empty());
    ASSERT_EQ(shell::getCurrentFolderPath(), documents());
    for (const auto& name : { waited->imageName(), waited->thumbName(), waited->plistName() })
        EXPECT_TRUE(pf::fileExists(documents() / name)) << name << " is sent, so this machine lists it too";
    // The files and the record travel separately, so the journal is searched for the shot's
    // capture time as well.
    bool journalledAfter = false;
    for (const auto& record : journalled())
        journalledAfter = journalledAfter || takenIn(record) == 1700000600.5;
    EXPECT_TRUE(journalledAfter) << "and its record goes to the other machines";
}

TEST_F(GalleryHandlerCloudTest, AnEmptiedFolderIsAskedAboutAndNothingIsFollowedOrSentUntilTheUserSays)
{
    std::vector<std::shared_ptr<PhotoMetadata>> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(shot(1700001000.5 + i, false));
    // This check and its queued work make the local copies that the next lines require; without
    // them there would be nothing to put back.
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    drain();
    for (const auto& row : rows)
        ASSERT_TRUE(pf::fileExists(shell::localFolderPath() / row->imageName())) << "kept here as well";
    (void)notices();

    // The engine empties the folder.
    for (const auto& entry : std::filesystem::directory_iterator(documents()))
        std::filesystem::remove(entry.path());
    // The first look after the removal only notices the loss. The further 12 seconds let it last
    // long enough for the question to be asked.
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    EXPECT_TRUE(notices().empty()) << "a deletion must last before it is asked about";
    loop.advance(12);
    drain();
    auto said = notices();
    ASSERT_EQ(said.size(), 1u) << "asked once";
    EXPECT_EQ(said.front().title, "CLOUD FOLDER EMPTIED");
    EXPECT_NE(said.front().message.find(cloud.string()), std::string::npos);
    // The order counts, since the actions are called by index: 0 puts back and 1 leaves empty.
    ASSERT_EQ(said.front().buttons, (std::vector<std::string> { "PUT BACK", "LEAVE EMPTY", "LATER" }));
    EXPECT_EQ(handler->allImages().size(), 5u) << "no shot follows the emptiness";
    EXPECT_TRUE(std::filesystem::is_empty(documents())) << "and nothing is sent before the user says";
    for (const auto& row : rows)
        EXPECT_TRUE(pf::fileExists(shell::localFolderPath() / row->imageName())) << "the local copies stay";

    // Runs the action behind PUT BACK; the files return from the local copies once the queue is
    // drained.
    said.front().actions.at(0)();
    drain();
    for (const auto& row : rows)
        for (const auto& name : { row->imageName(), row->thumbName(), row->plistName() })
            EXPECT_TRUE(pf::fileExists(documents() / name)) << name << " is put back";
    // Longer than the wait that led to the question, so a second one would have had time to
    // appear.
    loop.advance(20);
    drain();
    EXPECT_TRUE(notices().empty());
}

TEST_F(GalleryHandlerCloudTest, AFolderEmptiedAFewFilesAtATimeIsAskedAboutOnceTheLossesAddUp)
{
    std::vector<std::shared_ptr<PhotoMetadata>> rows;
    // 13 shots of three files each make 39 files, enough to be lost over several looks.
    for (int i = 0; i < 13; ++i)
        rows.push_back(shot(1700001500.5 + i, false));
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    drain();
    (void)notices();
    std::vector<std::string> files;
    for (const auto& row : rows)
        for (const auto& name : { row->imageName(), row->thumbName(), row->plistName() })
            files.push_back(name);

    // The engine takes fewer files than would be asked about at each look, until none of the shots' files is left.
    std::size_t removed = 0;
    while (removed < files.size()) {
        // One file fewer than the limit goes at each look, so no single look reaches it by itself.
        // The second condition stops the last step at the end of the list.
        for (std::size_t step = 0; step < GalleryHandler::massDeletionFiles - 1 && removed < files.size(); ++step)
            std::filesystem::remove(documents() / files[removed++]);
        loop.advance(GalleryHandler::cloudFolderCheckSeconds);
        drain();
    }
    loop.advance(12);
    drain();
    auto said = notices();
    ASSERT_EQ(said.size(), 1u) << "the losses add up across looks";
    EXPECT_EQ(said.front().title, "CLOUD FOLDER EMPTIED");
    // The count in the message must be the total of all the looks, 39, and not the number lost at
    // the last one.
    EXPECT_NE(said.front().message.find(std::to_string(files.size()) + " of the files"), std::string::npos)
        << said.front().message;
    EXPECT_EQ(handler->allImages().size(), rows.size()) << "no shot follows the emptiness";
    for (const auto& name : files)
        EXPECT_FALSE(pf::fileExists(documents() / name)) << name << " is not sent before the user says";

    // LATER: the same losses are still there at the next launch.
    handler.reset();
    // No button's action was run before the gallery is closed, so no answer is on record when it
    // opens again.
    manager.reset();
    open();
    // Two steps again: one for the new launch to see the loss, one for the loss to last.
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    loop.advance(12);
    drain();
    said = notices();
    ASSERT_EQ(said.size(), 1u) << "asked again at the next launch";
    EXPECT_EQ(said.front().title, "CLOUD FOLDER EMPTIED");
}

TEST_F(GalleryHandlerCloudTest, AFewFilesGoneOrAnEmptiedFolderLeftEmptyAreNotAskedAgain)
{
    std::vector<std::shared_ptr<PhotoMetadata>> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(shot(1700002000.5 + i, false));
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    drain();
    (void)notices();
    // One shot's files gone (another machine's deletion reaching the files first) is no mass deletion.
    for (const auto& name : { rows[0]->imageName(), rows[0]->thumbName(), rows[0]->plistName() })
        std::filesystem::remove(documents() / name);
    // Three of the 15 files are gone, and 20 seconds are more than the question needs, so the
    // silence means that such a loss is not asked about.
    loop.advance(20);
    drain();
    EXPECT_TRUE(notices().empty());

    for (const auto& entry : std::filesystem::directory_iterator(documents()))
        std::filesystem::remove(entry.path());
    loop.advance(GalleryHandler::cloudFolderCheckSeconds);
    loop.advance(12);
    auto said = notices();
    ASSERT_EQ(said.size(), 1u);
    // Runs the action behind LEAVE EMPTY, the second button.
    said.front().actions.at(1)();
    loop.advance(20);
    drain();
    EXPECT_TRUE(notices().empty()) << "left empty, as the user said";
    EXPECT_TRUE(std::filesystem::is_empty(documents()));

    // The next launch remembers what the folder held when the user said so.
    handler.reset();
    // The answer has to outlive these objects, for the gallery opened next finds the same empty
    // folder.
    manager.reset();
    open();
    loop.advance(20);
    EXPECT_TRUE(notices().empty());
}

TEST_F(GalleryHandlerCloudTest, AMediaFileThatIsALinkIsNeitherPackedNorRead)
{
    auto row = shot(1700003000.5, false);
    auto secret = home.path() / "secret.png";
    // The target is a picture that decodes, so when the reads below fail it is because of the link
    // and not because of bad data.
    ASSERT_FALSE(picture().writePng(secret).isError());
    // Someone who can write the synced folder puts a link where the shot's picture and thumbnail belong.
    for (const auto& name : { row->imageName(), row->thumbName() }) {
        // The shot's own file goes first, since a link cannot be created under a name that is
        // taken.
        std::filesystem::remove(documents() / name);
        std::filesystem::create_symlink(secret, documents() / name);
    }
    EXPECT_FALSE(row->zipUpFiles()) << "the archive for another device never holds what a link points at";
    EXPECT_FALSE(row->savedImage()) << "nor is the picture read through it";
    EXPECT_FALSE(row->imageThumb());
    // Reading through the media rules answers with an error code of its own, so a link is refused
    // as a kind of file and not reported as missing.
    auto read = pf::readPlainFile(documents() / row->imageName(), mediaFileRules);
    ASSERT_TRUE(read.isError());
    EXPECT_EQ(read.error().code, pf::ErrorCode::invalidArgument);

    // The same shot with plain files packs and reads as ever.
    for (const auto& name : { row->imageName(), row->thumbName() }) {
        // Removes the link before writing, so that the picture becomes a plain file here and is
        // not written through to the link's target.
        std::filesystem::remove(documents() / name);
        ASSERT_FALSE(picture().writePng(documents() / name).isError());
    }
    // The same shot and calls as before with only the links gone, which ties the refusals above to
    // the links.
    EXPECT_TRUE(row->zipUpFiles());
    EXPECT_TRUE(row->savedImage());
}

TEST_F(GalleryHandlerCloudTest, AHomeGivenANameOfItsOwnStartsInTheSceneItHadChosen)
{
    auto project = handler->fetchOrCreateProjectFolderWith("Second unit");
    auto chosen = project->returnNewScene(std::int64_t { 4 }, "A");
    handler->setAsCurrent(chosen);
    (void)manager->saveContext();
    // The home turns out to be a copy of another machine's, whose name its marker carries: this machine writes
    // under a name of its own from now on.
    ASSERT_EQ(handler->returnCurrentScenes().size(), 1u);
    // After this no marker bears this machine's own name, just as in a copied home.
    handler->returnCurrentScenes().front()->setMachine("the machine this home was copied from");
    (void)manager->saveContext();

    // Finds no marker of its own and makes a second one, which starts from the scene that the old
    // marker names.
    handler->loadUpOrCreateCurrentScene();
    EXPECT_EQ(handler->currentFolder(), chosen) << "the next still goes where this home's user chose";
    EXPECT_EQ(handler->returnCurrentScenes().size(), 2u) << "the marker under the old name is the other machine's";
}

TEST_F(GalleryHandlerCloudTest, EachMachineKeepsItsOwnCurrentScene)
{
    auto mine = handler->currentFolder();
    ASSERT_TRUE(mine);
    auto project = handler->fetchOrCreateProjectFolderWith("Second unit");
    auto theirs = project->returnNewScene(std::int64_t { 4 }, "A");
    (void)manager->saveContext();
    std::string sceneIdentity;
    // Finds the new scene's journal identity by its number, 4, because a marker written by another
    // machine can refer to the scene only by that identity.
    for (const auto& record : journalled())
        if (record["e"] == "SceneFolder" && record.contains("f") && record["f"].contains("sceneNumber")
            && record["f"]["sceneNumber"][0] == 4)
            sceneIdentity = record["g"];
    ASSERT_FALSE(sceneIdentity.empty());

    // Another machine of the crew, shooting in the second unit's scene, journals its own marker (a minute later).
    double stamp = test::galleryNow + 60;
    // The link to the scene is an object with "r" holding the identity, while the machine's name
    // is a plain value. Both carry a stamp later than this machine's clock, so the foreign marker
    // is the newest and would win if markers were chosen by age.
    Json marker { { "g", "0123456789abcdef0123456789abcdef" }, { "e", "CurrentScene" },
        { "f",
            { { "machine", Json::array({ "machineB", stamp, "machineB" }) },
                { "sceneFolder", Json::array({ { { "r", sceneIdentity } }, stamp, "machineB" }) } } } };
    Json line { { "m", "machineB" }, { "r", Json::array({ marker }) } };
    ASSERT_FALSE(store::Journal::append(records() / "machineB.journal", { line.dump() }).isError());
    ASSERT_TRUE(manager->containter()->importMirroredChanges());
    drain();

    // Loading, refreshing and saving are the steps at which a surplus marker could be taken up or
    // removed, so all three run before the checks.
    handler->loadCurrentScene();
    handler->refreshData();
    (void)manager->saveContext();
    EXPECT_EQ(handler->currentFolder(), mine) << "this machine's next still goes where its user chose";
    EXPECT_EQ(handler->returnCurrentScenes().size(), 2u) << "the other machine's marker is left to it";
    // A removal would be journalled under the marker's identity with an "x" entry and would reach
    // the other machine too.
    for (const auto& record : journalled())
        EXPECT_FALSE(record["g"] == marker["g"] && record.contains("x")) << "nor is its removal sent to it";

    // And so at the next launch.
    auto chosen = mine->uriRepresentation();
    // The scene is released with the rest, so the reopened gallery gives a new object, and the two
    // are compared by their URI.
    mine.reset();
    handler.reset();
    manager.reset();
    open();
    ASSERT_TRUE(handler->currentFolder());
    EXPECT_EQ(handler->currentFolder()->uriRepresentation(), chosen);
    EXPECT_EQ(handler->returnCurrentScenes().size(), 2u);
}

TEST_F(GalleryHandlerCloudTest, ASaveCutShortBeforeJoiningTheCloudKeepsItsShotWhenItsPicturesAreHere)
{
    // A still written into this machine's own folder (the cloud folder could not be written, or was not chosen
    // yet), the program ended before its save was marked done.
    auto row = handler->newMetaData();
    row->setTakenDate(1700004000.5);
    (void)row->save();
    auto local = shell::localFolderPath();
    // Both files go straight into the local folder, not into the current one, which in this
    // fixture is the cloud folder.
    for (const auto& name : { row->imageName(), row->thumbName() })
        ASSERT_FALSE(picture().writePng(local / name).isError());
    ASSERT_FALSE(pf::createDirectories(local / ".pending").isError());
    // The marker of an unfinished save is named after the picture plus `.saving` and lists the
    // files one to a line. Leaving it behind is what makes the next launch treat the save as cut
    // short.
    ASSERT_FALSE(pf::writeFileAtomically(
        local / ".pending" / (row->imageName() + ".saving"), row->imageName() + "\n" + row->thumbName() + "\n")
                     .isError());
    row.reset();
    handler.reset();
    manager.reset();
    open();
    // Opening again has to settle the marker: both listed files are present, so the row is kept
    // and not dropped as half saved.
    auto kept = shotTaken(1700004000.5);
    ASSERT_TRUE(kept) << "its pictures were written, so the shot stays";
    EXPECT_TRUE(pf::fileExists(documents() / kept->imageName())) << "and they go into the cloud folder";
    EXPECT_TRUE(pf::fileExists(documents() / kept->thumbName()));
}

}
}

namespace orv {
namespace {

TEST_F(GalleryHandlerCloudTest, AStillArrivingFromAnotherMachineGetsItsPrintCopyInTheBackground)
{
    // Another machine's shot: its row, then its still in the synced folder.
    auto row = handler->newMetaData();
    // Ten minutes before the pinned present. The row is saved without any file, so the still that
    // follows arrives for a shot already known.
    row->setTakenDate(test::galleryNow - 600);
    (void)row->save();
    auto still = shell::getCurrentFolderPath() / row->imageName();
    ASSERT_EQ(still.parent_path(), documents());
    std::vector<std::uint8_t> rgba(640 * 360 * 4, 180);
    // Only the still is written, with no thumbnail or property list, as when files of a shot come
    // in one by one.
    ASSERT_FALSE(pf::writeFileAtomically(still, gfx::Image::fromRGBA(rgba.data(), 640, 360, 640 * 4).pngData().value())
                     .isError());
    // Asks for the folder check directly, without advancing the loop to the next one.
    handler->checkCloudFolder();
    // The copy is made in the background, outside the manual loop's clock, so the test waits for
    // it to turn up.
    EXPECT_TRUE(test::waitUntil([&] { return printCopyOf(still).has_value(); }));
    // The print copy is kept elsewhere: a JPEG in the synced folder would travel to the other
    // machines.
    EXPECT_FALSE(std::filesystem::exists(documents() / (row->takenName() + ".jpg"))) << "nothing new in the folder";
}

}
}
