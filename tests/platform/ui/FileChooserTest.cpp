/*
 * Replaces the chooser's backend with a lambda that records the request and completes at once with
 * `answer`, so no dialog opens. A test sets `answer`, calls the chooser, runs the loop until idle
 * and then looks at what its callback stored.
 */
#include "platform/ui/FileChooser.h"

#include "platform/core/FileSystem.h"

#include "platform/graphics/Image.h"

#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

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
            // Completes inside the call on purpose: the chooser itself has to put off the caller's
            // callback until the loop runs.
            done(answer);
        });
    }
    // The lambda holds `this`, so it must be replaced before the fixture is destroyed.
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
    // The chosen path itself is a success in the first three cases. The errors of the second and
    // third come from reading the file, whereas the last passes the backend's own error through.
    const Case cases[] = {
        { png, std::nullopt, "a real PNG" },
        { home.path() / "fake.png", pf::ErrorCode::malformed, "text named like an image" },
        { home.path() / "missing.png", pf::ErrorCode::notFound, "a file that went away" },
        { pf::Error { pf::ErrorCode::cancelled, "closed" }, pf::ErrorCode::cancelled, "the user closed the dialog" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        answer = c.chosen;
        // Fresh for each case, so an image or error from the case before cannot pass for this
        // one's answer.
        std::optional<pf::Result<gfx::Image>> got;
        ui::FileChooser::chooseImage("Pick a look", [&](pf::Result<gfx::Image> image) { got = std::move(image); });
        loop.runUntilIdle();
        ASSERT_TRUE(got);
        if (c.error) {
            ASSERT_TRUE(got->isError());
            EXPECT_EQ(got->error().code, *c.error);
        } else {
            ASSERT_FALSE(got->isError()) << got->error().message;
            // The width of the blank image written above, so the picture was not scaled down on
            // reading.
            EXPECT_EQ(got->value().pixelWidth(), 30);
        }
    }
    EXPECT_EQ(requests.back().kind, ui::FileChooserKind::image);
}
