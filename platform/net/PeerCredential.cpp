// Peer keys: P-256 key pairs kept as owner-only PEM files, self-signed certificates, the TLS contexts built on them.

#include "platform/net/PeerCredential.h"

#include "platform/net/PeerTransportInternal.h"
#include "platform/net/SecurityInternal.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Hex.h"
#include "platform/core/LoadedLibrary.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace net {

// The address of a variable in this library tells moduleBeside() which folder to look in. The last
// argument is worded for the user, as what is lost without the module.
void* securitySymbol(const char* name)
{
    // The module lies beside this library, in the build as where it is installed.
    static const char inThisLibrary = 0;
    return pf::loadedSymbol(pf::moduleBeside(&inThisLibrary, ORV_SECURITY_MODULE).c_str(), name,
        "nearby devices cannot be paired or reached, and web sign-in cannot start");
}

namespace {

std::string fingerprintText(const std::uint8_t (&digest)[32])
{
    return pf::hexText({ digest, sizeof digest });
}

}

// Runs as well for an Impl whose make or read call failed, since generate() and loadOrCreate()
// then simply drop it.
PeerCredential::Impl::~Impl()
{
    static auto* const release = securityCall<decltype(orv_peer_key_free)>("orv_peer_key_free");
    if (release)
        release(*this);
}

// True for exactly 64 lowercase hexadecimal digits, the text of a 32-byte digest. Capitals are
// refused, because fingerprints are compared as plain strings and two spellings of one key would
// not match.
bool isKeyFingerprint(const std::string& text)
{
    return text.size() == 2 * 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

std::string keyFingerprint(const PeerCredential::Impl& key)
{
    static auto* const fingerprint = securityCall<decltype(orv_peer_key_fingerprint)>("orv_peer_key_fingerprint");
    std::uint8_t digest[32];
    if (!fingerprint || !fingerprint(key, digest))
        return {};
    return fingerprintText(digest);
}

// The fingerprint the session gives for the other side's key, empty when there is none; loop()
// ends the connection on an empty one.
std::string provenFingerprint(OrvPeerSession* session)
{
    static auto* const fingerprint
        = securityCall<decltype(orv_peer_session_fingerprint)>("orv_peer_session_fingerprint");
    std::uint8_t digest[32];
    if (!fingerprint || !fingerprint(session, digest))
        return {};
    return fingerprintText(digest);
}

// The fingerprint is computed from m_impl, as the parameter has been moved from by then, so m_impl
// has to be declared before m_fingerprint. It is worked out once and kept.
PeerCredential::PeerCredential(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
    , m_fingerprint(keyFingerprint(*m_impl))
{
}

PeerCredential::~PeerCredential() = default;

// Returns null when the module is missing or no key could be made; callers have to check.
std::shared_ptr<const PeerCredential> PeerCredential::generate()
{
    static auto* const make = securityCall<decltype(orv_peer_key_make)>("orv_peer_key_make");
    auto impl = std::make_unique<Impl>();
    if (!make || !make(*impl))
        return nullptr;
    return std::shared_ptr<const PeerCredential>(new PeerCredential(std::move(impl)));
}

// Returns the stored key if it can be read and parsed. In other cases it makes a new one and
// writes it to the same path, which gives this device a new fingerprint, so peers that remember
// the old one will not recognise it. A key that could not be saved is reported as an error rather
// than used for this run only.
pf::Result<std::shared_ptr<const PeerCredential>> PeerCredential::loadOrCreate(const std::filesystem::path& path)
{
    // Only a key of this user's alone is taken: one another user could have planted or read is replaced by a new one.
    if (auto stored = pf::readPlainFile(path, pf::ownFileRules); !stored.isError()) {
        static auto* const read = securityCall<decltype(orv_peer_key_read)>("orv_peer_key_read");
        auto impl = std::make_unique<Impl>();
        if (read && read(stored.value().data(), stored.value().size(), *impl))
            return std::shared_ptr<const PeerCredential>(new PeerCredential(std::move(impl)));
    }
    auto made = generate();
    if (!made)
        return pf::Error { pf::ErrorCode::unavailable, "could not make a key for nearby devices" };
    static auto* const written = securityCall<decltype(orv_peer_key_pem)>("orv_peer_key_pem");
    std::string pem;
    if (!written || !written(made->impl(), pem))
        return pf::Error { pf::ErrorCode::unavailable, "could not keep the key for nearby devices" };
    // discard: a folder that cannot be made fails the write below, which is returned
    (void)pf::createDirectories(path.parent_path());
    auto kept = pf::writeFileAtomically(path,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(pem.data()), pem.size()), pf::FileAccess::ownerOnly);
    std::fill(pem.begin(), pem.end(), '\0');
    if (kept.isError())
        return kept.error();
    return made;
}

// Empty when no random bytes could be had, never a partly filled value; callers must check before
// using it.
std::vector<uint8_t> pairingValue()
{
    static auto* const random = securityCall<decltype(orv_random_bytes)>("orv_random_bytes");
    std::vector<uint8_t> value(pairingValueLength);
    if (!random || !random(value.data(), value.size()))
        return {};
    return value;
}

namespace {
std::vector<uint8_t> sha256(std::initializer_list<std::span<const uint8_t>> parts)
{
    static auto* const hash = securityCall<decltype(orv_sha256)>("orv_sha256");
    // Each part is preceded by its length, so no two different lists of parts hash alike.
    std::vector<std::array<uint8_t, 4>> prefixes;
    // These spans point into prefixes, which is complete before the first is taken. Adding to it
    // afterwards could move its elements and leave the spans dangling. As an example of the
    // prefixes, "ab", "c" hashes as 2, ab, 1, c, while "a", "bc" gives 1, a, 2, bc.
    std::vector<std::span<const uint8_t>> hashed;
    prefixes.reserve(parts.size());
    for (auto part : parts)
        prefixes.push_back({ uint8_t(part.size() >> 24), uint8_t(part.size() >> 16), uint8_t(part.size() >> 8),
            uint8_t(part.size()) });
    size_t index = 0;
    for (auto part : parts) {
        hashed.emplace_back(prefixes[index++]);
        hashed.push_back(part);
    }
    uint8_t digest[32];
    if (!hash || !hash(hashed.data(), hashed.size(), digest))
        return {};
    return { std::begin(digest), std::end(digest) };
}

std::span<const uint8_t> bytesOf(std::string_view text)
{
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}
}

// Binds the value to both keys and to their roles, so both sides must name the initiator first.
// The leading label keeps this hash apart from the one behind pairingCode(). Empty when hashing is
// unavailable.
std::vector<uint8_t> pairingCommitment(
    const std::string& initiatorFingerprint, const std::string& responderFingerprint, std::span<const uint8_t> value)
{
    return sha256(
        { bytesOf("pairing commitment"), bytesOf(initiatorFingerprint), bytesOf(responderFingerprint), value });
}

// Both sides get the same code only if they agree on both fingerprints, both values and their
// order. Returns an empty string when the hash could not be made.
std::string pairingCode(const std::string& initiatorFingerprint, const std::string& responderFingerprint,
    std::span<const uint8_t> initiatorValue, std::span<const uint8_t> responderValue)
{
    auto digest = sha256({ bytesOf("pairing code"), bytesOf(initiatorFingerprint), bytesOf(responderFingerprint),
        initiatorValue, responderValue });
    if (digest.size() < 8)
        return {};
    // 64 bits taken modulo a million: every code is as likely as any other to within one part in 10^13.
    uint64_t number = 0;
    // Reads the first 8 digest bytes as one big-endian number, so the code does not depend on the
    // machine's byte order.
    for (int i = 0; i < 8; ++i)
        number = (number << 8) | digest[size_t(i)];
    number %= 1000000;
    // Leading zeros are kept, so there are always six digits: 234567 is shown as "234 567" and 42
    // as "000 042".
    return fmt::format("{:03} {:03}", number / 1000, number % 1000);
}

// Shows at most the first 32 characters, in capitals and groups of four: "a1b2c3d4" becomes "A1B2
// C3D4". A full fingerprint has 64, so the result is for reading and must not be passed where a
// fingerprint is expected.
std::string fingerprintForDisplay(const std::string& fingerprint)
{
    std::string shown;
    for (size_t i = 0; i < fingerprint.size() && i < 32; ++i) {
        if (i > 0 && i % 4 == 0)
            shown += ' ';
        shown += char(std::toupper(static_cast<unsigned char>(fingerprint[i])));
    }
    return shown;
}

}
