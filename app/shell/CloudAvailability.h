#pragma once
// What the platform answers about the user's cloud account: the identity token, the ubiquity containers and
// the app-group containers. None is reachable here; tests install other answers to reach every branch.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace shell {

// The answers are fixed for the object's life. Thread-safe.
class CloudAvailability {
public:
    /// The real answer on this system: no account, no containers.
    static std::shared_ptr<const CloudAvailability> createUnavailable();

    /// The answers in force; the unavailable one unless another was installed.
    static std::shared_ptr<const CloudAvailability> current();
    /// Installs other answers (null restores the unavailable one). Container URLs resolved from the previous
    /// answers are forgotten.
    static void install(std::shared_ptr<const CloudAvailability>);

    virtual ~CloudAvailability();
    CloudAvailability(const CloudAvailability&) = delete;
    CloudAvailability& operator=(const CloudAvailability&) = delete;

    /// Whether an account is signed in (the ubiquity identity token is present).
    virtual bool hasUbiquityIdentityToken() const = 0;
    /// The local folder mirroring the cloud container with this identifier, when the container resolves.
    virtual std::optional<std::filesystem::path> ubiquityContainerURL(std::string_view identifier) const = 0;
    /// The shared container of the app group with this identifier, when it resolves.
    virtual std::optional<std::filesystem::path> appGroupContainerURL(std::string_view group) const = 0;

    /// Counts installs, so that values resolved once per run can tell when the answers changed.
    static unsigned generation();

protected:
    CloudAvailability() = default;
};

}
