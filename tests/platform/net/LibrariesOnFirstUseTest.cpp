// The libraries behind the web exchanges, the keychain's Secret Service and the peers' keys are loaded by the first
// use of each, never by the client or keychain the program makes at launch.
#include "platform/net/HttpClient.h"
#include "platform/net/Keychain.h"
#include "platform/net/PeerCredential.h"

#include "tests/support/LoadedLibraries.h"
#include "tests/support/TempHome.h"
#include "tests/support/http/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <future>

namespace net {
namespace {

struct Case {
    const char* library;
    /// Makes what the program makes at launch, which must not load the library.
    std::function<std::function<void()>()> made;
    const char* why;
};

// The exit status tells which step failed (0: both held).
void loadedOnlyByFirstUse(const Case& c)
{
    auto firstUse = c.made();
    if (test::libraryLoaded(c.library))
        std::exit(2);
    firstUse();
    std::exit(test::libraryLoaded(c.library) ? 0 : 3);
}

TEST(LibrariesOnFirstUseTest, EachFeaturesLibraryIsLoadedByItsFirstUse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case cases[] = {
        { "libcurl",
            [] {
                // A client let go unused, and a request refused unsent, load nothing.
                // discard: the client is made and let go at once, as a screen that never asks does
                (void)HttpClient::create();
                auto client = HttpClient::create();
                std::promise<void> refused;
                client->getAsync(
                    { "ftp://127.0.0.1/file" }, nullptr, [&refused](pf::Result<HttpResponse>) { refused.set_value(); });
                refused.get_future().wait();
                return std::function<void()>([client] {
                    test::LocalHttpServer server;
                    server.server().Get("/", [](const httplib::Request&, httplib::Response& response) {
                        response.set_content("here", "text/plain");
                    });
                    server.start();
                    // discard: only the loading of the library is looked at
                    (void)client->get({ server.url("/") });
                });
            },
            "a web request" },
        { "libsecret-1",
            [] {
                ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
                static test::TempHome home;
                // discard: made as the program makes its keychain at launch, without a bus
                (void)Keychain::create(home.path() / "Plain");
                return std::function<void()>([] {
                    auto nowhere = "unix:path=" + (home.path() / "no-bus").string();
                    ::setenv("DBUS_SESSION_BUS_ADDRESS", nowhere.c_str(), 1);
                    // discard: only the loading of the library is looked at
                    (void)Keychain::create(home.path() / "Asked");
                });
            },
            "the keychain's question to the Secret Service" },
        // The tests link OpenSSL themselves, so the module that brings it to the program is looked for instead.
        { ORV_BINARY_DIR "/platform/net/libplatform_net_security.so",
            [] {
                return std::function<void()>([] {
                    // discard: only the loading of the module is looked at
                    (void)PeerCredential::generate();
                });
            },
            "a peer key" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EXIT(loadedOnlyByFirstUse(c), ::testing::ExitedWithCode(0), "");
    }
}

}
}
