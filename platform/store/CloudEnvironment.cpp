/*
 * Decides which cloud environment is in force and provides two: one that has nothing to offer and
 * one backed by an ordinary folder. The installed one sits behind a mutex in a single process-wide
 * record, where setCurrent() swaps it and counts the swap. The folder environment remembers only
 * its path and machine name and looks at the disk again at each check, so a share that comes or
 * goes shows at the next call. Its paths build on each other, from ubiquityContainer() through
 * mirrorJournalFolder() to startMirroring().
 */
#include "platform/store/CloudEnvironment.h"

#include "platform/core/FileSystem.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/Mutex.h"

#include <atomic>
#include <unistd.h>

namespace store {

namespace {

class UnavailableCloudEnvironment final : public CloudEnvironment {
public:
    std::optional<std::string> ubiquityIdentityToken() const override { return std::nullopt; }
    std::optional<std::filesystem::path> appGroupContainer(std::string_view) const override { return std::nullopt; }
    std::optional<std::filesystem::path> ubiquityContainer(std::string_view) const override { return std::nullopt; }
    pf::Result<void> startMirroring(const std::filesystem::path&, std::string_view, CloudDatabaseScope) override
    {
        return pf::Error { pf::ErrorCode::unavailable, "the cloud is not reachable on this machine" };
    }
};

// A null environment means none is installed; current() then answers with the unavailable one.
struct Installed {
    pf::Mutex mutex;
    std::shared_ptr<CloudEnvironment> environment ORV_GUARDED_BY(mutex);
    std::atomic<unsigned> generation { 0 };
};

Installed& installed()
{
    static Installed instance;
    return instance;
}

}

CloudEnvironment::~CloudEnvironment() = default;

std::shared_ptr<CloudEnvironment> CloudEnvironment::unavailable()
{
    static const std::shared_ptr<CloudEnvironment> instance = std::make_shared<UnavailableCloudEnvironment>();
    return instance;
}

std::shared_ptr<CloudEnvironment> CloudEnvironment::current()
{
    auto& state = installed();
    pf::MutexLocker lock(state.mutex);
    // The shared pointer keeps the environment alive for the caller even when another is installed
    // meanwhile.
    return state.environment ? state.environment : unavailable();
}

std::shared_ptr<CloudEnvironment> CloudEnvironment::setCurrent(std::shared_ptr<CloudEnvironment> environment)
{
    auto& state = installed();
    pf::MutexLocker lock(state.mutex);
    // The old one is returned as it was, null included, so that installing it again restores the
    // former state. If nobody else holds it, it dies with the caller, after the lock is released.
    auto previous = std::move(state.environment);
    state.environment = std::move(environment);
    ++state.generation;
    return previous;
}

unsigned CloudEnvironment::generation()
{
    return installed().generation.load();
}

ScopedCloudEnvironment::ScopedCloudEnvironment(std::shared_ptr<CloudEnvironment> environment)
    : m_previous(CloudEnvironment::setCurrent(std::move(environment)))
{
}

ScopedCloudEnvironment::~ScopedCloudEnvironment()
{
    // Nested scopes must end in reverse order, since each puts back what it found. This is an
    // install too, so one scope moves generation() on by two.
    CloudEnvironment::setCurrent(std::move(m_previous));
}

FolderCloudEnvironment::FolderCloudEnvironment(std::filesystem::path folder, std::string machine)
    : m_folder(std::move(folder))
    , m_machine(machine.empty() ? pf::machineIdentifier() : std::move(machine))
{
}

FolderCloudEnvironment::State FolderCloudEnvironment::state() const
{
    if (!pf::isDirectory(m_folder))
        return State::missing;
    // A read-only mount, or rights taken away: the folder itself or the containers in it.
    if (::access(m_folder.c_str(), W_OK) != 0)
        return State::notWritable;
    std::error_code error;
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        auto name = it->path().filename().string();
        // Only direct subfolders can be containers; names with a leading dot are passed over
        // because ubiquityContainer() refuses them as well.
        if (name.empty() || name.front() == '.' || !it->is_directory(error) || it->is_symlink(error))
            continue;
        if (::access(it->path().c_str(), W_OK) != 0)
            return State::notWritable;
    }
    return State::usable;
}

std::string FolderCloudEnvironment::stateDescription() const
{
    switch (state()) {
    case State::usable:
        return {};
    case State::missing:
        return "The cloud folder " + m_folder.string()
            + " is not there (removed, or its disk or share is not mounted).";
    case State::notWritable:
        return "The cloud folder " + m_folder.string()
            + " cannot be written (read-only, or its rights were taken away).";
    }
    return {};
}

std::optional<std::string> FolderCloudEnvironment::ubiquityIdentityToken() const
{
    // Asked before every media path, so only the folder itself is looked at.
    if (!pf::isDirectory(m_folder) || ::access(m_folder.c_str(), W_OK) != 0)
        return std::nullopt;
    // The path is the identity: /mnt/crew gives folder:/mnt/crew, so another folder reads as
    // another account.
    return "folder:" + m_folder.string();
}

std::optional<std::filesystem::path> FolderCloudEnvironment::ubiquityContainer(
    std::string_view containerIdentifier) const
{
    // The identifier must be one plain path component, so that the result lies directly in the
    // folder: "a/b", ".." and an empty one are refused. The subfolder itself need not exist yet.
    if (!pf::isDirectory(m_folder) || containerIdentifier.empty()
        || containerIdentifier.find('/') != std::string_view::npos || containerIdentifier.starts_with("."))
        return std::nullopt;
    return m_folder / std::string(containerIdentifier);
}

pf::Result<void> FolderCloudEnvironment::startMirroring(
    const std::filesystem::path&, std::string_view containerIdentifier, CloudDatabaseScope)
{
    auto folder = mirrorJournalFolder(containerIdentifier);
    if (!folder || !ubiquityIdentityToken())
        return pf::Error { pf::ErrorCode::unavailable,
            "the synced folder " + m_folder.string() + " cannot be written" };
    // All that mirroring by folder needs here is a place for the journals; the store file and the
    // scope play no part.
    return pf::createDirectories(*folder);
}

std::optional<std::filesystem::path> FolderCloudEnvironment::mirrorJournalFolder(
    std::string_view containerIdentifier) const
{
    auto container = ubiquityContainer(containerIdentifier);
    if (!container)
        return std::nullopt;
    return *container / "Records";
}

}
