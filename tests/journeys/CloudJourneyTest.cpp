// The cloud of a crew: two machines whose synced folders a sync engine keeps in step. This program is one machine; a
// second program (its own home, started beside this one) is the other. The engine is played by hand here, so each
// journey says exactly what has arrived where; one journey runs a real Syncthing pair instead.

#include "tests/journeys/CloudJourney.h"
#include "tests/journeys/JourneyExchange.h"
#include "tests/journeys/JourneyFixture.h"
#include "tests/journeys/OtherProgram.h"

#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/MediaFolders.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "platform/store/Journal.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace test {
namespace {

class CloudJourney : public JourneyFixture {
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

    orv::SwipeableCameraButton& shutter() const
    {
        return *viewfinder()->overlayView()->proInterfaceOverlay()->swipableCameraButton();
    }
    std::vector<std::shared_ptr<orv::PhotoMetadata>> shots() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? gallery->allImages() : std::vector<std::shared_ptr<orv::PhotoMetadata>> {};
    }
    bool saved(std::size_t count)
    {
        return waitFor([&] { return shots().size() >= count && !viewfinder()->overlayView()->savingMedia(); });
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

}
}
