#pragma once
// PeerID: the identity a device shows to nearby peers: a display name and a stable unique id.

#include "platform/core/Result.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace net {

/// A regular value. Two identities are the same peer when their unique ids match; the display name is what other
/// devices show. Safe to use from any thread.
class PeerID {
public:
    PeerID() = default;
    PeerID(std::string displayName, std::string uniqueID);
    /// A new identity with a fresh random unique id.
    static PeerID create(std::string displayName);

    const std::string& displayName() const { return m_displayName; }
    const std::string& uniqueID() const { return m_uniqueID; }
    bool isValid() const { return !m_uniqueID.empty(); }

    /// A keyed archive of a dictionary {"displayName", "uniqueID"}.
    pf::Result<std::vector<uint8_t>> archived() const;
    /// Reads what archived() wrote; any other archive, or one without both texts, gives Error{malformed}.
    static pf::Result<PeerID> fromArchive(std::span<const uint8_t>);

    bool operator==(const PeerID& other) const { return m_uniqueID == other.m_uniqueID; }
    bool operator<(const PeerID& other) const { return m_uniqueID < other.m_uniqueID; }

private:
    std::string m_displayName;
    std::string m_uniqueID;
};

std::ostream& operator<<(std::ostream&, const PeerID&);

}
