// The cloud of a crew: two machines whose synced folders a sync engine keeps in step. This program is one machine; a
// second program (its own home, started beside this one) is the other. The engine is played by hand here, so each
// journey says exactly what has arrived where; one journey runs a real Syncthing pair instead.

#include "tests/journeys/CloudJourney.h"
#include "tests/journeys/OtherProgram.h"
#include "tests/journeys/SyncthingPair.h"
#include "tests/support/ReadOnlySpell.h"

#include "app/capture/ThreadSafeImageView.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Date.h"
#include "platform/core/NotificationCenter.h"
#include "platform/store/Container.h"
#include "platform/store/Journal.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace test {
namespace {

class CloudJourney : public CloudMachine {
protected:
    CloudJourney()
    {
        std::filesystem::create_directories(m_cloud);
        std::filesystem::create_directories(m_otherCloud);
        std::filesystem::create_directories(m_exchange.folder());
        ::setenv(shell::cloudFolderVariable, m_cloud.c_str(), 1);
    }
    ~CloudJourney() override
    {
        m_exchange.post("abandoned");
        if (m_other) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (m_other->running() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_other.reset();
        quit();
        ::unsetenv(shell::cloudFolderVariable);
        shell::applyCloudFolder();
    }

    /// Starts the other machine on the side given, with its cloud folder and the settings given over it.
    void startOtherMachine(const std::string& side, const std::map<std::string, std::string>& settings = {})
    {
        std::map<std::string, std::string> all { { shell::cloudFolderVariable, m_otherCloud.string() },
            { JourneyExchange::variable, m_exchange.folder().string() } };
        for (const auto& [key, value] : settings)
            all[key] = value;
        postClock();
        m_other.reset();
        m_other = std::make_unique<OtherProgram>(m_exchange.folder() / "other.log", all, "CloudPeerSide." + side);
        ASSERT_TRUE(m_other->started()) << ORV_REMOTE_VIEWER;
    }
    /// Tells the other machine this one's time, which it takes when it is behind: the crew's machines refuse changes
    /// stamped more than a minute past their own clocks, and each program's manual clock runs as it is used.
    void postClock() { m_exchange.post("clock", fmt::format("{:.3f}", pf::Date::now().secondsSince1970)); }
    /// Tells the other machine this machine's user reached the step, with what was seen there, and this machine's
    /// time. Each program's clock moves as it waits, so the one that waited longer for the other would run ahead of
    /// it by as much as the machine was busy: the other takes this time as it reaches the step, as two machines'
    /// clocks run together.
    void tell(const std::string& step, const std::string& text = {})
    {
        postClock();
        m_exchange.post(step, text);
    }
    /// Waits, using this program meanwhile, for the other machine to reach its step; false (with its account) when
    /// it ends or gets stuck first.
    bool otherReaches(const std::string& step, double seconds = test::waitBoundSeconds)
    {
        auto there = [&] { return m_exchange.reached(step); };
        bool reached = whileWorking(*m_other, m_exchange, there, seconds);
        if (!reached)
            ADD_FAILURE() << "the other machine did not reach \"" << step << "\"; it says:\n" << m_other->output();
        return reached;
    }
    /// Waits, using this program meanwhile, until `done` holds, for as long as the machine (which tells through
    /// `exchange`) does its part (a busy machine makes that as slow as it is busy); false when the machine ended or
    /// got stuck first.
    bool whileWorking(OtherProgram& machine, const JourneyExchange& exchange, const std::function<bool()>& done,
        double seconds = test::waitBoundSeconds)
    {
        return machine.waitWhileItWorks(
            done, [&](const std::function<bool()>& until) { return waitFor(until, seconds); },
            [&] { return exchange.othersWaiting(); });
    }
    /// Waits until the machine has ended, for as long as it does its part.
    bool ended(OtherProgram& machine, const JourneyExchange& exchange)
    {
        return whileWorking(machine, exchange, [&] { return !machine.running(); });
    }

    std::filesystem::path m_cloud { home() / "Crew cloud" };
    std::filesystem::path m_otherCloud { home() / "Crew cloud on the other machine" };
    JourneyExchange m_exchange { home() / "exchange" };
    std::unique_ptr<OtherProgram> m_other;
};

TEST_F(CloudJourney, AStillTakenWithACloudFolderIsKeptThereWithItsRecord)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_TRUE(shell::isCloudEnabled()) << "the folder is the cloud";
    auto documents = shell::iCloudDocumentsURL();
    ASSERT_TRUE(documents);
    EXPECT_EQ(*documents, m_cloud / "iCloud.com.zentrova.OrvanePro" / "Documents");

    tap(shutter());
    ASSERT_TRUE(saved(1));
    auto still = shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    EXPECT_EQ(still->fullPath().parent_path(), *documents);

    auto records = m_cloud / "iCloud.com.zentrova.Gallery" / "Records";
    std::string lines;
    for (const auto& entry : std::filesystem::directory_iterator(records)) {
        auto read = store::Journal::read(entry.path(), 0);
        ASSERT_FALSE(read.isError());
        for (const auto& text : read.value().texts)
            lines += text;
    }
    EXPECT_NE(lines.find(still->savedImageTitle()), std::string::npos) << "the shot's record is journalled";
    EXPECT_NE(lines.find("PhotoMetadata"), std::string::npos);
}

TEST_F(CloudJourney, TwoMachinesShareAStillASettingAndBothEditsOfAShot)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    tap(shutter());
    ASSERT_TRUE(saved(1));
    auto first = shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(first->fullPath()); })) << first->fullPath();
    // The first still's note says where it went; a tap puts it away.
    ASSERT_TRUE(tapText("Saving to Gallery"));
    advance(1);
    // The other machine joins the crew's project: its first launch finds it (and the first still) in its folder.
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0);
    startOtherMachine("SharesTheCrewsStillsSettingsAndEdits");
    ASSERT_TRUE(otherReaches("gallery-open"));
    EXPECT_EQ(m_exchange.read("gallery-open"), "1") << "the crew's first still is there from the start";

    // A still taken now reaches the other machine's open gallery with its picture and its metadata.
    advance(20);
    tap(shutter());
    ASSERT_TRUE(saved(2));
    auto still = shots().front()->takenDate() > shots().back()->takenDate() ? shots().front() : shots().back();
    ASSERT_NE(still, first);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0);
    tell("still-delivered", still->imageName());
    ASSERT_TRUE(otherReaches("still-shown"));
    auto picture = gfx::Image::readFile(still->fullPath()).value();
    EXPECT_EQ(m_exchange.read("still-shown"),
        fmt::format("{}|{}|{}|{}x{}|2 shown", still->cameraTitle(), still->lensTitle(), still->string("lensMM"),
            picture.pixelWidth(), picture.pixelHeight()));

    // Sound with movies goes off here, and the other machine's open settings screen shows it.
    ASSERT_TRUE(otherReaches("settings-open"));
    EXPECT_EQ(m_exchange.read("settings-open"), "on");
    openGallery();
    screenshot("cloud-this-machine-gallery");
    ASSERT_TRUE(tapIcon(orv::SimpleButtonType::cogButton));
    auto sound = switchOfRow("RECORD SOUND WITH VIDEOS (RECOMMENDED)");
    ASSERT_TRUE(sound);
    tap(*sound);
    advance(0.5);
    ASSERT_FALSE(shell::GlobalSettingsiCloud::recordSound().get());
    deliver(m_cloud, m_otherCloud);
    tell("setting-changed");
    ASSERT_TRUE(otherReaches("setting-shown"));
    EXPECT_EQ(m_exchange.read("setting-shown"), "off");

    // Both change the shot unheard of each other, the notes here and the camera notes there: both changes stay.
    tell("edit-now");
    ASSERT_TRUE(otherReaches("edited"));
    edit(*still, "notes", "from A");
    deliver(m_otherCloud, m_cloud);
    deliver(m_cloud, m_otherCloud);
    tell("edits-delivered");
    ASSERT_TRUE(waitFor([&] { return still->string("cameraNotes") == "dolly left, from B"; }))
        << "the other machine's change arrives here";
    EXPECT_EQ(still->notes(), "from A");
    EXPECT_EQ(shots().size(), 2u) << "no shot lost or doubled";
    ASSERT_TRUE(otherReaches("edits-merged"));
    EXPECT_EQ(m_exchange.read("edits-merged"), "from A|dolly left, from B|2");
    tell("done");
    EXPECT_TRUE(ended(*m_other, m_exchange));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
}

TEST_F(CloudJourney, AMovieWhoseFileHasNotArrivedShowsAsNotDownloadedAndOpensWhenItDoes)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0) << "the crew's project";
    startOtherMachine("WaitsForAMovieThatHasNotArrived");

    // A swipe across the shutter turns it to movies; two taps record a short movie.
    auto movie = recordMovie(1);
    ASSERT_TRUE(movie);

    // Everything but the movie file reaches the other machine.
    auto name = movie->moviePath().filename().string();
    ASSERT_GT(deliver(m_cloud, m_otherCloud, { name }), 0);
    tell("record-delivered", name);
    ASSERT_TRUE(otherReaches("waiting"));
    EXPECT_EQ(m_exchange.read("waiting"), "downloading|movie|1") << "waiting for the file, still a movie";
    EXPECT_TRUE(movie->recordMovies()) << "nothing the other machine did turned the movie into a still here";

    deliver(m_cloud, m_otherCloud);
    tell("movie-delivered");
    ASSERT_TRUE(otherReaches("playing"));
    tell("done");
    EXPECT_TRUE(ended(*m_other, m_exchange));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
}

TEST_F(CloudJourney, AStillArrivesThroughARealSyncthingPair)
{
    if (!SyncthingPair::program())
        GTEST_SKIP() << "syncthing is not installed (Debian's syncthing package): the journey through a real engine "
                        "is skipped";
    SyncthingPair engine(home() / "engine", m_cloud, m_otherCloud);
    ASSERT_EQ(engine.error(), "");
    ASSERT_TRUE(engine.start()) << engine.error();

    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    // The other machine starts once the crew's project has reached it through the engine.
    auto journal = m_otherCloud / "iCloud.com.zentrova.Gallery" / "Records";
    ASSERT_TRUE(waitFor(
        [&] {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(journal, error))
                if (entry.path().extension() == ".journal")
                    return true;
            return false;
        },
        120))
        << "the engine never delivered the records:\n"
        << engine.logs();
    startOtherMachine("ListsTheStillsTheEngineBrings");
    ASSERT_TRUE(otherReaches("gallery-open", 120));

    tap(shutter());
    ASSERT_TRUE(saved(1));
    auto still = shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    tell("still-taken", still->imageName());
    bool arrived = otherReaches("arrived", 180);
    if (!arrived)
        ADD_FAILURE() << engine.logs();
    ASSERT_TRUE(arrived);
    auto picture = gfx::Image::readFile(still->fullPath()).value();
    EXPECT_EQ(m_exchange.read("arrived"),
        fmt::format("{}|{}|{}x{}|picture shown", still->cameraTitle(), still->string("lensMM"), picture.pixelWidth(),
            picture.pixelHeight()));
    tell("done");
    EXPECT_TRUE(ended(*m_other, m_exchange));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
    engine.stop();
}

TEST_F(CloudJourney, AMachineWhoseClockRunsTwoHoursAheadLosesNoEditThroughARealSyncthingCrewOfThree)
{
    if (!SyncthingPair::program())
        GTEST_SKIP() << "syncthing is not installed (Debian's syncthing package)";
    auto thirdCloud = home() / "Crew cloud on the third machine";
    SyncthingPair engine(home() / "engine", { m_cloud, m_otherCloud, thirdCloud });
    ASSERT_EQ(engine.error(), "");
    ASSERT_TRUE(engine.start()) << engine.error();
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_TRUE(takeStill(1));
    auto still = shots().front();
    auto documents = std::filesystem::path("iCloud.com.zentrova.OrvanePro") / "Documents";
    ASSERT_TRUE(waitFor(
        [&] {
            return std::filesystem::exists(m_otherCloud / documents / still->imageName())
                && std::filesystem::exists(thirdCloud / documents / still->imageName());
        },
        120))
        << "the engine never delivered the still:\n"
        << engine.logs();
    // B, whose clock will run two hours ahead, and C, a third machine of the crew.
    startOtherMachine("EditsANoteWithItsClockTwoHoursAhead");
    JourneyExchange third { home() / "exchange of the third machine" };
    std::filesystem::create_directories(third.folder());
    // C starts at this machine's time, as B does: a crew's clocks agree until B's is set ahead. One started behind
    // would hold what B stamps as it starts and state that B runs ahead by the minute or two between them, which B
    // would take, with the other's statement, for how far it runs ahead.
    third.post("clock", fmt::format("{:.3f}", pf::Date::now().secondsSince1970));
    OtherProgram thirdMachine(third.folder() / "other.log",
        { { shell::cloudFolderVariable, thirdCloud.string() }, { JourneyExchange::variable, third.folder().string() } },
        "CloudPeerSide.EditsAsTheCrewsThirdMachine");
    ASSERT_TRUE(thirdMachine.started());
    ASSERT_TRUE(otherReaches("gallery-open", 120));
    ASSERT_TRUE(whileWorking(thirdMachine, third, [&] { return third.reached("gallery-open"); }))
        << thirdMachine.output();
    // Both take this machine's time, B two hours ahead of it; then B edits the shot's notes.
    auto now = fmt::format("{:.3f}", pf::Date::now().secondsSince1970);
    third.post("still", still->imageName() + "|" + now);
    tell("still", still->imageName() + "|" + now);
    ASSERT_TRUE(otherReaches("edited", 120));

    // Twenty seconds later this machine's user edits the same notes, and C's user another field.
    advance(20);
    edit(*still, "notes", "from A, twenty seconds later");
    third.post("edit-now");
    // B waits for both edits, then for its notice, each as long as a busy machine may take.
    bool settled = otherReaches("settled", 540);
    if (!settled)
        ADD_FAILURE() << engine.logs();
    ASSERT_TRUE(settled);
    ASSERT_TRUE(whileWorking(thirdMachine, third, [&] { return third.reached("settled"); })) << thirdMachine.output();
    // This machine has heard of B's edit, whatever became of it.
    auto records = m_cloud / "iCloud.com.zentrova.Gallery" / "Records";
    auto heardOfB = [&] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(records, error)) {
            auto read = store::Journal::read(entry.path(), 0);
            if (!read.isError())
                for (const auto& text : read.value().texts)
                    if (text.find("from B, clock ahead") != std::string::npos)
                        return true;
        }
        return false;
    };
    EXPECT_TRUE(waitFor(heardOfB, 60)) << "the other machine's edit never arrived";
    advance(5);
    EXPECT_EQ(still->notes(), "from A, twenty seconds later") << "the edit made later holds here";
    EXPECT_TRUE(waitFor([&] { return still->string("cameraNotes") == "from C"; }, 60))
        << "and so does the third machine's edit of another field: " << still->string("cameraNotes");
    EXPECT_EQ(m_exchange.read("settled"), "from A, twenty seconds later|from C|told its clock is wrong")
        << "on the machine whose clock runs ahead, whose user is told";
    EXPECT_EQ(third.read("settled"), "from A, twenty seconds later|from C") << "and on the third machine";
    // Here the synced folder's notice names the machine whose clock runs ahead, by the name it gives itself.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    auto named = fmt::format("clock of {} runs 2 h ahead", host);
    EXPECT_TRUE(waitFor([&] { return findViewContainingText(named) != nullptr; })) << named;
    advance(1);
    screenshot("cloud-clock-ahead-elsewhere");
    tell("done");
    third.post("done");
    EXPECT_TRUE(ended(*m_other, m_exchange) && ended(thirdMachine, third));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
    EXPECT_TRUE(thirdMachine.succeeded()) << thirdMachine.output();
    engine.stop();
}

TEST_F(CloudJourney, TheRealSyncthingPairKeepsAConflictCopyOfAFileChangedOnBothSides)
{
    if (!SyncthingPair::program())
        GTEST_SKIP() << "syncthing is not installed (Debian's syncthing package)";
    // Both machines wrote one file before the engine brought them together, as a user's engine finds them.
    auto documents = std::filesystem::path("iCloud.com.zentrova.OrvanePro") / "Documents";
    for (const auto& [folder, text] : { std::pair { m_cloud, "written on A" }, std::pair { m_otherCloud, "on B" } }) {
        std::filesystem::create_directories(folder / documents);
        std::ofstream(folder / documents / "1700000000.5.plist") << text;
    }
    std::filesystem::last_write_time(m_otherCloud / documents / "1700000000.5.plist",
        std::filesystem::last_write_time(m_cloud / documents / "1700000000.5.plist") - std::chrono::seconds(60));
    SyncthingPair engine(home() / "engine", m_cloud, m_otherCloud);
    ASSERT_EQ(engine.error(), "");
    ASSERT_TRUE(engine.start()) << engine.error();
    auto copies = [&](const std::filesystem::path& folder) {
        int found = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder / documents, error))
            found += entry.path().filename().string().find(".sync-conflict-") != std::string::npos;
        return found;
    };
    bool kept = test::waitUntil([&] { return copies(m_cloud) == 1 && copies(m_otherCloud) == 1; },
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }, 120);
    EXPECT_TRUE(kept) << "both versions are kept on both sides, the older as a conflict copy:\n" << engine.logs();
    engine.stop();
}

TEST_F(CloudJourney, AStillTakenWhileTheFolderIsReadOnlyReachesBothMachinesOnceItCanBeWritten)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0) << "the crew's project";
    startOtherMachine("ListsTheStillsTheEngineBrings");
    ASSERT_TRUE(otherReaches("gallery-open"));

    ReadOnlySpell spell(m_cloud);
    if (!spell.begun())
        GTEST_SKIP() << "the folder cannot be made read-only here (no rights to take, no mount allowed)";
    // The program says so, once, naming the folder.
    ASSERT_TRUE(waitFor([&] { return findViewByText("CLOUD FOLDER READ-ONLY") != nullptr; }));
    EXPECT_TRUE(findViewContainingText(m_cloud.string())) << "the folder is named";
    EXPECT_FALSE(findViewContainingText("full capcity")) << "no full cloud is blamed";
    screenshot("cloud-folder-read-only");
    ASSERT_TRUE(tapText("OK"));
    advance(1);

    tap(shutter());
    ASSERT_TRUE(saved(1));
    auto still = shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    advance(6);
    EXPECT_FALSE(findViewByText("CLOUD FOLDER READ-ONLY")) << "said once";

    spell.end();
    auto documents = m_cloud / "iCloud.com.zentrova.OrvanePro" / "Documents";
    ASSERT_TRUE(waitFor([&] {
        return std::filesystem::exists(documents / still->imageName())
            && std::filesystem::exists(documents / still->thumbName());
    })) << "what waited goes into the folder once it can be written";
    EXPECT_EQ(still->fullPath(), documents / still->imageName()) << "and this machine lists it from there";
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0);
    tell("still-taken", still->imageName());
    ASSERT_TRUE(otherReaches("arrived"));
    EXPECT_NE(m_exchange.read("arrived").value_or("").find("picture shown"), std::string::npos)
        << m_exchange.read("arrived").value_or("");
    tell("done");
    EXPECT_TRUE(ended(*m_other, m_exchange));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
}

TEST_F(CloudJourney, TheRecordsFolderRemovedOnEveryMachineIsMadeAgainAndTheCrewKeepsSharingItsWork)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_TRUE(takeStill(1));
    auto first = shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(first->fullPath()); })) << first->fullPath();
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0) << "the crew's project";
    startOtherMachine("KeepsSharingAfterTheRecordsAreRemoved");
    ASSERT_TRUE(otherReaches("ready"));

    // Someone removes the records' folder; the engine carries the removal to every machine. Each goes at once here
    // (moved out of the folder, then removed), so no machine writes into it while it goes.
    auto records = std::filesystem::path("iCloud.com.zentrova.Gallery") / "Records";
    for (const auto& cloud : { m_cloud, m_otherCloud }) {
        auto away = home() / "removed records";
        std::filesystem::rename(cloud / records, away);
        std::filesystem::remove_all(away);
    }
    tell("records-removed");

    // The user is told what became of the folder, not of a full cloud, and the shutter still takes stills.
    ASSERT_TRUE(waitFor([&] { return findViewContainingText("was removed from the synced folder") != nullptr; }));
    EXPECT_TRUE(findViewContainingText("it is made again")) << "the notice says what is done";
    EXPECT_FALSE(findViewByText("iCloud Problem")) << "no full cloud is blamed";
    advance(1);
    screenshot("cloud-records-removed");
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    tap(shutter());
    ASSERT_TRUE(saved(2));
    auto still = shots().front() == first ? shots().back() : shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    advance(1);
    EXPECT_FALSE(findViewByText("iCloud Problem")) << "nor after the still";
    EXPECT_TRUE(std::filesystem::is_directory(m_cloud / records)) << "the folder is made again";
    edit(*first, "notes", "after the removal, from A");

    // The other machine took a still and changed the first since; the engine then carries both ways.
    ASSERT_TRUE(otherReaches("taken", 90));
    auto taken = m_exchange.read("taken").value_or("");
    EXPECT_NE(taken.find("|told|"), std::string::npos) << taken;
    EXPECT_NE(taken.find("no full cloud blamed"), std::string::npos) << taken;
    auto theirs = taken.substr(0, taken.find('|'));
    deliver(m_otherCloud, m_cloud);
    deliver(m_cloud, m_otherCloud);
    tell("delivered", still->imageName());
    std::shared_ptr<orv::PhotoMetadata> arrived;
    EXPECT_TRUE(waitFor(
        [&] {
            for (const auto& shot : shots())
                if (shot->imageName() == theirs && std::filesystem::exists(shot->fullPath()))
                    arrived = shot;
            return arrived && first->string("cameraNotes") == "from B, after the removal";
        },
        60))
        << "the other machine's still and edit arrive here";
    EXPECT_EQ(first->notes(), "after the removal, from A") << "the edit made here holds";
    EXPECT_EQ(shots().size(), 3u) << "no shot lost or doubled";
    ASSERT_TRUE(otherReaches("shared", 90));
    EXPECT_EQ(m_exchange.read("shared"), "listed|after the removal, from A|from B, after the removal|3 shots");
    tell("done");
    EXPECT_TRUE(ended(*m_other, m_exchange));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
}

TEST_F(CloudJourney, AnEmptiedFolderIsNotFollowedWithoutAsking)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    for (std::size_t taken = 1; taken <= 4; ++taken) {
        advance(2);
        ASSERT_TRUE(takeStill(taken));
    }
    auto documents = m_cloud / "iCloud.com.zentrova.OrvanePro" / "Documents";
    auto all = shots();
    auto everyFile = [&](const std::filesystem::path& folder) {
        for (const auto& shot : all)
            for (const auto& name : { shot->imageName(), shot->thumbName(), shot->plistName() })
                if (!std::filesystem::exists(folder / name))
                    return false;
        return true;
    };
    ASSERT_TRUE(waitFor([&] { return everyFile(documents); }));
    advance(3);
    ASSERT_TRUE(waitFor([&] { return everyFile(shell::localFolderPath()); })) << "this machine keeps copies";

    // The folder is made again, empty, and the engine hands on the emptiness.
    for (const auto& entry : std::filesystem::directory_iterator(documents))
        std::filesystem::remove(entry.path());
    advance(14);
    ASSERT_TRUE(waitFor([&] { return findViewByText("CLOUD FOLDER EMPTIED") != nullptr; }));
    EXPECT_TRUE(findViewContainingText(m_cloud.string())) << "the folder is named";
    screenshot("cloud-folder-emptied");
    EXPECT_EQ(shots().size(), 4u) << "no shot follows the emptiness";
    EXPECT_TRUE(std::filesystem::is_empty(documents)) << "and nothing is done before the user says";
    EXPECT_TRUE(everyFile(shell::localFolderPath())) << "the copies stay";

    ASSERT_TRUE(tapText("PUT BACK"));
    ASSERT_TRUE(waitFor([&] { return everyFile(documents); })) << "put back, for the other machines too";
    advance(20);
    EXPECT_FALSE(findViewByText("CLOUD FOLDER EMPTIED")) << "asked once";
}

TEST_F(CloudJourney, NoticesThatArriveWhileADialogIsUpAreShownOnceItGoes)
{
    auto notice = [](const std::string& text) {
        store::MirrorEvent event;
        event.containerIdentifier = "iCloud.com.zentrova.LocalData";
        event.notice = text;
        pf::UserInfo info;
        info.emplace(store::MirrorEvent::userInfoKey, event);
        pf::NotificationCenter::defaultCenter().post(store::MirrorEvent::notification, {}, std::move(info));
    };
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    notice("The first notice.");
    advance(0.5);
    ASSERT_TRUE(findViewContainingText("The first notice.")) << "a notice is shown as it comes";
    // Two rounds: the second shows the look again that waits for a dialog is made again once it has served.
    for (const std::string round : { "one", "two" }) {
        SCOPED_TRACE("round " + round);
        for (int i = 0; i < 50; ++i)
            notice("A notice of round " + round + ", " + std::to_string(i % 2) + ".");
        advance(5);
        EXPECT_FALSE(findViewContainingText("A notice of round " + round)) << "no dialog over the one on screen";
        ASSERT_TRUE(tapText("OK"));
        advance(3);
        auto shown = findViewContainingText("A notice of round " + round + ", 0.");
        ASSERT_TRUE(shown) << "the notices that waited are shown once the dialog goes";
        EXPECT_TRUE(findViewContainingText("A notice of round " + round + ", 1."));
    }
    ASSERT_TRUE(tapText("OK"));
    advance(3);
    EXPECT_FALSE(findViewContainingText("A notice of round")) << "each notice is shown once";
}

TEST_F(CloudJourney, AGalleryThatJoinsTheCloudHasItsPicturesOnBothMachines)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    advance(300);
    ASSERT_TRUE(takeStill(1));
    auto ours = orv::GalleryHandler::fromModel()->currentFolder();
    ASSERT_TRUE(ours);
    auto still = shots().front();
    ASSERT_TRUE(waitFor([&] {
        return std::filesystem::exists(still->fullPath())
            && std::filesystem::exists(shell::fullPathForItem(still->thumbName()));
    }));
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0) << "the crew's project";

    // The other machine kept a gallery of its own before it joined the crew's cloud.
    startOtherMachine("KeepsAGalleryOfItsOwn", { { shell::cloudFolderVariable, "" } });
    ASSERT_TRUE(otherReaches("kept"));
    EXPECT_TRUE(ended(*m_other, m_exchange));
    ASSERT_TRUE(m_other->succeeded()) << m_other->output();
    std::vector<std::string> names;
    std::string kept = m_exchange.read("kept").value_or(""), name;
    for (std::istringstream list(kept); std::getline(list, name, '|');)
        names.push_back(name);
    ASSERT_EQ(names.size(), 2u);

    // It joins: its pictures go where the cloud keeps them, and its switch says the gallery is in the cloud.
    startOtherMachine(
        "JoinsWithItsOwnGallery", { { "ORVANE_JOURNEY_SEED_HOME", (m_exchange.folder() / "seed-home").string() } });
    ASSERT_TRUE(otherReaches("joined", 90));
    EXPECT_EQ(m_exchange.read("joined"), "3 of 3 pictures in the cloud|switch on") << m_other->output();

    // Here they arrive with their pictures, and this machine shoots on in its own scene.
    deliver(m_otherCloud, m_cloud);
    std::size_t shown = 0;
    EXPECT_TRUE(waitFor([&] {
        shown = 0;
        for (const auto& one : names)
            for (const auto& shot : shots())
                shown += shot->imageName() == one && std::filesystem::exists(shot->fullPath());
        return shown == names.size();
    })) << shown
        << " of the joining gallery's pictures are here";
    EXPECT_EQ(shots().size(), 3u) << kept;
    auto gallery = orv::GalleryHandler::fromModel();
    gallery->checkProjectAndScene();
    EXPECT_EQ(gallery->currentFolder(), ours) << "the newcomer's current scene does not replace this one's";
    tell("done");
    EXPECT_TRUE(ended(*m_other, m_exchange));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
}

TEST_F(CloudJourney, AMovieDeletedHereAndChangedLaterOnTheOtherMachineComesBackWithItsFilesOnBoth)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0) << "the crew's project";
    startOtherMachine("ChangesAMovieDeletedElsewhere");
    auto movie = recordMovie(1);
    ASSERT_TRUE(movie);
    auto name = movie->moviePath().filename().string();
    auto taken = movie->takenDate();
    auto movieBytes = std::filesystem::file_size(movie->moviePath());
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0);
    tell("movie-delivered", name);
    ASSERT_TRUE(otherReaches("has-movie"));

    // Deleted here; the engine carries the files' removal to the other machine before the records.
    movie->deleteThisItem();
    movie.reset();
    EXPECT_TRUE(shots().empty());
    auto documents = m_cloud / "iCloud.com.zentrova.OrvanePro" / "Documents";
    auto otherDocuments = m_otherCloud / "iCloud.com.zentrova.OrvanePro" / "Documents";
    for (const auto& entry : std::filesystem::directory_iterator(otherDocuments))
        if (!std::filesystem::exists(documents / entry.path().filename()))
            std::filesystem::remove(entry.path());
    tell("files-deleted");

    // The other machine's user changed the shot afterwards: its record comes here, and the shot with it.
    ASSERT_TRUE(otherReaches("edited"));
    ASSERT_GT(deliverPass(m_otherCloud, m_cloud, {}, true), 0);
    std::shared_ptr<orv::PhotoMetadata> back;
    ASSERT_TRUE(waitFor([&] {
        for (const auto& shot : shots())
            if (shot->takenDate() == taken)
                back = shot;
        return back && std::filesystem::exists(documents / name)
            && std::filesystem::exists(documents / back->thumbName());
    })) << "the shot comes back with its movie and thumbnail";
    EXPECT_TRUE(back->recordMovies());
    EXPECT_EQ(back->notes(), "keep this take");
    EXPECT_EQ(std::filesystem::file_size(documents / name), movieBytes) << "the very movie";

    // And the engine brings them to the other machine again.
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0);
    tell("returned");
    ASSERT_TRUE(otherReaches("movie-back"));
    EXPECT_EQ(m_exchange.read("movie-back"), "movie and thumbnail here|movie|keep this take|1");
    tell("done");
    EXPECT_TRUE(ended(*m_other, m_exchange));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
}

}
}
