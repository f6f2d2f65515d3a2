/*
 * Checks how a video identifier becomes an embed address and how the placeholder view hands that
 * address to the browser. The fixture puts a recording function in place of the shared
 * application's URL opener, so the tests read opened addresses from a list and no browser starts.
 * A view is loaded first and opened second, and opening uses whatever address the latest load
 * left.
 */
#include "app/galleryvideo/YouTubeView.h"

#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

class YouTubeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().setURLOpener([this](const std::string& url, std::function<void(bool)> done) {
            opened.push_back(url);
            if (done)
                done(true);
        });
    }
    // The opener captures this fixture while the application object is shared, so it must be
    // cleared before the fixture is destroyed.
    void TearDown() override { ui::Application::shared().setURLOpener({}); }

    test::TempHome home;
    std::vector<std::string> opened;
};

TEST_F(YouTubeViewTest, TheEmbedAddressTakesTheIdentifierUnchanged)
{
    EXPECT_EQ(embedAddress("dQw4w9WgXcQ"), "https://www.youtube.com/embed/dQw4w9WgXcQ");
    EXPECT_EQ(embedAddress(""), "https://www.youtube.com/embed/") << "nothing after the path";
    EXPECT_EQ(embedAddress("a%20b?t=3"), "https://www.youtube.com/embed/a%20b?t=3") << "no encoding added";
    // Unlike the empty identifier, which still yields an address, one with a space, quote, angle
    // bracket, newline or tab yields none.
    for (const char* bad : { "a b", "a\"b", "<script>", "line\nbreak", "tab\there" })
        EXPECT_FALSE(embedAddress(bad)) << bad;
    pf::UserDefaults::standard()->set("VideoEmbedHost", std::string("videos.example.org"));
    EXPECT_EQ(embedAddress("x1"), "https://videos.example.org/embed/x1") << "the host is a setting";
    pf::UserDefaults::standard()->set("VideoEmbedHost", std::string("evil.example/path"));
    EXPECT_FALSE(embedAddress("x1")) << "a host with a path is no host";
}

TEST_F(YouTubeViewTest, APlaceSaysItOpensInTheBrowserAndATapOpensTheVideoThere)
{
    auto view = WebVideoPlaceholder::create({ 0, 0, 480, 270 });
    view->load("abc123");
    view->layoutIfNeeded();
    EXPECT_EQ(view->address(), "https://www.youtube.com/embed/abc123");
    bool said = false;
    for (auto& child : view->subviews())
        if (auto* label = dynamic_cast<ui::Label*>(child.get()); label && label->text() == "Opens in your web browser")
            said = true;
    EXPECT_TRUE(said);
    view->open();
    EXPECT_EQ(opened, std::vector<std::string> { "https://www.youtube.com/embed/abc123" });

    view->load("abc123");
    EXPECT_EQ(view->loads(), 2) << "every update loads again";
    auto image = view->renderImage(2);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(image.writePng(folder / "web-video-place.png").isError());

    // A failed load drops the address left by the earlier one, so the list keeps the single entry
    // from the first open().
    view->load("not a video");
    EXPECT_FALSE(view->address());
    view->open();
    EXPECT_EQ(opened.size(), 1u) << "an identifier that gives no address opens nothing";
}

}
}
