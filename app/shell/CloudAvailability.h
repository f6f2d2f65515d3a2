#pragma once
// What the platform answers about the user's cloud account: the identity token, the ubiquity containers and
// the app-group containers. None is reachable here; tests install other answers to reach every branch.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The answers are fixed for the object's life. Thread-safe.
class CloudAvailability {
public:
    /// The real answer on this system: no account, no containers.
    static std::shared_ptr<const CloudAvailability> createUnavailable();

    /// The answers in force; the unavailable one unless another was installed.
    static std::shared_ptr<const CloudAvailability> current();
    /// Installs other answers (null restores the unavailable one) and returns the ones they replace. Container
    /// folders resolved from the previous answers are forgotten.
    static std::shared_ptr<const CloudAvailability> setCurrent(std::shared_ptr<const CloudAvailability>);

    virtual ~CloudAvailability();
    CloudAvailability(const CloudAvailability&) = delete;
    CloudAvailability& operator=(const CloudAvailability&) = delete;

    /// The signed-in account's identity token; empty when no account is signed in.
    virtual std::optional<std::string> ubiquityIdentityToken() const = 0;
    /// The local folder of the cloud container with this identifier; empty when it does not resolve.
    virtual std::optional<std::filesystem::path> ubiquityContainer(std::string_view containerIdentifier) const = 0;
    /// The shared folder of an application group; empty when it does not resolve.
    virtual std::optional<std::filesystem::path> appGroupContainer(std::string_view groupIdentifier) const = 0;

    /// Counts installs, so that values resolved once per run can tell when the answers changed.
    static unsigned generation();

protected:
    CloudAvailability() = default;
};

}
