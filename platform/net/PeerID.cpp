/*
 * Builds peer identities and turns them into archives and back. Identity rests on the unique id,
 * taken from a credential's fingerprint when there is one. Reading an archive accepts texts within
 * fixed limits and yields an identity without a key.
 */
#include "platform/net/PeerID.h"

#include "platform/core/KeyedArchive.h"
#include "platform/net/PeerCredential.h"

namespace net {

namespace {
constexpr size_t maximumNameLength = 256;
}

PeerID::PeerID(std::string displayName, std::string uniqueID)
    : m_displayName(std::move(displayName))
    , m_uniqueID(std::move(uniqueID))
{
}

// The fingerprint is read before the pointer is moved, because members initialise in declaration
// order with the credential last. A null credential leaves the id empty, so isValid() is false.
PeerID::PeerID(std::string displayName, std::shared_ptr<const PeerCredential> credential)
    : m_displayName(std::move(displayName))
    , m_uniqueID(credential ? credential->fingerprint() : std::string())
    , m_credential(std::move(credential))
{
}

PeerID PeerID::create(std::string displayName)
{
    return PeerID(std::move(displayName), PeerCredential::generate());
}

pf::Result<std::vector<uint8_t>> PeerID::archived() const
{
    pf::PropertyList::Dictionary dictionary {
        { "displayName", m_displayName },
        { "uniqueID", m_uniqueID },
    };
    return pf::archiveRootObject(pf::PropertyList(std::move(dictionary)));
}

pf::Result<PeerID> PeerID::fromArchive(std::span<const uint8_t> bytes)
{
    auto root = pf::unarchiveRootObject(bytes);
    if (root.isError())
        return root.error();
    auto* name = root.value().find("displayName");
    auto* id = root.value().find("uniqueID");
    // A value that is not text fails like a missing one. An empty display name passes, an empty id
    // does not.
    if (!name || !id || !name->asString() || !id->asString() || id->asString()->empty())
        return pf::Error { pf::ErrorCode::malformed, "the archive holds no peer identity" };
    // Lengths count bytes, not characters: 256 passes, 257 is malformed.
    if (name->asString()->size() > maximumNameLength || id->asString()->size() > maximumNameLength)
        return pf::Error { pf::ErrorCode::malformed, "the peer identity is too long" };
    return PeerID(*name->asString(), *id->asString());
}

std::ostream& operator<<(std::ostream& stream, const PeerID& peer)
{
    return stream << peer.displayName() << " (" << peer.uniqueID() << ")";
}

}
