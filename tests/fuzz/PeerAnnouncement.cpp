// A nearby device's announcement datagram as a browser takes it from the network, before anything else is done
// with it: bounded, read as a keyed archive and checked field by field. What is taken is what a device could have
// announced: written again as an announcement, it reads back the same.

#include "tests/fuzz/FuzzInput.h"

#include "platform/net/PeerID.h"
#include "platform/net/PeerTransportInternal.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string service = "P2P-Stream";
    const std::string own(64, '0');
    auto announced = net::readPeerAnnouncement(std::span<const std::uint8_t>(data, size), service, own);
    if (!announced)
        return 0;
    if (size > net::maximumAnnouncementLength || !net::isKeyFingerprint(announced->uniqueID)
        || announced->uniqueID == own || announced->port == 0 || announced->displayName.size() > 256)
        std::abort();
    auto again
        = net::peerAnnouncement(net::PeerID(announced->displayName, announced->uniqueID), service, announced->port);
    if (again.empty())
        return 0; // A name the archive writer does not take.
    auto reread = net::readPeerAnnouncement(again, service, own);
    if (!reread || reread->uniqueID != announced->uniqueID || reread->displayName != announced->displayName
        || reread->port != announced->port)
        std::abort();
    return 0;
}
