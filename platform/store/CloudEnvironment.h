#pragma once
// CloudEnvironment: what the cloud account, the app-group container and the cloud mirror answer on this machine.

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace store {

enum class CloudDatabaseScope { privateScope, publicScope };

/// The answers of the cloud services a store may use. None is reachable here, so the shared environment answers
/// "not available" to everything; tests install others to walk the other branches. Thread-safe.
class CloudEnvironment {
public:
    virtual ~CloudEnvironment();

    /// The signed-in account's identity token; empty when no account is signed in.
    virtual std::optional<std::string> ubiquityIdentityToken() const = 0;
    /// The shared folder of an application group; empty when it does not resolve.
    virtual std::optional<std::filesystem::path> appGroupContainer(std::string_view groupIdentifier) const = 0;
    /// The local folder of the cloud container with this identifier; empty when it does not resolve.
    virtual std::optional<std::filesystem::path> ubiquityContainer(std::string_view containerIdentifier) const = 0;
    /// Whether the cloud container can be reached at all (its folder resolves).
    bool cloudContainerResolves(std::string_view containerIdentifier) const
    {
        return ubiquityContainer(containerIdentifier).has_value();
    }
    /// Starts mirroring a store file to a cloud database, or says why it cannot.
    virtual pf::Result<void> startMirroring(
        const std::filesystem::path& storeFile, std::string_view containerIdentifier, CloudDatabaseScope)
        = 0;

    /// The environment in force: the unavailable one unless a test installed another.
    static std::shared_ptr<CloudEnvironment> current();
    /// Installs an environment and returns the one it replaces; null restores the unavailable one.
    static std::shared_ptr<CloudEnvironment> setCurrent(std::shared_ptr<CloudEnvironment>);
    static std::shared_ptr<CloudEnvironment> unavailable();
    /// Counts installs, so that values resolved once per run can tell when the answers changed.
    static unsigned generation();
};

/// Installs an environment while it lives. Construct and destroy on one thread.
class ScopedCloudEnvironment {
public:
    explicit ScopedCloudEnvironment(std::shared_ptr<CloudEnvironment>);
    ~ScopedCloudEnvironment();
    ScopedCloudEnvironment(const ScopedCloudEnvironment&) = delete;
    ScopedCloudEnvironment& operator=(const ScopedCloudEnvironment&) = delete;

private:
    std::shared_ptr<CloudEnvironment> m_previous;
};

}
