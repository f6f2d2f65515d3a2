#pragma once
// PeerCredential: the key pair and certificate a device proves itself with to nearby peers.

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace net {

/// One P-256 key pair with a self-signed certificate for it. A device's identity among peers is the SHA-256 of its
/// public key (`fingerprint`, 64 lower-case hex digits): the TLS handshake proves that the other side holds the
/// private key of the fingerprint it names, so a name or id copied from discovery proves nothing. Immutable after
/// it is made; safe to share between threads.
class PeerCredential {
public:
    /// Reads the key kept at the path (PEM, owner-only), or makes one and keeps it there when there is none. A file
    /// that holds no readable key is replaced by a new key (its devices pair again).
    static pf::Result<std::shared_ptr<const PeerCredential>> loadOrCreate(const std::filesystem::path&);
    /// A new key that lives only as long as the program (tests, or when the key file cannot be written).
    static std::shared_ptr<const PeerCredential> generate();
    ~PeerCredential();
    PeerCredential(const PeerCredential&) = delete;
    PeerCredential& operator=(const PeerCredential&) = delete;

    const std::string& fingerprint() const { return m_fingerprint; }

    struct Impl;
    const Impl& impl() const { return *m_impl; }

private:
    explicit PeerCredential(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m_impl;
    std::string m_fingerprint;
};

/// Pairing compares a six-digit code that neither device's key alone decides. The dialling device (the initiator)
/// draws a fresh random value and sends only its commitment; the invited device (the responder) answers with a
/// random value of its own; then the initiator reveals its value, which the responder checks against the
/// commitment. The code hashes both fingerprints and both values. Someone in the middle holds other keys and must
/// fix its value towards one device before it learns the other's, so it makes both devices show one code only by
/// a one-in-a-million chance per attempt, however many keys it tries.
inline constexpr size_t pairingValueLength = 32;
inline constexpr size_t pairingCommitmentLength = 32;
/// A fresh random value for one pairing attempt; empty when the system has no randomness to give.
std::vector<uint8_t> pairingValue();
/// The initiator's commitment: the SHA-256 of its value bound to both devices' fingerprints.
std::vector<uint8_t> pairingCommitment(
    const std::string& initiatorFingerprint, const std::string& responderFingerprint, std::span<const uint8_t> value);
/// The code both devices show ("123 456"), from both fingerprints and both random values in their roles.
std::string pairingCode(const std::string& initiatorFingerprint, const std::string& responderFingerprint,
    std::span<const uint8_t> initiatorValue, std::span<const uint8_t> responderValue);
/// A fingerprint as people compare it: the first 32 hex digits in groups of four, upper case.
std::string fingerprintForDisplay(const std::string& fingerprint);

}
