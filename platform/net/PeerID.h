#pragma once
// PeerID: the identity a device shows to nearby peers: a display name and the fingerprint of its key.

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace net {

class PeerCredential;

/// A regular value. Two identities are the same peer when their unique ids match; the display name is what other
/// devices show. A device's unique id is the fingerprint of its key, which every session proves in its handshake;
/// this device's own identity also carries the key (`credential`). An identity read from an announcement or an
/// archive carries none. Safe to use from any thread.
class PeerID {
public:
    PeerID() = default;
    PeerID(std::string displayName, std::string uniqueID);
    /// This device's identity: the key's fingerprint as unique id, and the key itself.
    PeerID(std::string displayName, std::shared_ptr<const PeerCredential>);
    /// A new identity with a fresh key that lives as long as the program.
    static PeerID create(std::string displayName);

    const std::string& displayName() const { return m_displayName; }
    const std::string& uniqueID() const { return m_uniqueID; }
    bool isValid() const { return !m_uniqueID.empty(); }
    const std::shared_ptr<const PeerCredential>& credential() const { return m_credential; }

    /// A keyed archive of a dictionary {"displayName", "uniqueID"}.
    pf::Result<std::vector<uint8_t>> archived() const;
    /// Reads what archived() wrote; any other archive, or one without both texts, gives Error{malformed}.
    static pf::Result<PeerID> fromArchive(std::span<const uint8_t>);

    bool operator==(const PeerID& other) const { return m_uniqueID == other.m_uniqueID; }
    bool operator<(const PeerID& other) const { return m_uniqueID < other.m_uniqueID; }

private:
    std::string m_displayName;
    std::string m_uniqueID;
    std::shared_ptr<const PeerCredential> m_credential;
};

std::ostream& operator<<(std::ostream&, const PeerID&);

}
