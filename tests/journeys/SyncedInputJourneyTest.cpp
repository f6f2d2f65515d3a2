// The synced folder as outside input: whatever another machine (or anyone who can write into the folder) left in the
// gallery's journals, the program starts, lists its shots and says once what it refused.

#include "tests/journeys/CloudJourney.h"

#include "app/gallerydata/GalleryHandler.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Date.h"
#include "platform/store/Journal.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

namespace test {
namespace {

class SyncedInputJourney : public CloudMachine {
protected:
    SyncedInputJourney()
    {
        std::filesystem::create_directories(m_cloud);
        ::setenv(shell::cloudFolderVariable, m_cloud.c_str(), 1);
    }
    ~SyncedInputJourney() override
    {
        quit();
        ::unsetenv(shell::cloudFolderVariable);
        shell::applyCloudFolder();
    }
    std::filesystem::path records() const { return m_cloud / "iCloud.com.zentrova.Gallery" / "Records"; }
    /// The identity this machine's journal gives its first record of the entity.
    std::string identityOf(const std::string& entity) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(records())) {
            auto read = store::Journal::read(entry.path(), 0);
            if (read.isError())
                continue;
            for (const auto& text : read.value().texts) {
                auto line = nlohmann::json::parse(text, nullptr, false);
                if (line.is_object() && line.contains("r"))
                    for (const auto& record : line["r"])
                        if (record.value("e", "") == entity && record.contains("g"))
                            return record["g"].get<std::string>();
            }
        }
        return {};
    }
    std::size_t shownShots() const
    {
        auto gallery = orv::GalleryHandler::fromModel();
        return gallery ? gallery->galleryData().size() : 0;
    }
    std::string shownTexts() const
    {
        std::string all;
        for (const auto& text : visibleTexts())
            all += text + " | ";
        return all;
    }

    std::filesystem::path m_cloud { home() / "Crew cloud" };
};

TEST_F(SyncedInputJourney, HostileLinesInTheFolderAreRefusedOnceAndTheGalleryStillOpens)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    tap(shutter());
    ASSERT_TRUE(saved(1));
    auto still = shots().front();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(still->fullPath()); })) << still->fullPath();
    // The save is whole once its pending mark is gone.
    auto pending = shell::localFolderPath() / ".pending";
    ASSERT_TRUE(waitFor([&] { return !std::filesystem::exists(pending) || std::filesystem::is_empty(pending); }));
    auto shot = identityOf("PhotoMetadata");
    auto scene = identityOf("SceneFolder");
    ASSERT_FALSE(shot.empty());
    ASSERT_FALSE(scene.empty());
    quit();

    // What lies in the folder before the next launch: another machine's journal of hostile lines, and a journal
    // that is a link to a FIFO.
    double now = pf::Date::now().secondsSince1970;
    auto line = [](const std::string& records) { return R"({"m":"z","r":[)" + records + "]}"; };
    auto tombstone = [](const std::string& identity, const std::string& stamp) {
        return fmt::format(R"({{"g":"{}","e":"PhotoMetadata","x":[{},"z"]}})", identity, stamp);
    };
    std::vector<std::string> hostile {
        R"({"h":{"g":"0000000000000000000000000000abcd","m":"z","n":"Cart laptop","b":0}})",
        line(std::string(200000, '[') + std::string(200000, ']')),
        line(fmt::format(
            R"({{"g":"{}","e":"PhotoMetadata","f":{{"cameraTitle":["taken over",{:.6f},"z"]}}}})", scene, now)),
        line(tombstone(shot, fmt::format("{:.17g}", DBL_MAX))),
        line(tombstone(shot, "NaN")),
        line(tombstone(shot, "1e999")),
        line(tombstone(shot, fmt::format("{:.6f}", now + 30 * 86400))),
    };
    {
        std::ofstream out(records() / "z.journal", std::ios::binary);
        for (const auto& text : hostile)
            out << store::Journal::frame(text);
    }
    ASSERT_EQ(::mkfifo((home() / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink(home() / "fifo", records() / "y.journal");

    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_TRUE(waitFor([&] { return findViewContainingText("were refused") != nullptr; })) << shownTexts();
    // Z deletes the shot twice that parse, stamped at the greatest stamp there is and then 30 days ahead: its later
    // word is what waits, so that is the lead told.
    for (const char* told : { "a line nested deeper than 16 levels from Cart laptop",
             "a record naming a SceneFolder as a PhotoMetadata from Cart laptop",
             "a line that does not parse from Cart laptop (2 times)", "a journal that is not a plain file",
             "The clock of Cart laptop runs 30 days ahead: its changes wait until then." })
        EXPECT_TRUE(findViewContainingText(told)) << told << " in: " << shownTexts();
    screenshot("synced-folder-refused-lines");
    ASSERT_TRUE(tapText("OK"));
    advance(1);
    EXPECT_FALSE(findViewContainingText("were refused"));

    openGallery();
    EXPECT_EQ(shownShots(), 1u) << "no deletion stamped far ahead is followed";
    EXPECT_EQ(shots().size(), 1u);
    quit();

    // Told once: the next launch reads on past what it refused.
    launch();
    ASSERT_TRUE(waitForLivePicture());
    advance(5);
    EXPECT_FALSE(findViewContainingText("were refused")) << shownTexts();
    EXPECT_FALSE(findViewContainingText("The clock of Cart laptop"));
    EXPECT_EQ(shots().size(), 1u);
}

}
}
