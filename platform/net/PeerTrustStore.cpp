/*
 * Keeps the set of pinned key fingerprints behind one mutex, in one of two places picked at
 * construction: a property-list store when a path is given, otherwise a map in memory. A null
 * m_store marks the in-memory case, and the methods branch on it after taking the lock. Changes to
 * the store are followed by a synchronize, whose result goes back to the caller.
 */
#include "platform/net/PeerTrustStore.h"

#include "platform/net/PeerTransportInternal.h"

#include "platform/core/Mutex.h"
#include "platform/core/PropertyListStore.h"

namespace net {

std::shared_ptr<PeerTrustStore> PeerTrustStore::create(std::filesystem::path file)
{
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<PeerTrustStore>(new PeerTrustStore(std::move(file)));
}

PeerTrustStore::PeerTrustStore(std::filesystem::path file)
{
    if (!file.empty())
        m_store = pf::PropertyListStore::create(std::move(file), pf::FileAccess::ownerOnly);
}

PeerTrustStore::~PeerTrustStore() = default;

bool PeerTrustStore::isPinned(const std::string& fingerprint) const
{
    if (!isKeyFingerprint(fingerprint))
        return false;
    pf::MutexLocker lock(m_mutex);
    return m_store ? m_store->string(fingerprint).has_value() : m_memory.count(fingerprint) > 0;
}

std::map<std::string, std::string> PeerTrustStore::pinned() const
{
    pf::MutexLocker lock(m_mutex);
    if (!m_store)
        return m_memory;
    std::map<std::string, std::string> pins;
    // Entries whose key is not a fingerprint or whose value is not a string are left out, so other
    // content in the file never shows up as a device.
    for (const auto& [key, value] : m_store->dictionaryRepresentation())
        if (isKeyFingerprint(key) && value.asString())
            pins[key] = *value.asString();
    return pins;
}

pf::Result<void> PeerTrustStore::pin(const std::string& fingerprint, const std::string& name)
{
    // Refused before anything is stored, since isPinned() would answer false for such a key
    // anyway.
    if (!isKeyFingerprint(fingerprint))
        return pf::Error { pf::ErrorCode::invalidArgument, "not the fingerprint of a device's key" };
    pf::MutexLocker lock(m_mutex);
    if (!m_store) {
        // Pinning the same fingerprint again replaces its name.
        m_memory[fingerprint] = name;
        return {};
    }
    m_store->set(fingerprint, pf::PropertyList(name));
    return m_store->synchronize();
}

pf::Result<void> PeerTrustStore::unpin(const std::string& fingerprint)
{
    pf::MutexLocker lock(m_mutex);
    if (!m_store) {
        // Erasing a fingerprint that was never pinned does nothing and still counts as success.
        m_memory.erase(fingerprint);
        return {};
    }
    m_store->remove(fingerprint);
    return m_store->synchronize();
}

}
