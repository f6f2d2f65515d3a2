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
    bool cloudContainerResolves(std::string_view) const override { return true; }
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
    bool refuseMirroring { false };
    std::string mirroredContainer;
    bool privateScope { false };
};

}
