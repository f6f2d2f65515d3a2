#include "platform/ui/FileChooser.h"

#include "platform/core/FileSystem.h"

#include "platform/graphics/Image.h"

#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
struct FileChooserTest : ::testing::Test {
    test::ManualRunLoop loop;
    test::TempHome home;
    std::vector<ui::FileChooserRequest> requests;
    pf::Result<std::filesystem::path> answer { pf::Error { pf::ErrorCode::cancelled, "closed" } };

    void SetUp() override
    {
        ui::FileChooser::setBackend([this](const ui::FileChooserRequest& request, ui::FileChooser::Completion done) {
            requests.push_back(request);
            done(answer);
        });
    }
    void TearDown() override { ui::FileChooser::setBackend({}); }
};
}

TEST_F(FileChooserTest, AnswersComeLaterOnTheMainQueue)
{
    answer = home.path() / "notes.txt";
    std::optional<pf::Result<std::filesystem::path>> got;
    ui::FileChooser::choose({ ui::FileChooserKind::file, "Open", { "txt" } }, [&](auto result) { got = result; });
    EXPECT_FALSE(got) << "never inside the call";
    loop.runUntilIdle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->value(), home.path() / "notes.txt");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].extensions, std::vector<std::string> { "txt" });
}

TEST_F(FileChooserTest, PickedImagesAreReadAtFullSize)
{
    auto png = home.path() / "look.png";
    ASSERT_FALSE(gfx::Image::blank(30, 20).writePng(png).isError());
    ASSERT_FALSE(pf::writeFileAtomically(home.path() / "fake.png", std::string_view("not an image")).isError());

    struct Case {
        pf::Result<std::filesystem::path> chosen;
        std::optional<pf::ErrorCode> error;
        const char* why;
    };
    const Case cases[] = {
        { png, std::nullopt, "a real PNG" },
        { home.path() / "fake.png", pf::ErrorCode::malformed, "text named like an image" },
        { home.path() / "missing.png", pf::ErrorCode::notFound, "a file that went away" },
        { pf::Error { pf::ErrorCode::cancelled, "closed" }, pf::ErrorCode::cancelled, "the user closed the dialog" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        answer = c.chosen;
        std::optional<pf::Result<gfx::Image>> got;
        ui::FileChooser::chooseImage("Pick a look", [&](pf::Result<gfx::Image> image) { got = std::move(image); });
        loop.runUntilIdle();
        ASSERT_TRUE(got);
        if (c.error) {
            ASSERT_TRUE(got->isError());
            EXPECT_EQ(got->error().code, *c.error);
        } else {
            ASSERT_FALSE(got->isError()) << got->error().message;
            EXPECT_EQ(got->value().pixelWidth(), 30);
        }
    }
    EXPECT_EQ(requests.back().kind, ui::FileChooserKind::image);
}

TEST_F(FileChooserTest, TheNextDialogOpensOnTheFolderOfTheLastChoice)
{
    auto shots = home.path() / "Shots";
    auto exports = home.path() / "Exports";
    std::filesystem::create_directories(shots);
    std::filesystem::create_directories(exports);
    auto choose = [&](ui::FileChooserRequest request) {
        std::optional<pf::Result<std::filesystem::path>> got;
        ui::FileChooser::choose(std::move(request), [&](auto result) { got = result; });
        loop.runUntilIdle();
        return got;
    };
    EXPECT_FALSE(ui::FileChooser::lastFolder()) << "nothing chosen yet";
    answer = shots / "wide.png";
    choose({ ui::FileChooserKind::image, "Pick", {} });
    EXPECT_FALSE(requests.back().startFolder) << "the first dialog opens where the desktop likes";
    EXPECT_EQ(ui::FileChooser::lastFolder(), shots);

    answer = exports;
    choose({ ui::FileChooserKind::folder, "Save in", {} });
    EXPECT_EQ(requests.back().startFolder, shots) << "on the folder of the picture picked before";
    EXPECT_EQ(ui::FileChooser::lastFolder(), exports) << "a folder chosen is itself the last folder";

    answer = pf::Error { pf::ErrorCode::cancelled, "closed" };
    choose({ ui::FileChooserKind::file, "Open", { "cube" } });
    EXPECT_EQ(requests.back().startFolder, exports);
    EXPECT_EQ(ui::FileChooser::lastFolder(), exports) << "a closed dialog changes nothing";

    // The desktop dialog is told to open there, not on its recent files.
    auto argv = ui::FileChooser::desktopArguments(requests.back());
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--filename=" + exports.string() + "/"), argv.end());
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--file-filter=Files | *.cube"), argv.end());

    std::filesystem::remove_all(exports);
    EXPECT_FALSE(ui::FileChooser::lastFolder()) << "a folder that is gone is not offered";
    auto plain = ui::FileChooser::desktopArguments({ ui::FileChooserKind::file, "Open", {} });
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](const std::string& a) { return a.starts_with("--filename"); }), 0);
}
