// What a kill leaves behind of writes it cut short is gone once the program has started again; nothing else is.

#include "tests/journeys/JourneyFixture.h"

#include "platform/core/Folders.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace test {
namespace {

using LeftoversJourney = JourneyFixture;

void writeFile(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "left by a kill";
}

TEST_F(LeftoversJourney, TheTemporaryFilesAKillLeftAreRemovedAtTheNextStartAndNothingElse)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    quit();
    auto documents = pf::documentsFolder();
    auto hex = ".0123456789abcdef.tmp";
    // As a kill leaves them: whole-file writes cut short in the program's folders, exports in its temporary folder.
    const std::vector<std::filesystem::path> leftovers {
        documents / (std::string(".scene.json") + hex),
        documents / (std::string(".savedModels.modelData") + hex),
        documents / "Current Images" / (std::string(".1700000000.5.png") + hex),
        pf::settingsFolder() / (std::string(".SyncedKeyValueStore.plist") + hex),
        pf::cachesFolder() / "tiles" / (std::string(".12-2048-1361.png") + hex),
        pf::temporaryFolder() / ".My Project_Sc1_SL.pdf.part",
    };
    // The user's own files, and what only looks like the program's in a folder linked from elsewhere, stay.
    // A folder outside the program's home.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-elsewhere-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    std::filesystem::path elsewhere = pattern;
    std::filesystem::create_symlink(elsewhere, documents / "Linked");
    const std::vector<std::filesystem::path> kept {
        pf::temporaryFolder() / "My Project_Sc1_SL.pdf",
        pf::temporaryFolder() / "notes.part.txt",
        documents / ".notes.tmp",
        documents / (std::string(".scene.json.0123.tmp")),
        elsewhere / (std::string(".photo.png") + hex),
    };
    for (const auto& file : leftovers)
        writeFile(file);
    for (const auto& file : kept)
        writeFile(file);

    launch();
    ASSERT_TRUE(waitForLivePicture());
    for (const auto& file : leftovers)
        EXPECT_FALSE(std::filesystem::exists(file)) << file << " outlived the start";
    for (const auto& file : kept)
        EXPECT_TRUE(std::filesystem::exists(file)) << file << " is not the program's to remove";
    std::filesystem::remove_all(elsewhere);
}

}
}
