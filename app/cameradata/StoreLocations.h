#pragma once
// StoreLocations: the folders the camera databases read from and write to.

#include "platform/core/Mutex.h"

#include <filesystem>
#include <memory>

namespace orv {

/// Where a database stack finds its shipped files and keeps its working copies.
struct StoreLocations {
    std::filesystem::path libraryFolder;
    std::filesystem::path documentsFolder;
    /// The program's read-only resources (the bundle).
    std::filesystem::path resourcesFolder;
    /// The readable sources of the reference data; used to build the store when no built one ships.
    std::filesystem::path referenceSourceFolder;

    /// The program's own Library and Documents folders; resources from ORVANE_RESOURCES, else the bundle's
    /// (the installed program's or the build tree's), else the build's resource folder.
    static StoreLocations standard();

    bool operator==(const StoreLocations&) const = default;
};

/// The one manager of a kind for the program's home: made for the home's folders when first asked for, and made
/// again when the home has changed since (a process that launches in one home after another). Thread-safe.
template <typename Manager> class HomesManager {
public:
    /// The manager kept for `locations`, else the one `make` gives now.
    template <typename Make> std::shared_ptr<Manager> forHome(const StoreLocations& locations, Make&& make)
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_manager || m_locations != locations) {
            // One replaced lives on with its last holder, which is harmless: the earlier launch's model, its
            // holder, has let go by the time a launch in another home asks, and a holder that kept one would
            // read and write only the earlier home's files, which the new manager never opens.
            m_manager = make();
            m_locations = locations;
        }
        return m_manager;
    }

private:
    pf::Mutex m_mutex;
    std::shared_ptr<Manager> m_manager ORV_GUARDED_BY(m_mutex);
    StoreLocations m_locations ORV_GUARDED_BY(m_mutex);
};

}
