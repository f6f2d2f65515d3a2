#pragma once
// PeerTrustStore: the devices the user has paired with, pinned by the fingerprint of their key.

#include "platform/core/Mutex.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace pf {
class PropertyListStore;
}

namespace net {

/// A device is pinned once its user and this one's have compared the pairing code; from then on its sessions are
/// taken without asking, as long as it proves the same key. Kept in an owner-only property-list file (fingerprint →
/// the name the device had when paired), or only in memory. Thread-safe.
class PeerTrustStore {
public:
    /// A store over the file (created when missing); an empty path keeps the pins in memory only.
    static std::shared_ptr<PeerTrustStore> create(std::filesystem::path file = {});
    ~PeerTrustStore();

    bool isPinned(const std::string& fingerprint) const;
    /// The pinned fingerprints with their names.
    std::map<std::string, std::string> pinned() const;
    /// Pins a device and writes the file at once; a failure to write keeps the pin for this run and is returned.
    pf::Result<void> pin(const std::string& fingerprint, const std::string& name);
    pf::Result<void> unpin(const std::string& fingerprint);

private:
    explicit PeerTrustStore(std::filesystem::path file);
    std::shared_ptr<pf::PropertyListStore> m_store;
    std::map<std::string, std::string> m_memory ORV_GUARDED_BY(m_mutex); // When there is no file.
    mutable pf::Mutex m_mutex;
};

}
