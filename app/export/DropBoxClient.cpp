/*
 * Uploads files to the cloud drive over HTTP and decides which client the rest of the program
 * gets. `authorizedClient` asks the replaceable source first and otherwise builds a web client
 * from the environment and the keychain. An upload checks the token, reads the file and posts it;
 * success and failure alike come back through one `answer` function, which moves to the main
 * thread and drops the response if the request was cancelled.
 */
#include "app/export/DropBoxClient.h"

#include "app/foundation/Dispatch.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Keychain.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>

namespace orv {

namespace {

// A static inside the function is built on first use, so the source can be set during another
// file's static initialisation. Empty means that the settings decide.
std::function<std::shared_ptr<DropBoxClient>()>& clientSource()
{
    static std::function<std::shared_ptr<DropBoxClient>()> source;
    return source;
}

class WebRequest : public DropBoxUploadRequest {
public:
    void cancel() override { cancelled = true; }
    // Cancelling only sets this flag: a post already under way goes on, and the file may still
    // reach the drive.
    std::atomic<bool> cancelled { false };
};

class WebClient : public DropBoxClient {
public:
    WebClient(std::string address, std::shared_ptr<net::Keychain> keychain, std::shared_ptr<net::HttpClient> http)
        : m_address(std::move(address))
        , m_keychain(std::move(keychain))
        , m_http(http ? std::move(http) : net::HttpClient::create())
    {
        // The upload path brings its own leading slash, so an address ending in "//" loses both.
        while (!m_address.empty() && m_address.back() == '/')
            m_address.pop_back();
    }

    std::shared_ptr<DropBoxUploadRequest> upload(
        const std::filesystem::path& file, const std::string& path, Response response) override
    {
        auto request = std::make_shared<WebRequest>();
        // The flag is read at delivery, not when the answer is queued, so a cancel in between
        // still holds the response back. Sharing the request keeps the flag alive even if the
        // caller drops it.
        auto answer = [request, response](std::optional<std::string> name, std::optional<pf::Error> error) {
            mainThread([request, response, name = std::move(name), error = std::move(error)] {
                if (!request->cancelled)
                    response(name, error);
            });
        };
        // Read anew for each upload, so after `unlinkAll` has removed the token the next upload
        // fails here without touching the network.
        auto token = m_keychain ? m_keychain->password(accessTokenName) : std::nullopt;
        if (!token) {
            answer(std::nullopt, pf::Error { pf::ErrorCode::unavailable, "not signed in to the drive" });
            return request;
        }
        // The whole file is in memory before `upload` returns; later changes to it on disk do not
        // affect the post.
        auto bytes = pf::readFile(file);
        if (bytes.isError()) {
            answer(std::nullopt, bytes.error());
            return request;
        }
        net::HttpRequest post;
        post.url = m_address + "/2/files/upload";
        post.method = "POST";
        post.timeoutSeconds = 120;
        post.headers = { { "Authorization", "Bearer " + *token },
            { "Dropbox-API-Arg",
                nlohmann::json { { "path", path }, { "mode", "add" }, { "autorename", true } }.dump() },
            { "Content-Type", "application/octet-stream" } };
        post.body.assign(bytes.value().begin(), bytes.value().end());
        m_http->getAsync(
            std::move(post), [](std::function<void()> work) { work(); },
            [answer](pf::Result<net::HttpResponse> reply) {
                if (reply.isError()) {
                    answer(std::nullopt, reply.error());
                    return;
                }
                // With exceptions turned off, a body that is not JSON parses to a discarded value,
                // which is no object and so ends as `malformed` too.
                auto json = nlohmann::json::parse(reply.value().body, nullptr, false);
                if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
                    answer(std::nullopt, pf::Error { pf::ErrorCode::malformed, "the drive's reply names no file" });
                    return;
                }
                answer(json["name"].get<std::string>(), std::nullopt);
            });
        return request;
    }

    void unlinkAll() override
    {
        if (m_keychain)
            if (auto removed = m_keychain->setPassword(accessTokenName, std::nullopt); removed.isError())
                pf::warning("The Dropbox access token could not be removed: " + removed.error().message);
    }

private:
    std::string m_address;
    std::shared_ptr<net::Keychain> m_keychain;
    std::shared_ptr<net::HttpClient> m_http;
};

}

std::shared_ptr<DropBoxClient> makeDropBoxWebClient(
    std::string contentAddress, std::shared_ptr<net::Keychain> keychain, std::shared_ptr<net::HttpClient> http)
{
    return std::make_shared<WebClient>(std::move(contentAddress), std::move(keychain), std::move(http));
}

std::shared_ptr<DropBoxClient> DropBoxClient::authorizedClient()
{
    // A set source is used as it is: neither the address nor the token is checked, and it may
    // return null.
    if (clientSource())
        return clientSource()();
    const char* address = std::getenv(contentAddressSetting);
    if (!address || !*address)
        return nullptr;
    auto keychain = net::Keychain::standard();
    if (!keychain || !keychain->password(accessTokenName))
        return nullptr;
    return makeDropBoxWebClient(address, keychain);
}

void DropBoxClient::setAuthorizedClientSource(std::function<std::shared_ptr<DropBoxClient>()> source)
{
    clientSource() = std::move(source);
}

}
