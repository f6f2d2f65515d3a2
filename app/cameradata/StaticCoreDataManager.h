#pragma once
// StaticCoreDataManager: the stack over the read-only reference database shipped with the program.

#include "app/cameradata/StoreLocations.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace store {
class Container;
class Context;
}

namespace orv {

/// The version number of the shipped reference store.
inline constexpr int currentVersion = 10;
/// "CameraDataiCloudV10": the base name of the shipped store and of its working copy.
std::string staticStore();

/// Copies the shipped reference store into the Library folder on first use of a version and opens the copy
/// read-only. A missing or damaged store never stops the program: it then reads as empty and the reason is
/// printed ("Unresolved error "). Main thread only.
class StaticCoreDataManager {
public:
    /// The program's home's; made again when the home has changed since.
    static std::shared_ptr<StaticCoreDataManager> sharedCoreDataManager();
    static std::shared_ptr<StaticCoreDataManager> create(StoreLocations);
    ~StaticCoreDataManager();
    StaticCoreDataManager(const StaticCoreDataManager&) = delete;
    StaticCoreDataManager& operator=(const StaticCoreDataManager&) = delete;

    /// The working copy's path once the container is built.
    const std::optional<std::filesystem::path>& storePath() const { return m_storePath; }
    /// The context over the working copy; the first read builds the container (copying the shipped store).
    std::shared_ptr<store::Context> context();
    std::shared_ptr<store::Context> managedObjectContext() { return context(); }
    /// Saves when there are changes; a failure prints "Unresolved error " and is returned.
    pf::Result<void> saveContext();

    /// The store file of that base name in the Library (or, with `documents`, the Documents) folder, after copying
    /// the shipped store and its companions there when the file is missing; also sets `storePath`.
    std::filesystem::path urlForStorePath(const std::string& name, bool documents);

private:
    explicit StaticCoreDataManager(StoreLocations);

    StoreLocations m_locations;
    std::optional<std::filesystem::path> m_storePath;
    std::shared_ptr<store::Container> m_container;
};

}
