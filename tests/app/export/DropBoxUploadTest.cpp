// The sequential saver's upload branch against a stand-in of the drive's web API served from 127.0.0.1: the files go
// one by one under their export names, the label counts them, and a failed upload signs out and ends the run.

#include "app/export/DropBoxClient.h"
#include "app/export/DropBoxHandler.h"
#include "app/gallerydata/ExportType.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/Folders.h"
#include "platform/net/Keychain.h"
#include "tests/app/export/ExportFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/http/LocalHttpServer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <mutex>

namespace orv {
namespace {

// Points the saver's client at a local server with its own keychain, and keeps what each request
// carried so that the tests can compare it afterwards.
struct DropBoxUploadTest : test::ExportFixture {
    test::LocalHttpServer drive;
    // Guards the lists below, which the request handler fills while the server runs; tests take it
    // before they read them.
    std::mutex mutex;
    std::vector<std::string> paths, tokens;
    std::vector<size_t> sizes;
    // Number of the first upload to be refused, counted from 1; every later one is refused too.
    // The default lies far above the three shots a test sends.
    int failFrom = 1000;
    std::shared_ptr<net::Keychain> keychain;

    void SetUp() override
    {
        test::ExportFixture::SetUp();
        drive.server().Post("/2/files/upload", [this](const httplib::Request& request, httplib::Response& reply) {
            std::lock_guard lock(mutex);
            // The target path travels as JSON in a header, and the request body holds just the
            // file's bytes.
            auto argument = nlohmann::json::parse(request.get_header_value("Dropbox-API-Arg"));
            paths.push_back(argument["path"].get<std::string>());
            tokens.push_back(request.get_header_value("Authorization"));
            sizes.push_back(request.body.size());
            // The request has already been added to paths, so a refused upload counts as well.
            // With failFrom at 2, the first upload passes and the second gets the 507.
            if (int(paths.size()) >= failFrom) {
                reply.status = 507;
                reply.set_content(R"({"error_summary": "insufficient_space"})", "application/json");
                return;
            }
            // Drops the leading slash: "/a.jpg" is answered as "a.jpg".
            std::string name = argument["path"].get<std::string>().substr(1);
            reply.set_content(
                nlohmann::json { { "name", name }, { "size", request.body.size() } }.dump(), "application/json");
        });
        drive.start();
        keychain = net::Keychain::create(pf::temporaryFolder() / "drive-keys", net::Keychain::Store::ownerOnlyFile);
        // The token must be stored before a client is used; it is what the server later sees as
        // "Bearer token-123".
        ASSERT_FALSE(keychain->setPassword(DropBoxClient::accessTokenName, "token-123").isError());
        DropBoxClient::setAuthorizedClientSource([this] { return makeDropBoxWebClient(drive.url("/"), keychain); });
    }
    void TearDown() override
    {
        // The source is static and its lambda holds this fixture's address, so it has to be
        // cleared before the fixture goes away.
        DropBoxClient::setAuthorizedClientSource({});
        test::ExportFixture::TearDown();
    }
    // Runs the fixture's loop while waiting, since work queued there would not move on otherwise.
    // The result tells whether the condition was met, so callers assert it.
    bool waitFor(const std::function<bool()>& done)
    {
        return test::waitUntil(done, [this] { loop.runUntilIdle(); });
    }
};

TEST_F(DropBoxUploadTest, EachShotGoesInTurnUnderItsExportNameWhileTheLabelCounts)
{
    auto shots = saveShots(3);
    shell::GlobalSettingsiCloud::metadataType().set(static_cast<std::int64_t>(ExportType::none));
    auto saver = DropBoxHandler::create();
    auto label = StandardLabel::create({ 0, 0, 200, 20 });
    std::vector<std::string> shown;
    int closed = 0, failed = 0;
    saver->saveAllTheseImagesToDropBox(
        shots, label, [&] { ++closed; }, [&] { ++failed; });
    // Read before the loop runs again: the first caption is already set when the call returns.
    shown.push_back(label->text());
    ASSERT_TRUE(waitFor([&] {
        // Adds a caption only when it differs from the last one, so repeated polling does not fill
        // the list with duplicates.
        if (shown.back() != label->text())
            shown.push_back(label->text());
        return closed > 0;
    }));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(shown, (std::vector<std::string> { "Item 1 of 3", "Item 2 of 3", "Item 3 of 3" }));
    // Taken only after the wait, because holding it earlier would block the request handler and
    // the run would never end.
    std::lock_guard lock(mutex);
    EXPECT_EQ(paths,
        (std::vector<std::string> {
            "/My Project_Sc1_1_RAW.jpg", "/My Project_Sc1_2_RAW.jpg", "/My Project_Sc1_3_RAW.jpg" }));
    EXPECT_EQ(tokens, std::vector<std::string>(3, "Bearer token-123"));
    for (auto size : sizes)
        EXPECT_GT(size, 1000u) << "the picture's bytes are sent";
    EXPECT_FALSE(std::filesystem::exists(pf::temporaryFolder() / "My Project_Sc1_1_RAW.jpg"))
        << "an uploaded file is removed from the temporary folder";
    EXPECT_TRUE(keychain->password(DropBoxClient::accessTokenName)) << "still signed in";
}

TEST_F(DropBoxUploadTest, AFailedUploadSignsOutThenCallsTheErrorAndTheClosingHandler)
{
    auto shots = saveShots(3);
    // Three shots are offered: the first is stored, the second refused and the third never sent.
    failFrom = 2;
    auto saver = DropBoxHandler::create();
    std::vector<std::string> calls;
    // The run works without a label too.
    saver->saveAllTheseImagesToDropBox(
        shots, nullptr, [&] { calls.push_back("closed"); }, [&] { calls.push_back("error"); });
    // Waits for both handlers, so that their order can be compared.
    ASSERT_TRUE(waitFor([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string> { "error", "closed" }));
    EXPECT_EQ(saver->currentImageBeingSaved(), 2) << "the third shot is not tried";
    EXPECT_FALSE(keychain->password(DropBoxClient::accessTokenName)) << "the user is signed out";

    // Signed out, the next run ends at once the same way.
    DropBoxClient::setAuthorizedClientSource({});
    auto next = DropBoxHandler::create();
    auto label = StandardLabel::create({ 0, 0, 200, 20 });
    calls.clear();
    next->saveAllTheseImagesToDropBox(
        shots, label, [&] { calls.push_back("closed"); }, [&] { calls.push_back("error"); });
    // There is no wait here: without a client both handlers have run by the time the call returns.
    EXPECT_EQ(calls, (std::vector<std::string> { "error", "closed" }));
    EXPECT_EQ(label->text(), "Not signed in to Dropbox");
    std::lock_guard lock(mutex);
    // Still the two requests of the first run; the signed-out run sent nothing.
    EXPECT_EQ(paths.size(), 2u);
}

}
}
