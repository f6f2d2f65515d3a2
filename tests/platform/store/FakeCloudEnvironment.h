#pragma once
// A cloud environment for tests: an account is signed in, and mirroring starts unless told to refuse.

#include "platform/store/CloudEnvironment.h"

#include <filesystem>
#include <string>

namespace test {

class FakeCloudEnvironment final : public store::CloudEnvironment {
public:
    std::optional<std::string> ubiquityIdentityToken() const override { return "token"; }
    std::optional<std::filesystem::path> appGroupContainer(std::string_view) const override
    {
        if (groupFolder.empty())
            return std::nullopt;
        return groupFolder;
    }
    std::optional<std::filesystem::path> ubiquityContainer(std::string_view) const override { return containerFolder; }
    pf::Result<void> startMirroring(
        const std::filesystem::path&, std::string_view containerIdentifier, store::CloudDatabaseScope scope) override
    {
        mirroredContainer = std::string(containerIdentifier);
        privateScope = scope == store::CloudDatabaseScope::privateScope;
        if (refuseMirroring)
            return pf::Error { pf::ErrorCode::unavailable, "the account cannot be used" };
        return {};
    }

    std::filesystem::path groupFolder;
    std::filesystem::path containerFolder { "cloud-container" };
    bool refuseMirroring { false };
    std::string mirroredContainer;
    bool privateScope { false };
};

}
