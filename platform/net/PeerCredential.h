#pragma once
// PeerCredential: the key pair and certificate a device proves itself with to nearby peers.

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <string>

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

/// The code two devices show while pairing: six digits from both fingerprints, the same on both sides ("123 456").
/// Someone in the middle holds other keys, so the two devices would show different codes.
std::string pairingCode(const std::string& fingerprintA, const std::string& fingerprintB);
/// A fingerprint as people compare it: the first 32 hex digits in groups of four, upper case.
std::string fingerprintForDisplay(const std::string& fingerprint);

}
