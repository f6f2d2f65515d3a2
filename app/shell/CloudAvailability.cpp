/*
 * Keeps one process-wide set of cloud answers behind a mutex, beginning with answers that know no
 * account or container. Readers receive a shared pointer, so the answers they hold survive a later
 * replacement.
 */
#include "app/shell/CloudAvailability.h"

#include <atomic>
#include <mutex>

namespace shell {

namespace {

class Unavailable final : public CloudAvailability {
public:
    std::optional<std::string> ubiquityIdentityToken() const override { return {}; }
    std::optional<std::filesystem::path> ubiquityContainer(std::string_view) const override { return {}; }
    std::optional<std::filesystem::path> appGroupContainer(std::string_view) const override { return {}; }
};

struct Installed {
    std::mutex mutex;
    // Guarded by mutex.
    std::shared_ptr<const CloudAvailability> current;
    std::atomic<unsigned> generation { 0 };
};

// Built on the first call, so it is ready even for code running during static initialisation.
Installed& installed()
{
    static Installed s_installed;
    return s_installed;
}

}

CloudAvailability::~CloudAvailability() = default;

std::shared_ptr<const CloudAvailability> CloudAvailability::createUnavailable()
{
    return std::make_shared<Unavailable>();
}

std::shared_ptr<const CloudAvailability> CloudAvailability::current()
{
    auto& state = installed();
    std::lock_guard lock(state.mutex);
    if (!state.current)
        state.current = createUnavailable();
    return state.current;
}

std::shared_ptr<const CloudAvailability> CloudAvailability::setCurrent(
    std::shared_ptr<const CloudAvailability> answers)
{
    auto& state = installed();
    std::lock_guard lock(state.mutex);
    // Never null, even if nothing was read before, so the caller can pass it back later to restore
    // it.
    auto previous = state.current ? state.current : createUnavailable();
    state.current = answers ? std::move(answers) : createUnavailable();
    // Raised under the lock after the swap: whoever sees the new count gets the new answers from
    // current().
    ++state.generation;
    return previous;
}

unsigned CloudAvailability::generation()
{
    return installed().generation.load();
}

}
