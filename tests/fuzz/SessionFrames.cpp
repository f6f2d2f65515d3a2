// The decrypted byte stream of a nearby device's session, cut into frames as a connection cuts it however the bytes
// arrive, and each frame's payload read as the session and the advertiser read theirs: the invitation with its
// commitment, the invited side's value and the dialler's reveal of a pairing (checked against the commitment, and
// the code both sides show made of them), the accepting side's identity, files and messages. Cut whole or piece by
// piece, one stream must give the same frames and fail at the same point.

#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/SessionFramesKeys.h"

#include "platform/net/PeerCredential.h"
#include "platform/net/PeerTransportInternal.h"

#include <cstdlib>
#include <optional>

namespace {
std::vector<net::FrameReader::Frame> framesOf(std::span<const std::uint8_t> stream, std::size_t piece, bool& failed)
{
    net::FrameReader reader;
    std::vector<net::FrameReader::Frame> frames;
    failed = false;
    for (std::size_t at = 0; at < stream.size() && !failed; at += piece) {
        reader.append(stream.subspan(at, std::min(piece, stream.size() - at)));
        while (auto frame = reader.next())
            frames.push_back(std::move(*frame));
        failed = !reader.failure().empty();
    }
    return frames;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte says in what pieces the stream arrives.
    const std::size_t piece = 1 + data[0] % 97;
    std::span<const std::uint8_t> stream(data + 1, size - 1);
    bool wholeFailed = false, piecesFailed = false;
    auto whole = framesOf(stream, stream.size() + 1, wholeFailed);
    auto pieces = framesOf(stream, piece, piecesFailed);
    if (wholeFailed != piecesFailed || whole.size() != pieces.size())
        std::abort();
    // A pairing as the two sides follow it: what the dialler named and committed to, and the invited side's value.
    std::optional<net::InvitationFields> invitation;
    std::vector<std::uint8_t> invitedValue;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].type != pieces[i].type || whole[i].payload != pieces[i].payload)
            std::abort();
        const auto& payload = whole[i].payload;
        switch (whole[i].type) {
        case net::FrameType::invite:
            if (auto read = net::readInvitation(payload); !read.isError()) {
                if (read.value().uniqueID.empty() || read.value().uniqueID.size() > 256
                    || (read.value().commitment && read.value().commitment->size() != net::pairingCommitmentLength))
                    std::abort();
                invitation = std::move(read.value());
            }
            break;
        case net::FrameType::pairingValue:
            // The dialler takes a value of the right size only.
            if (payload.size() == net::pairingValueLength)
                invitedValue = payload;
            break;
        case net::FrameType::pairingReveal:
            if (invitation && invitation->commitment
                && net::revealKeepsCommitment(
                    invitation->uniqueID, test::sessionFramesInvitedKey, payload, *invitation->commitment)
                && !invitedValue.empty()
                && net::pairingCode(invitation->uniqueID, test::sessionFramesInvitedKey, payload, invitedValue).size()
                    != 7)
                std::abort();
            break;
        default:
            (void)net::readArchivedDictionary(payload);
            if (payload.size() >= 4)
                (void)net::readBigEndian32(payload.data());
            break;
        }
    }
    return 0;
}
