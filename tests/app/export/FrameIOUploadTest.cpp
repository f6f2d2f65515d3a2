// The review-service client against a fake service on 127.0.0.1: the chain from sign-in or renewal through the
// account and project choice to the connection, the upload in parts and the heartbeat.
#include "app/export/FrameIOUpload.h"

#include "app/shell/GlobalSettings.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

namespace {

using orv::FrameIOUpload;
using shell::GlobalSettings;

// The fake service. Every request is recorded as "METHOD path"; the answers can be set per test.
class ReviewService : public test::LocalHttpServer {
public:
    // The slash in the account identifier and the space in the project identifier are there to
    // show the client's encoding: they must arrive as acc%2F1 in the path and p%201 in the query.
    std::string accounts = R"([{"_type": "account", "display_name": "Crew", "id": "acc/1"}])";
    std::string projects = R"([{"_type": "project", "name": "Feature", "id": "p 1"}])";
    int accountsStatus = 200;
    int connectStatus = 200;
    // How many upload addresses an asset answer lists, and so how many parts the client cuts the
    // file into: ten bytes over 3 addresses give 10 / 3 = 3 bytes a part, with the leftover byte
    // added to the last.
    int uploadCount = 3;

    ReviewService()
    {
        // R1 is the one refresh token this endpoint accepts; another value gets status 400 with
        // invalid_grant. A code exchange is a different grant type, so it skips that check and
        // receives the same pair, A2 and R1.
        server().Post("/oauth2/token", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            if (request.get_param_value("grant_type") == "refresh_token"
                && request.get_param_value("refresh_token") != "R1") {
                response.status = 400;
                response.set_content(R"({"error": "invalid_grant"})", "application/json");
                return;
            }
            response.set_content(R"({"access_token": "A2", "refresh_token": "R1"})", "application/json");
        });
        server().Get("/api/v2/devices/accounts", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            // Taken only after record() has returned: record() locks the same mutex, which is not
            // recursive, so locking first would hang the handler.
            std::lock_guard lock(m_mutex);
            response.status = accountsStatus;
            response.set_content(accounts, "application/json");
        });
        // The capture is (.+) and not a single-segment pattern because the library matches the
        // decoded path, in which acc/1 holds a slash again.
        server().Get(R"(/api/v2/devices/accounts/(.+)/projects)",
            [this](const httplib::Request& request, httplib::Response& response) {
                record(request);
                std::lock_guard lock(m_mutex);
                response.set_content(projects, "application/json");
            });
        server().Post("/api/v2/devices/connect", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.status = connectStatus;
            response.set_content("{}", "application/json");
        });
        // Answers the heartbeat with an error status on purpose, so a test can show that the
        // client doesn't report it as a failed call.
        server().Get("/api/v2/devices/me", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            response.status = 500;
        });
        // Builds the list of absolute addresses by hand, with a comma before each address but the
        // first. The number at the end of an address is the part's index, which the PUT handler
        // reads back.
        server().Post("/api/v2/assets", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            std::string urls;
            for (int i = 0; i < uploadCount; ++i)
                urls += (i ? ", \"" : "\"") + url("/upload/" + std::to_string(i)) + "\"";
            response.set_content(R"({"upload_urls": [)" + urls + "]}", "application/json");
        });
        server().Put(R"(/upload/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            record(request);
            std::lock_guard lock(m_mutex);
            // The body is stored before the status is chosen, so part 1, which is answered with
            // 403, still appears in uploads(). The index comes from the digits in the path, which
            // makes the result independent of the order in which parts arrive.
            m_uploads[std::stoi(request.matches[1])] = request.body;
            response.status = request.matches[1] == "1" ? 403 : 200;
        });
        // Comes last: once the service listens, its threads look up the handlers, so they must be
        // registered by then.
        start();
    }

    // Changes the answers while the service runs.
    void update(const std::function<void()>& change)
    {
        // The change runs with the lock held and so mustn't call requests(), uploads(), raw() or
        // update() itself, which would wait for the same lock for ever.
        std::lock_guard lock(m_mutex);
        change();
    }
    std::vector<std::string> requests()
    {
        // Returns a copy made under the lock, so a test can search it while the service goes on
        // recording.
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::map<int, std::string> uploads()
    {
        std::lock_guard lock(m_mutex);
        return m_uploads;
    }
    std::vector<httplib::Request> raw()
    {
        std::lock_guard lock(m_mutex);
        return m_raw;
    }

private:
    // Keeps the target as it was sent, with its query and percent escapes, where the decoded path
    // would hide how the client encoded an identifier. It takes the lock itself, so handlers call
    // it before locking.
    void record(const httplib::Request& request)
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request.method + " " + request.target);
        m_raw.push_back(request);
    }

    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::vector<httplib::Request> m_raw;
    std::map<int, std::string> m_uploads;
};

// Collects what the client reports. Its fields have no lock, so the callbacks have to arrive on
// the thread that turns the loop and reads them.
class Delegate : public orv::FrameIOProtocol {
public:
    void uploadProgress(double fraction) override { progress.push_back(fraction); }
    // Counts parts and not whole uploads: one file sent in three parts ends at 3.
    void uploadFinished() override { ++finished; }
    std::vector<double> progress;
    int finished = 0;
};

class FrameIOUploadTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the folder outlives the loop, the console capture and
    // the service.
    test::TempHome home;
    test::ManualRunLoop loop;
    test::ConsoleCapture console;
    ReviewService service;
    std::vector<std::string> pages;
    std::vector<std::pair<std::string, std::vector<std::string>>> pickers;
    // The callback of the latest picker, empty until one has been shown. A test plays the user by
    // calling it with a row index, counted from 0.
    std::function<void(int)> choose;

    // Builds a complete set of services aimed at the fake one. Each call creates a new sign-in
    // client and writes the upload file again, while pages and pickers go on collecting in the
    // fixture.
    orv::FrameIOServices services()
    {
        orv::FrameIOServices services;
        services.initialAddress = service.url("/api/");
        services.signIn = { "00000000-0000-4000-8000-000000000001", "", service.url("/oauth2/auth"),
            service.url("/oauth2/token"), "code" };
        services.oauthClient = net::OAuth2Client::create(services.signIn);
        // Notes the address instead of opening a browser, and reports success. The callback
        // captures the fixture, which must therefore outlive the client.
        services.oauthClient->setPagePresenter([this](const std::string& url) {
            pages.push_back(url);
            return true;
        });
        // Shows nothing and picks nothing: the chain stands still here until a test calls choose.
        services.showPicker
            = [this](const std::string& title, const std::vector<std::string>& rows, std::function<void(int)> chosen) {
                  pickers.emplace_back(title, rows);
                  choose = std::move(chosen);
                  return true;
              };
        auto file = home.path() / "clip.jpg";
        // The stream is a temporary, closed at the end of this statement, so the ten bytes are on
        // disk before a client opens the file. Being distinct digits, they show in the uploaded
        // parts which bytes went where.
        std::ofstream(file, std::ios::binary) << "0123456789";
        services.uploadFile = file;
        services.deviceIdentifier = "DEVICE-1";
        return services;
    }

    // Leaves the client nothing to ask for. R1 is the token the service renews, and A1 differs
    // from the A2 it hands out, so a test can tell a renewed access token from the stored one.
    void storeEverything()
    {
        GlobalSettings::accessToken().set("A1");
        GlobalSettings::refreshToken().set("R1");
        GlobalSettings::frameIOAccountID().set("acc/1");
        GlobalSettings::frameIOProjectID().set("p 1");
    }

    // Runs the main loop until the condition holds, its clock moving a twentieth of a second a turn, while the
    // service answers on its own threads.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        // The clock moves with the turns and not with real time: 20 turns are one second to the
        // client, so its timers may come due while a test waits for an answer.
        return test::waitUntil(condition, [&] { loop.advance(0.05); });
    }
    // Reads the end of the parts from the console, one line a part, for tests that set no
    // delegate.
    long finishedUploads()
    {
        auto lines = console.lines();
        return std::count(lines.begin(), lines.end(), "All finished");
    }
    // Compares the whole line, query included, so asking for the accounts listing isn't satisfied
    // by a request for an account's projects.
    bool requested(const std::string& line)
    {
        auto all = service.requests();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
};

TEST_F(FrameIOUploadTest, StoredStateGoesFromRenewalToTheUploadWithoutAsking)
{
    // Has to come before create(), which decides from the stored tokens whether to renew or to
    // show the sign-in page.
    storeEverything();
    auto delegate = std::make_shared<Delegate>();
    auto client = FrameIOUpload::create(services());
    client->setDelegate(delegate);
    // A request is recorded when it arrives, before its answer is sent, so this shows only that
    // renewal has begun. The steps after it are waited for separately.
    ASSERT_TRUE(pumpUntil([&] { return requested("POST /oauth2/token"); }));
    loop.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return delegate->finished == 3; }));
    EXPECT_TRUE(console.contains("got refreshed tokens"));
    EXPECT_TRUE(pages.empty()) << "no sign-in page";
    EXPECT_TRUE(pickers.empty());
    EXPECT_TRUE(requested("POST /api/v2/devices/connect?project_id=p%201"));
    EXPECT_EQ(service.uploads(), (std::map<int, std::string> { { 0, "012" }, { 1, "345" }, { 2, "6789" } }))
        << "each part once, the remainder in the last; a part the server refuses still counts as finished";
    // The headers are checked on the PUT requests themselves: they must carry the renewed A2, not
    // the A1 that was stored when the client was created.
    for (const auto& request : service.raw()) {
        if (request.method == "PUT") {
            EXPECT_EQ(request.get_header_value("Authorization"), "Bearer A2");
            EXPECT_EQ(request.get_header_value("Content-Type"), "image/jpg");
            EXPECT_EQ(request.get_header_value("x-amz-acl"), "private");
        }
        if (request.method == "POST" && request.path == "/api/v2/assets") {
            // The body is form-encoded, hence %2F for the slash in the type. The size is that of
            // the ten-byte file; the name sent is chimp.jpg although the file is clip.jpg.
            EXPECT_EQ(request.body, "name=chimp.jpg&filetype=image%2Fjpg&filesize=10");
        }
    }
    EXPECT_FALSE(delegate->progress.empty());
    EXPECT_EQ(GlobalSettings::accessToken().get(), "A2");

    // The heartbeat comes 300 seconds after the connection, not at once, and an error status is no failure.
    EXPECT_FALSE(requested("GET /api/v2/devices/me"));
    loop.advance(300);
    ASSERT_TRUE(pumpUntil([&] { return requested("GET /api/v2/devices/me"); }));
    EXPECT_FALSE(console.contains("Error: error calling GET"));

    // The client owns its heartbeat, which only refers back to it: let go, the client is freed (and its destructor
    // ends the heartbeat).
    std::weak_ptr<FrameIOUpload> weak = client;
    client.reset();
    ASSERT_TRUE(pumpUntil([&] { return weak.expired(); })) << "answers in flight refer to it weakly";
}

TEST_F(FrameIOUploadTest, NothingStoredSignsInAndChoosesTheOnlyAccountAndProject)
{
    auto client = FrameIOUpload::create(services());
    ASSERT_EQ(pages.size(), 1u) << "the sign-in page is shown at once";
    EXPECT_NE(pages[0].find("device_id=DEVICE-1"), std::string::npos);
    // Adding 6 steps over "state=". The value has to go back unchanged in the redirect, since that
    // is how OAuth ties an answer to the sign-in that asked for it.
    auto state = pages[0].substr(pages[0].find("state=") + 6);
    // If state is the last parameter, find() returns npos and substr() keeps the whole rest, so
    // the order of the parameters doesn't matter.
    state = state.substr(0, state.find('&'));
    // Plays the browser's return with the code C, which the client exchanges at the token endpoint
    // for A2.
    EXPECT_TRUE(
        client->oauthClient().handleRedirect("com.zentrova.OrvanePro://Frame-IO-callback/?code=C&state=" + state));
    ASSERT_TRUE(pumpUntil([&] { return GlobalSettings::accessToken().get() == std::optional<std::string>("A2"); }));
    loop.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return finishedUploads() == 3; })) << "the chain runs to its end";
    EXPECT_TRUE(requested("POST /api/v2/devices/connect?project_id=p%201"));
    EXPECT_TRUE(requested("GET /api/v2/devices/accounts/acc%2F1/projects")) << "the identifier stays one segment";
    EXPECT_TRUE(pickers.empty());
    // A single entry is taken without a picker and its identifier is stored as the service gave
    // it; the escapes belong to the requests alone.
    EXPECT_EQ(GlobalSettings::frameIOAccountID().get(), "acc/1");
    EXPECT_EQ(GlobalSettings::frameIOProjectID().get(), "p 1");
}

TEST_F(FrameIOUploadTest, SeveralAccountsAreOfferedInAPicker)
{
    storeEverything();
    // With the tokens kept and both choices removed, the chain renews as usual and then has to
    // list the accounts.
    GlobalSettings::frameIOAccountID().set(std::nullopt);
    GlobalSettings::frameIOProjectID().set(std::nullopt);
    // Set without update() because no client exists yet and no request can be reading it. The
    // additional "extra" field, a number among strings, must not upset the decoding.
    service.accounts = R"([{"_type": "a", "display_name": "Crew", "id": "1", "extra": 5},
                           {"_type": "a", "display_name": "Studio", "id": "2"}])";
    service.projects = R"([{"_type": "p", "name": "Feature", "id": "7"}, {"_type": "p", "name": "Short", "id": "8"}])";
    auto client = FrameIOUpload::create(services());
    loop.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return !pickers.empty(); }));
    EXPECT_EQ(pickers[0].first, "Choose your Account");
    EXPECT_EQ(pickers[0].second, (std::vector<std::string> { "Crew", "Studio" }));
    // The request type stays at the listing while its picker is open; it moves on after a row is
    // chosen.
    EXPECT_EQ(client->currentrequest(), FrameIOUpload::RequestType::accounts);
    // Row 1 is "Studio" with identifier 2, which the path of the next listing must then contain.
    choose(1);
    ASSERT_TRUE(pumpUntil([&] { return pickers.size() == 2; }));
    EXPECT_TRUE(requested("GET /api/v2/devices/accounts/2/projects"));
    EXPECT_EQ(pickers[1].first, "Choose your Project");
    EXPECT_EQ(pickers[1].second, (std::vector<std::string> { "Feature", "Short" }));
    EXPECT_EQ(client->currentrequest(), FrameIOUpload::RequestType::listProjects);
}

TEST_F(FrameIOUploadTest, AnswersThatStopTheChain)
{
    struct Case {
        std::string accounts;
        // Text expected on the console; empty where the chain is to end without a message, in
        // which case the test waits for the request instead.
        std::string logged;
        const char* why;
    };
    const Case cases[] = {
        { R"({"_type": "a"})", "Type 'Array' mismatch:", "an object instead of a list" },
        { R"([{"display_name": "Crew", "id": "1"}])", "Key '_type' not found:", "a required key is missing" },
        { R"([{"_type": null, "display_name": "Crew", "id": "1"}])", "Value 'String' not found:", "a null value" },
        { "not json", "The given data was not valid JSON.", "not JSON" },
        { "[]", "", "no account at all: nothing to choose from" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        storeEverything();
        GlobalSettings::frameIOAccountID().set(std::nullopt);
        // Goes through the lock, unlike the assignments made before a first client: one from the
        // previous round may still have a request in flight.
        service.update([&] { service.accounts = c.accounts; });
        // A message left by the previous case could otherwise satisfy this one's wait.
        console.clear();
        pickers.clear();
        auto client = FrameIOUpload::create(services());
        if (!c.logged.empty()) {
            EXPECT_TRUE(pumpUntil([&] { return console.contains(c.logged); }))
                << testing::PrintToString(console.lines());
        } else {
            ASSERT_TRUE(pumpUntil([&] { return requested("GET /api/v2/devices/accounts"); }));
            loop.runUntilIdle();
        }
        EXPECT_TRUE(pickers.empty());
        // A listing that can't be read or is empty must leave no account behind, or the next start
        // would skip the choice.
        EXPECT_FALSE(GlobalSettings::frameIOAccountID().get());
    }
}

TEST_F(FrameIOUploadTest, ARefusedListingRenewsBeforeSayingSo)
{
    storeEverything();
    GlobalSettings::frameIOAccountID().set(std::nullopt);
    service.accountsStatus = 401;
    auto client = FrameIOUpload::create(services());
    loop.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return console.contains("Error: HTTP request failed"); }));
    ASSERT_TRUE(pumpUntil([&] {
        auto all = service.requests();
        // The first token request is the renewal at creation and the second follows the refusal.
        // More may come, since the service refuses until the test changes its answer, hence "at
        // least".
        return std::count(all.begin(), all.end(), "POST /oauth2/token") >= 2;
    })) << "the refused listing asked for new tokens";
    // List and status change under one lock. A listing answered with 200 and the old single
    // account would be chosen without a picker, and the wait below would fail.
    service.update([&] {
        service.accounts
            = R"([{"_type": "a", "display_name": "A", "id": "1"}, {"_type": "a", "display_name": "B", "id": "2"}])";
        service.accountsStatus = 200;
    });
    ASSERT_TRUE(pumpUntil([&] { return !pickers.empty(); })) << "the renewed tokens list the accounts again";
}

TEST_F(FrameIOUploadTest, AFailedRenewalChangesNothingAndStartsNoSignIn)
{
    storeEverything();
    // Any value but R1 makes the service answer 400 with invalid_grant.
    GlobalSettings::refreshToken().set("EXPIRED");
    auto client = FrameIOUpload::create(services());
    ASSERT_TRUE(pumpUntil([&] { return console.contains("invalid_grant"); }));
    // Gives a sign-in that wrongly followed the failure time to show its page before the test
    // looks for one.
    loop.advance(2);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(GlobalSettings::accessToken().get(), "A1");
    EXPECT_EQ(GlobalSettings::refreshToken().get(), "EXPIRED");
    EXPECT_FALSE(console.contains("EXPIRED")) << "no token reaches the console";
}

TEST_F(FrameIOUploadTest, MissingTokensAndConfiguration)
{
    // Nothing is stored, so creation shows the first page, and since nobody answers it the client
    // stays without a token for the calls below.
    auto client = FrameIOUpload::create(services());
    ASSERT_EQ(pages.size(), 1u);
    console.clear();
    client->uploadImage();
    EXPECT_TRUE(console.contains("Error: No access Token"));
    EXPECT_EQ(pages.size(), 1u) << "the asset creation starts no sign-in";
    client->uploadTasks();
    EXPECT_EQ(pages.size(), 2u) << "the part transfers do";

    auto parameters = client->parameters();
    EXPECT_EQ(parameters.size(), 6u);
    EXPECT_EQ(parameters["device_id"], "DEVICE-1");
    EXPECT_EQ(parameters["consumerSecret"], "");

    auto unconfigured = services();
    unconfigured.initialAddress.clear();
    console.clear();
    // The returned client is dropped at once and the loop isn't turned, so the message has to be
    // written during create() itself. The page count stays at 2 because no sign-in may start
    // without an address.
    FrameIOUpload::create(unconfigured);
    EXPECT_TRUE(console.contains("The review service is not configured"));
    EXPECT_EQ(pages.size(), 2u);
}

}
