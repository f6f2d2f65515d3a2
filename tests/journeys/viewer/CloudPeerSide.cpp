// The other machine of the cloud journeys: a second program with its own home and its own synced folder, started by
// a journey beside itself. It says what its screen shows at each step through the exchange folder, and waits there
// for the other machine's steps.

#include "tests/journeys/CloudJourney.h"

#include "app/gallerydata/PrintCopies.h"
#include "app/galleryvideo/GalleryVideoPlayer.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Date.h"

#include <fmt/core.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>

namespace test {
namespace {

constexpr const char* soundRow = "RECORD SOUND WITH VIDEOS (RECOMMENDED)";
/// A home to start from, copied in before the launch (a machine that was used before).
constexpr const char* seedHomeVariable = "ORVANE_JOURNEY_SEED_HOME";

class CloudPeerSide : public CloudMachine {
protected:
    void SetUp() override
    {
        const char* folder = std::getenv(JourneyExchange::variable);
        ASSERT_TRUE(folder && *folder) << "started by a cloud journey, which names the exchange folder in "
                                       << JourneyExchange::variable;
        // This machine goes with the journey that started it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        m_exchange = std::make_unique<JourneyExchange>(folder);
        // A machine that was used before: its home as an earlier run of it left it.
        if (const char* seed = std::getenv(seedHomeVariable); seed && *seed)
            std::filesystem::copy(seed, home(),
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        grantAccess();
        // Before the first look at the folder, which would find the journey's stamps ahead of this clock.
        catchUpWithTheJourney();
        launch();
        ASSERT_TRUE(waitForLivePicture());
        const char* cloud = std::getenv(shell::cloudFolderVariable);
        if (cloud && *cloud) {
            ASSERT_TRUE(shell::isCloudEnabled()) << "this machine's folder is its cloud";
        }
    }
    /// Sets this machine's clock to the journey's latest time (and `after` seconds on) when it is behind it.
    void catchUpWithTheJourney(double after = 0)
    {
        auto said = exchange().read("clock");
        if (said && !said->empty())
            advance(std::max(0.0, std::stod(*said) + after - pf::Date::now().secondsSince1970));
    }
    JourneyExchange& exchange() { return *m_exchange; }
    /// Waits for the journey's machine to reach the step, then takes its time when this clock is behind it (a
    /// clock moves only as its program waits, so the machine that waited longer runs ahead); false when it gave up.
    /// The journey's machine is waited for as long as it works: its waits give up after the safety net and end it
    /// (telling this side it abandoned the journey), so it is given up on only when it used no processor time over a
    /// whole net (it hangs).
    bool other(const std::string& step, double seconds = test::waitBoundSeconds)
    {
        auto there = [&] { return exchange().reached(step) || exchange().reached("abandoned"); };
        exchange().markWaiting(true);
        auto used = test::processorSeconds(::getppid());
        while (!waitFor(there, seconds)) {
            auto now = test::processorSeconds(::getppid());
            if (!now || !used || *now <= *used)
                break;
            used = now;
        }
        exchange().markWaiting(false);
        bool reached = there() && !exchange().reached("abandoned");
        if (reached)
            catchUpWithTheJourney();
        return reached;
    }
    /// The still the journey names with its machine's time ("name|seconds"), once listed here, this machine's clock
    /// set that far `ahead` of the journey's; null when it never is.
    std::shared_ptr<orv::PhotoMetadata> crewsStill(double ahead)
    {
        if (!other("still"))
            return nullptr;
        auto said = exchange().read("still").value_or("");
        auto bar = said.find('|');
        if (bar == std::string::npos)
            return nullptr;
        auto name = said.substr(0, bar);
        std::shared_ptr<orv::PhotoMetadata> still;
        bool listed = waitFor(
            [&] {
                for (const auto& shot : shots())
                    if (shot->imageName() == name)
                        still = shot;
                return still != nullptr;
            },
            120);
        if (!listed)
            return nullptr;
        advance(std::max(0.0, std::stod(said.substr(bar + 1)) + ahead - pf::Date::now().secondsSince1970));
        return still;
    }
    /// How many shots the gallery's listing holds now.
    std::size_t shownShots() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? gallery->galleryData().size() : 0;
    }
    std::unique_ptr<JourneyExchange> m_exchange;
};

TEST_F(CloudPeerSide, SharesTheCrewsStillsSettingsAndEdits)
{
    openGallery();
    exchange().post("gallery-open", std::to_string(shots().size()));

    // The still taken on the other machine arrives with its files, in the project both work in.
    ASSERT_TRUE(other("still-delivered"));
    auto taken = exchange().read("still-delivered").value_or("");
    std::shared_ptr<orv::PhotoMetadata> still;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& shot : shots())
                if (shot->imageName() == taken)
                    still = shot;
            return still != nullptr;
        },
        30))
        << "the other machine's still is listed";
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); }, 30)) << still->fullPath();
    auto picture = gfx::Image::readFile(still->fullPath());
    ASSERT_FALSE(picture.isError());
    advance(1);
    screenshot("cloud-other-machine-gallery");
    exchange().post("still-shown",
        fmt::format("{}|{}|{}|{}x{}|{} shown", still->cameraTitle(), still->lensTitle(), still->string("lensMM"),
            picture.value().pixelWidth(), picture.value().pixelHeight(), shownShots()));

    // The gallery settings stay open while the other machine's user changes one.
    ASSERT_TRUE(tapIcon(orv::SimpleButtonType::cogButton));
    ASSERT_TRUE(findViewByText("GALLERY SETTINGS"));
    auto sound = switchOfRow(soundRow);
    ASSERT_TRUE(sound);
    exchange().post("settings-open", sound->isOn() ? "on" : "off");
    ASSERT_TRUE(other("setting-changed"));
    ASSERT_TRUE(waitFor([&] { return !sound->isOn(); }, 30)) << "the sound switch follows the other machine";
    screenshot("cloud-other-machine-settings");
    exchange().post("setting-shown", shell::GlobalSettingsiCloud::recordSound().get() ? "on" : "off");

    // Both users change the shot before either hears of the other's change.
    ASSERT_TRUE(other("edit-now"));
    edit(*still, "cameraNotes", "dolly left, from B");
    exchange().post("edited");
    ASSERT_TRUE(other("edits-delivered"));
    ASSERT_TRUE(waitFor([&] { return still->notes() == "from A"; }, 30)) << still->notes();
    exchange().post(
        "edits-merged", fmt::format("{}|{}|{}", still->notes(), still->string("cameraNotes"), shots().size()));

    ASSERT_TRUE(other("done"));
}

TEST_F(CloudPeerSide, KeepsSharingAfterTheRecordsAreRemoved)
{
    auto before = shots();
    ASSERT_EQ(before.size(), 1u) << "the crew's first still is here from the start";
    auto first = before.front();
    exchange().post("ready");

    // The records' folder is gone here too: the notice says what became of it, and a still taken then is saved.
    ASSERT_TRUE(other("records-removed"));
    bool told = waitFor([&] { return findViewContainingText("was removed from the synced folder") != nullptr; }, 20);
    bool blamed = findViewByText("iCloud Problem") != nullptr;
    advance(1);
    screenshot("cloud-records-removed-other-machine");
    if (told)
        tapText("OK");
    advance(1);
    ASSERT_TRUE(takeStill(2));
    blamed = blamed || findViewByText("iCloud Problem") != nullptr;
    auto mine = shots().front() == first ? shots().back() : shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(mine->fullPath()); })) << mine->fullPath();
    edit(*first, "cameraNotes", "from B, after the removal");
    exchange().post("taken",
        fmt::format("{}|{}|{}", mine->imageName(), told ? "told" : "not told",
            blamed ? "full cloud blamed" : "no full cloud blamed"));

    // What the other machine did meanwhile arrives here.
    ASSERT_TRUE(other("delivered"));
    auto name = exchange().read("delivered").value_or("");
    bool listed = waitFor(
        [&] {
            for (const auto& shot : shots())
                if (shot->imageName() == name && std::filesystem::exists(shot->fullPath()))
                    return first->notes() == "after the removal, from A";
            return false;
        },
        60);
    exchange().post("shared",
        fmt::format("{}|{}|{}|{} shots", listed ? "listed" : "missing", first->notes(), first->string("cameraNotes"),
            shots().size()));
    ASSERT_TRUE(other("done"));
}

TEST_F(CloudPeerSide, WaitsForAMovieThatHasNotArrived)
{
    // This user left the gallery on the grid of movies.
    shell::GlobalSettingsiCloud::showImagesInGallery().set(false);
    shell::GlobalSettingsiCloud::lastGalleryView().set(2);
    openGallery();
    // The movie's record came, its file not yet: the movie page offers its download instead of a broken shot.
    ASSERT_TRUE(other("record-delivered"));
    auto name = exchange().read("record-delivered").value_or("");
    auto movie = listedMovie(name, false);
    ASSERT_TRUE(movie) << "the movie's record is listed";
    ASSERT_FALSE(std::filesystem::exists(movie->moviePath()));
    // The movie's cell in the grid opens its page.
    ASSERT_TRUE(waitFor([&] { return findViewByText(movie->string("lensMM")) != nullptr; }, 10));
    advance(1);
    screenshot("cloud-movie-listed");
    // A tap the busy machine took for something else is tapped again, as its user would.
    bool offered = false;
    for (int attempt = 0; attempt < 3 && !offered; ++attempt) {
        // The middle of the cell the lens label sits in: the view around the label that is far larger than it.
        if (auto label = findViewByText(movie->string("lensMM"))) {
            std::shared_ptr<ui::View> cell = label;
            while (cell->superview() && cell->bounds().width() < label->bounds().width() * 3)
                cell = cell->superview();
            tap(*cell);
        }
        advance(1);
        offered = waitFor([&] { return findViewByText("Tap to download from iCloud") != nullptr; }, 5);
    }
    screenshot("cloud-movie-page");
    ASSERT_TRUE(offered) << "the movie is not downloaded yet";
    screenshot("cloud-movie-not-downloaded");
    ASSERT_TRUE(tapText("Tap to download from iCloud"));
    advance(0.5);
    bool downloading = findViewByText("Downloading") != nullptr;
    exchange().post("waiting",
        fmt::format("{}|{}|{}", downloading ? "downloading" : "not downloading",
            movie->recordMovies() ? "movie" : "still", std::to_string(shots().size())));

    // The engine delivers the file: the page plays it.
    ASSERT_TRUE(other("movie-delivered"));
    ASSERT_TRUE(waitFor([&] { return findView<orv::GalleryVideoPlayer>() != nullptr; }, 30)) << "the movie opens";
    screenshot("cloud-movie-arrived");
    exchange().post("playing");
    ASSERT_TRUE(other("done"));
}

TEST_F(CloudPeerSide, ListsTheStillsTheEngineBrings)
{
    openGallery();
    auto before = shots().size();
    exchange().post("gallery-open", std::to_string(before));
    ASSERT_TRUE(other("still-taken"));
    auto name = exchange().read("still-taken").value_or("");
    std::shared_ptr<orv::PhotoMetadata> still;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& shot : shots())
                if (shot->imageName() == name && std::filesystem::exists(shot->fullPath()))
                    still = shot;
            return still != nullptr;
        },
        120))
        << "the engine brings the still and its picture";
    auto picture = gfx::Image::readFile(still->fullPath());
    ASSERT_FALSE(picture.isError());
    ASSERT_TRUE(waitFor([&] { return shownShots() == before + 1; }, 30)) << "the gallery lists it";
    // The page shows the picture once it is here, not the mark of one on its way.
    bool pictureShown = waitFor([&] { return !findViewByText("Downloading"); }, 30);
    advance(1);
    screenshot("cloud-syncthing-arrived");
    exchange().post("arrived",
        fmt::format("{}|{}|{}x{}|{}", still->cameraTitle(), still->string("lensMM"), picture.value().pixelWidth(),
            picture.value().pixelHeight(), pictureShown ? "picture shown" : "still downloading"));
    ASSERT_TRUE(other("done"));
}

TEST_F(CloudPeerSide, KeepsAGalleryOfItsOwn)
{
    ASSERT_FALSE(shell::isCloudEnabled()) << "no cloud folder yet";
    ASSERT_TRUE(takeStill(1));
    advance(2);
    ASSERT_TRUE(takeStill(2));
    std::string names;
    for (const auto& shot : shots()) {
        // The saving ends with this machine's print copies: the home is copied whole once nothing writes in it.
        ASSERT_TRUE(waitFor([&] {
            return std::filesystem::exists(shell::localFolderPath() / shot->imageName())
                && std::filesystem::exists(shell::localFolderPath() / shot->thumbName())
                && orv::printCopyOf(shot->fullPath(), orv::PrintCopySize::slot)
                && orv::printCopyOf(shot->fullPath(), orv::PrintCopySize::plan);
        }));
        names += (names.empty() ? "" : "|") + shot->imageName();
    }
    quit();
    std::filesystem::copy(home(), exchange().folder() / "seed-home", std::filesystem::copy_options::recursive);
    exchange().post("kept", names);
}

TEST_F(CloudPeerSide, JoinsWithItsOwnGallery)
{
    auto documents = shell::iCloudDocumentsURL();
    ASSERT_TRUE(documents);
    std::size_t there = 0;
    waitFor(
        [&] {
            there = 0;
            for (const auto& shot : shots())
                there += std::filesystem::exists(*documents / shot->imageName())
                    && std::filesystem::exists(*documents / shot->thumbName())
                    && shot->fullPath().parent_path() == *documents;
            return there == shots().size() && there > 0;
        },
        30);
    openGallery();
    screenshot("cloud-joined-gallery");
    ASSERT_TRUE(tapIcon(orv::SimpleButtonType::cogButton));
    auto backup = switchOfRow("BACK UP GALLERY ON ICLOUD (RECOMMENDED)");
    ASSERT_TRUE(backup);
    screenshot("cloud-joined-gallery-settings");
    exchange().post("joined",
        fmt::format("{} of {} pictures in the cloud|switch {}", there, shots().size(), backup->isOn() ? "on" : "off"));
    ASSERT_TRUE(other("done"));
}

TEST_F(CloudPeerSide, EditsANoteWithItsClockTwoHoursAhead)
{
    openGallery();
    exchange().post("gallery-open", std::to_string(shots().size()));
    // This machine's clock runs two hours ahead of the crew's.
    auto still = crewsStill(2 * 3600);
    ASSERT_TRUE(still);
    edit(*still, "notes", "from B, clock ahead");
    exchange().post("edited");

    // The other machine's edit, made twenty seconds later, comes through the engine and holds here too, and so does
    // the third machine's edit of another field.
    bool followed = waitFor(
        [&] { return still->notes() == "from A, twenty seconds later" && still->string("cameraNotes") == "from C"; },
        240);
    // Back on the viewfinder, the synced folder's notice says whose clock is wrong (the others' statements of it
    // come through the engine, as slow as the machine is busy).
    tapIcon(orv::SimpleButtonType::home);
    bool told = waitFor([&] { return findViewContainingText("This machine's clock runs 2 h ahead") != nullptr; }, 240);
    advance(1);
    screenshot("cloud-clock-ahead");
    exchange().post("settled",
        fmt::format("{}{}|{}|{}", followed ? "" : "still ", still->notes(), still->string("cameraNotes"),
            told ? "told its clock is wrong" : "not told"));
    ASSERT_TRUE(other("done"));
}

TEST_F(CloudPeerSide, EditsAsTheCrewsThirdMachine)
{
    openGallery();
    exchange().post("gallery-open", std::to_string(shots().size()));
    auto still = crewsStill(0);
    ASSERT_TRUE(still);
    ASSERT_TRUE(other("edit-now"));
    edit(*still, "cameraNotes", "from C");
    bool followed = waitFor([&] { return still->notes() == "from A, twenty seconds later"; }, 240);
    exchange().post(
        "settled", fmt::format("{}{}|{}", followed ? "" : "still ", still->notes(), still->string("cameraNotes")));
    ASSERT_TRUE(other("done", 600));
}

TEST_F(CloudPeerSide, ChangesAMovieDeletedElsewhere)
{
    openGallery();
    ASSERT_TRUE(other("movie-delivered"));
    auto movie = listedMovie(exchange().read("movie-delivered").value_or(""), true);
    ASSERT_TRUE(movie) << "the movie is here with its file";
    exchange().post("has-movie");

    // The engine carried the other machine's deletion of the files; its records have not come yet.
    ASSERT_TRUE(other("files-deleted"));
    ASSERT_FALSE(std::filesystem::exists(movie->moviePath()));
    // Later than the deletion.
    catchUpWithTheJourney(5);
    edit(*movie, "notes", "keep this take");
    exchange().post("edited");

    ASSERT_TRUE(other("returned"));
    bool back = waitFor(
        [&] {
            return std::filesystem::exists(movie->moviePath())
                && std::filesystem::exists(shell::fullPathForItem(movie->thumbName()));
        },
        30);
    advance(1);
    screenshot("cloud-deleted-movie-back");
    exchange().post("movie-back",
        fmt::format("{}|{}|{}|{}", back ? "movie and thumbnail here" : "files missing",
            movie->recordMovies() ? "movie" : "still", movie->notes(), shots().size()));
    ASSERT_TRUE(other("done"));
}

}
}
