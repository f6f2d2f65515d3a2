#pragma once
// StoreManager: the stack over one store of ours, and CoreDataManager, the one over the user's database of lens bags,
// set-ups, frame lines, custom cameras and looks.

#include "app/cameradata/StoreLocations.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace store {
class Container;
class Context;
class Model;
struct CloudMirroring;
}

namespace orv {

/// "userData1": the base name of the user's store file.
inline constexpr const char* dynamicStore = "userData1";

/// What the user store's stack needs to know about its surroundings.
struct UserStoreEnvironment {
    StoreLocations locations;
    /// Whether the cloud is used for this run; asked once when the stack is built and again for the file's place.
    std::function<bool()> isCloudEnabled;
    /// The shared folder of the program's app group; empty when it does not resolve.
    std::function<std::optional<std::filesystem::path>()> appGroupContainer;

    /// The program's folders and the shell's cloud rule and app group.
    static UserStoreEnvironment standard();
};

/// Opens a store of ours: mirrored when `mirroring` is given and the mirrored load works, else the same file
/// unmirrored; a file that cannot be opened at all is left untouched and an empty store in memory stands in
/// (`usingFallback` is then set). The one way the program's own stores open.
std::shared_ptr<store::Container> openStoreWithFallback(const std::function<store::Model()>& makeModel,
    const std::filesystem::path& url, const std::optional<store::CloudMirroring>& mirroring, bool& usingFallback);
/// Saves a context that has changes; a failure prints "Unresolved error " and is returned.
pf::Result<void> saveContextChanges(store::Context&);

/// The stack over one store of ours, built on first use: the file in the app group's folder while the cloud is used
/// and the folder resolves, else in Documents; mirrored to the cloud container when it can be, else the same file
/// unmirrored; a file that cannot be opened at all is left untouched and the run works on an empty store in memory,
/// so the program goes on and the user's file can still be recovered. Main thread only.
class StoreManager : public std::enable_shared_from_this<StoreManager> {
public:
    virtual ~StoreManager();
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    /// The context every user of the store works in; the first read builds the store. The same object on every read.
    std::shared_ptr<store::Context> managedObjectContext();
    std::shared_ptr<store::Context> context() { return managedObjectContext(); }
    std::shared_ptr<store::Container> containter();

    /// Saves when there are changes; a failure prints "Unresolved error " and is returned.
    pf::Result<void> saveContext();
    /// Called on the first failed save of the run through the store's context, by whichever caller saved, so the
    /// user is warned once that changes are not being kept (they stay pending in the context). Without it, every
    /// failed save is told as a failure of the kind `FailureKind::changesNotSaved` ("CHANGES NOT SAVED").
    std::function<void(const pf::Error&)> onFirstSaveFailure;

    /// The store file of that base name: in the app group's folder while the cloud is used and it resolves, else
    /// in Documents; a shipped starting store of that name is copied there when no file exists yet.
    std::filesystem::path urlForStorePath(const std::string& name);

    bool isMirrored() const;
    /// True when the store file could not be opened and the run works on an empty store in memory.
    bool isUsingFallbackStore() const { return m_usingFallback; }
    /// True when the store file was made by a newer version of the program: it is shown as it stands, read-only,
    /// and nothing is listed that it could not keep. The first read builds the store.
    bool isFromNewerVersion();

protected:
    /// The store `storeName` of `makeModel`'s model, mirrored to `cloudContainer` while the cloud is used.
    StoreManager(UserStoreEnvironment, std::string storeName, std::string cloudContainer,
        std::function<store::Model()> makeModel);
    const UserStoreEnvironment& environment() const { return m_environment; }
    /// Whether the store is open (its file then stays in use).
    bool isOpen() const { return m_container != nullptr; }
    /// Called once the store is open, before anything reads it.
    virtual void storeOpened() { }

private:
    UserStoreEnvironment m_environment;
    std::string m_storeName;
    std::string m_cloudContainer;
    std::function<store::Model()> m_makeModel;
    std::shared_ptr<store::Container> m_container;
    bool m_usingFallback { false };
    bool m_warnedAboutSaving { false };
};

/// The user's store of lens bags, set-ups, frame lines, custom cameras and looks.
class CoreDataManager : public StoreManager {
public:
    /// The program's home's; made again when the home has changed since.
    static std::shared_ptr<CoreDataManager> sharedCoreDataManager();
    static std::shared_ptr<CoreDataManager> create(UserStoreEnvironment);

    /// One-off set-up of the cloud schema after loading; off.
    static constexpr bool setUp = false;

    /// Removes store files of older naming (userData11.sqlite to userData19.sqlite) from the Library folder.
    void tidyStorePaths();

private:
    explicit CoreDataManager(UserStoreEnvironment);
};

}
