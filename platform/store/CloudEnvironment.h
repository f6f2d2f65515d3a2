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
    /// The folder where a mirrored store of this container keeps its change journals, one per machine; none when
    /// the environment mirrors by other means (or not at all).
    virtual std::optional<std::filesystem::path> mirrorJournalFolder(std::string_view) const { return std::nullopt; }
    /// The name this machine writes its journals under.
    virtual std::string machineIdentifier() const { return {}; }

    /// The environment in force: the unavailable one unless a test installed another.
    static std::shared_ptr<CloudEnvironment> current();
    /// Installs an environment and returns the one it replaces; null restores the unavailable one.
    static std::shared_ptr<CloudEnvironment> setCurrent(std::shared_ptr<CloudEnvironment>);
    static std::shared_ptr<CloudEnvironment> unavailable();
    /// Counts installs, so that values resolved once per run can tell when the answers changed.
    static unsigned generation();
};

/// The cloud of a folder that a sync engine (Syncthing, a Nextcloud client, a mounted share) keeps in step between
/// the crew's machines: each container is a subfolder named by its identifier, an account is "signed in" while the
/// folder is there and may be written, and mirrored stores journal their changes in "<container>/Records". The
/// program syncs nothing itself. Thread-safe.
class FolderCloudEnvironment final : public CloudEnvironment {
public:
    /// `machine` names this machine's journals; empty takes `pf::machineIdentifier()`.
    explicit FolderCloudEnvironment(std::filesystem::path folder, std::string machine = {});

    const std::filesystem::path& folder() const { return m_folder; }

    /// What the folder is like now: there and writable; not there (removed, or a share not mounted); or there but
    /// not writable (a read-only mount, a folder whose rights were taken away, a link to something else).
    enum class State { usable, missing, notWritable };
    State state() const;
    /// One sentence naming the folder and saying what is wrong with it; empty while it is usable.
    std::string stateDescription() const;

    std::optional<std::string> ubiquityIdentityToken() const override;
    std::optional<std::filesystem::path> appGroupContainer(std::string_view) const override { return std::nullopt; }
    std::optional<std::filesystem::path> ubiquityContainer(std::string_view containerIdentifier) const override;
    pf::Result<void> startMirroring(
        const std::filesystem::path& storeFile, std::string_view containerIdentifier, CloudDatabaseScope) override;
    std::optional<std::filesystem::path> mirrorJournalFolder(std::string_view containerIdentifier) const override;
    std::string machineIdentifier() const override { return m_machine; }

private:
    std::filesystem::path m_folder;
    std::string m_machine;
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
