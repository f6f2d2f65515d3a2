#include "platform/net/PeerID.h"

#include "platform/core/KeyedArchive.h"

#include <openssl/rand.h>

#include <cstdio>

namespace net {

namespace {
constexpr size_t maximumNameLength = 256;
}

PeerID::PeerID(std::string displayName, std::string uniqueID)
    : m_displayName(std::move(displayName))
    , m_uniqueID(std::move(uniqueID))
{
}

PeerID PeerID::create(std::string displayName)
{
    unsigned char bytes[16] {};
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        // Fall back on the address of a local and the clock; uniqueness only matters among nearby devices.
        auto seed = reinterpret_cast<uintptr_t>(&bytes) ^ static_cast<uintptr_t>(time(nullptr));
        for (auto& byte : bytes) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    char text[33] {};
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    return PeerID(std::move(displayName), text);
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
    if (!name || !id || !name->asString() || !id->asString() || id->asString()->empty())
        return pf::Error { pf::ErrorCode::malformed, "the archive holds no peer identity" };
    if (name->asString()->size() > maximumNameLength || id->asString()->size() > maximumNameLength)
        return pf::Error { pf::ErrorCode::malformed, "the peer identity is too long" };
    return PeerID(*name->asString(), *id->asString());
}

std::ostream& operator<<(std::ostream& stream, const PeerID& peer)
{
    return stream << peer.displayName() << " (" << peer.uniqueID() << ")";
}

}
