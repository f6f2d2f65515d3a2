/*
 * Presents a real share sheet over a logging root screen and checks the outcome its completion
 * reports and the files it leaves on disk. The folder dialog is replaced by a backend that records
 * the request and replies at once with whatever `answer` returns. A test therefore sets `answer`
 * first, then calls share(), which presents the sheet, lets time run and hands back the result.
 */
#include "platform/ui/ShareSheet.h"

#include "platform/ui/Application.h"
#include "platform/ui/FileChooser.h"

#include "platform/core/FileSystem.h"

#include "tests/platform/ui/ScreenFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using test::LoggingScreen;

namespace {

struct ShareSheetTest : test::ScreenFixture {
    test::TempHome home;
    std::shared_ptr<LoggingScreen> root = LoggingScreen::create("root", log);
    std::vector<ui::FileChooserRequest> requests;
    // Called by the backend during share(). Left empty it would throw std::bad_function_call, so
    // each test assigns it beforehand.
    std::function<pf::Result<std::filesystem::path>()> answer;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        ui::Application::shared().setRootViewController(root);
        ui::FileChooser::setBackend([this](const ui::FileChooserRequest& request, ui::FileChooser::Completion done) {
            requests.push_back(request);
            done(answer());
        });
    }
    void TearDown() override
    {
        // The backend is held statically and its lambda captures this fixture, so it is dropped
        // before the fixture is destroyed.
        ui::FileChooser::setBackend({});
        ScreenFixture::TearDown();
    }
    std::filesystem::path makeFile(const std::string& name, const std::string& text)
    {
        auto path = home.path() / name;
        EXPECT_FALSE(pf::writeFileAtomically(path, std::string_view(text)).isError());
        return path;
    }
    // Gives nullopt if the completion never ran, which is why callers assert on the optional
    // before reading it.
    std::optional<ui::ShareResult> share(std::vector<std::filesystem::path> items)
    {
        std::optional<ui::ShareResult> result;
        auto sheet = ui::ShareSheet::create(std::move(items));
        EXPECT_TRUE(root->present(sheet, true));
        sheet->completion = [&](const ui::ShareResult& r) { result = r; }; // Set after presenting, as callers do.
        run(1.0);
        EXPECT_EQ(root->presentedViewController(), nullptr) << "the sheet closes on every outcome";
        return result;
    }
};

}

TEST_F(ShareSheetTest, SavesCopiesIntoTheChosenFolderWithoutOverwriting)
{
    auto setup = makeFile("Setup.saf", "one");
    auto folder = home.path() / "Chosen";
    ASSERT_FALSE(pf::createDirectories(folder).isError());
    // The name is taken on purpose: the copy of Setup.saf has to become "Setup 2.saf", with the
    // number before the extension.
    ASSERT_FALSE(pf::writeFileAtomically(folder / "Setup.saf", std::string_view("older")).isError());
    answer = [&] { return pf::Result<std::filesystem::path>(folder); };

    auto result = share({ setup });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, ui::ShareOutcome::saved);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].kind, ui::FileChooserKind::folder);
    EXPECT_EQ(result->savedFiles, std::vector<std::filesystem::path> { folder / "Setup 2.saf" });
    EXPECT_EQ(pf::readTextFile(folder / "Setup 2.saf").value(), "one");
    EXPECT_EQ(pf::readTextFile(folder / "Setup.saf").value(), "older") << "an existing file is kept";
    EXPECT_TRUE(pf::fileExists(setup)) << "the source stays";
}

TEST_F(ShareSheetTest, EveryOutcomeReachesTheCompletion)
{
    struct Case {
        pf::Result<std::filesystem::path> chosen;
        bool missingItem;
        ui::ShareOutcome outcome;
        const char* why;
    };
    auto fallback = ui::ShareSheet::fallbackFolder();
    const Case cases[] = {
        { pf::Error { pf::ErrorCode::cancelled, "closed" }, false, ui::ShareOutcome::cancelled,
            "the dialog was closed" },
        { pf::Error { pf::ErrorCode::unavailable, "no dialog" }, false, ui::ShareOutcome::saved,
            "no dialog: the fallback folder" },
        { pf::Error { pf::ErrorCode::io, "broken" }, false, ui::ShareOutcome::failed, "the dialog failed" },
        { home.path(), true, ui::ShareOutcome::failed, "the item is gone" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The first three rows share a file that exists; the last names one never created, so with
        // a good folder chosen only the item can cause the failure.
        auto item = c.missingItem ? home.path() / "gone.pdf" : makeFile("Palette.pdf", "%PDF");
        answer = [&] { return c.chosen; };
        auto result = share({ item });
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, c.outcome);
        // Closing the dialog is not an error: only a failed outcome carries one.
        EXPECT_EQ(result->error.has_value(), c.outcome == ui::ShareOutcome::failed);
        if (c.outcome == ui::ShareOutcome::saved) {
            ASSERT_EQ(result->savedFiles.size(), 1U);
            // Only the folder is compared, so a copy renamed to avoid a clash would still pass.
            EXPECT_EQ(result->savedFiles[0].parent_path(), fallback);
        }
    }
}
