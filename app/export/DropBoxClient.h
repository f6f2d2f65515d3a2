#pragma once
// DropBoxClient: the cloud drive the sequential export saver uploads shots to, and its web client.

#include "platform/core/Error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {
class HttpClient;
class Keychain;
}

namespace orv {

/// One upload in flight; cancelling it means its response never comes.
class DropBoxUploadRequest {
public:
    virtual ~DropBoxUploadRequest() = default;
    virtual void cancel() = 0;
};

/// A signed-in drive. Responses arrive on the main thread.
class DropBoxClient {
public:
    /// The uploaded file's name, or none and why.
    using Response = std::function<void(std::optional<std::string> uploadedName, std::optional<pf::Error>)>;

    virtual ~DropBoxClient() = default;
    /// Uploads the local file to the path in the user's drive ("/" and a name), adding it beside any of that name.
    virtual std::shared_ptr<DropBoxUploadRequest> upload(
        const std::filesystem::path& file, const std::string& path, Response)
        = 0;
    /// Signs the user out: the stored access is forgotten.
    virtual void unlinkAll() = 0;

    /// The client of the signed-in user: the drive's content address (setting ORVANE_DROPBOX_CONTENT_API) and the
    /// access token the sign-in keeps in the keychain (`accessTokenName`); none when either is missing.
    static std::shared_ptr<DropBoxClient> authorizedClient();
    /// Replaces where `authorizedClient` comes from (the sign-in, tests); empty restores the settings.
    static void setAuthorizedClientSource(std::function<std::shared_ptr<DropBoxClient>()>);

    static constexpr const char* contentAddressSetting = "ORVANE_DROPBOX_CONTENT_API";
    static constexpr const char* accessTokenName = "dropbox.accessToken";
};

/// The drive's web API: each upload one POST of the file's bytes to <content address>/2/files/upload, the path and
/// mode in the "Dropbox-API-Arg" header, the token as a bearer; the reply's JSON names the stored file.
std::shared_ptr<DropBoxClient> makeDropBoxWebClient(
    std::string contentAddress, std::shared_ptr<net::Keychain> keychain, std::shared_ptr<net::HttpClient> http = {});

}
