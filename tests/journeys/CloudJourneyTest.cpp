// The cloud of a crew: two machines whose synced folders a sync engine keeps in step. This program is one machine; a
// second program (its own home, started beside this one) is the other. The engine is played by hand here, so each
// journey says exactly what has arrived where; one journey runs a real Syncthing pair instead.

#include "tests/journeys/CloudJourney.h"
#include "tests/journeys/OtherProgram.h"
#include "tests/journeys/SyncthingPair.h"

#include "app/capture/ThreadSafeImageView.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/store/Journal.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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

    void startOtherMachine(const std::string& side)
    {
        m_other = std::make_unique<OtherProgram>(m_exchange.folder() / "other.log",
            std::map<std::string, std::string> { { shell::cloudFolderVariable, m_otherCloud.string() },
                { JourneyExchange::variable, m_exchange.folder().string() } },
            "CloudPeerSide." + side);
        ASSERT_TRUE(m_other->started()) << ORV_REMOTE_VIEWER;
    }
    /// Waits, using this program meanwhile, for the other machine to reach its step; false (with its account) when
    /// it ends or gets stuck first.
    bool otherReaches(const std::string& step, double seconds = 60)
    {
        bool reached = waitFor([&] { return m_exchange.reached(step) || !m_other->running(); }, seconds)
            && m_exchange.reached(step);
        if (!reached)
            ADD_FAILURE() << "the other machine did not reach \"" << step << "\"; it says:\n" << m_other->output();
        return reached;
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
    advance(200);
    tap(shutter());
    ASSERT_TRUE(saved(2));
    auto still = shots().front()->takenDate() > shots().back()->takenDate() ? shots().front() : shots().back();
    ASSERT_NE(still, first);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    ASSERT_GT(deliver(m_cloud, m_otherCloud), 0);
    m_exchange.post("still-delivered", still->imageName());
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
    m_exchange.post("setting-changed");
    ASSERT_TRUE(otherReaches("setting-shown"));
    EXPECT_EQ(m_exchange.read("setting-shown"), "off");

    // Both change the shot unheard of each other, the notes here and the camera notes there: both changes stay.
    m_exchange.post("edit-now");
    ASSERT_TRUE(otherReaches("edited"));
    edit(*still, "notes", "from A");
    deliver(m_otherCloud, m_cloud);
    deliver(m_cloud, m_otherCloud);
    m_exchange.post("edits-delivered");
    ASSERT_TRUE(waitFor([&] { return still->string("cameraNotes") == "dolly left, from B"; }, 30))
        << "the other machine's change arrives here";
    EXPECT_EQ(still->notes(), "from A");
    EXPECT_EQ(shots().size(), 2u) << "no shot lost or doubled";
    ASSERT_TRUE(otherReaches("edits-merged"));
    EXPECT_EQ(m_exchange.read("edits-merged"), "from A|dolly left, from B|2");
    m_exchange.post("done");
    EXPECT_TRUE(waitFor([&] { return !m_other->running(); }, 30));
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
    auto frame = shutter().convertRectTo(shutter().bounds(), nullptr);
    drag({ frame.minX() + 8, frame.midY() }, { frame.maxX() - 8, frame.midY() });
    advance(0.5);
    ASSERT_TRUE(shutter().recordVideo());
    tap(shutter());
    auto preview = viewfinder()->previewView();
    int frames = preview->imageCount();
    ASSERT_TRUE(waitFor([&] { return preview->imageCount() >= frames + 30; }));
    tap(shutter());
    ASSERT_TRUE(saved(1));
    auto movie = shots().front();
    ASSERT_TRUE(movie->recordMovies());
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(movie->moviePath()); })) << movie->moviePath();
    auto thumbnail = shell::fullPathForItem(movie->thumbName());
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(thumbnail); })) << thumbnail;
    advance(1);

    // Everything but the movie file reaches the other machine.
    auto name = movie->moviePath().filename().string();
    ASSERT_GT(deliver(m_cloud, m_otherCloud, { name }), 0);
    m_exchange.post("record-delivered", name);
    ASSERT_TRUE(otherReaches("waiting"));
    EXPECT_EQ(m_exchange.read("waiting"), "downloading|movie|1") << "waiting for the file, still a movie";
    EXPECT_TRUE(movie->recordMovies()) << "nothing the other machine did turned the movie into a still here";

    deliver(m_cloud, m_otherCloud);
    m_exchange.post("movie-delivered");
    ASSERT_TRUE(otherReaches("playing"));
    m_exchange.post("done");
    EXPECT_TRUE(waitFor([&] { return !m_other->running(); }, 30));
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
    m_exchange.post("still-taken", still->imageName());
    bool arrived = otherReaches("arrived", 180);
    if (!arrived)
        ADD_FAILURE() << engine.logs();
    ASSERT_TRUE(arrived);
    auto picture = gfx::Image::readFile(still->fullPath()).value();
    EXPECT_EQ(m_exchange.read("arrived"),
        fmt::format("{}|{}|{}x{}|picture shown", still->cameraTitle(), still->string("lensMM"), picture.pixelWidth(),
            picture.pixelHeight()));
    m_exchange.post("done");
    EXPECT_TRUE(waitFor([&] { return !m_other->running(); }, 30));
    EXPECT_TRUE(m_other->succeeded()) << m_other->output();
    engine.stop();
}

}
}
