#pragma once
// The calls into the module that does the program's cryptography with OpenSSL (Security.cpp): peer keys with their
// certificates and TLS contexts, TLS sessions over a peer's socket, randomness and SHA-256, for platform_net alone.

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

/// A peer's P-256 key, the self-signed certificate that shows it, and the TLS contexts of either side of a
/// connection (TLS 1.3, each side asking for the other's certificate), as the module makes them.
struct OrvPeerKey {
    EVP_PKEY* key { nullptr };
    X509* certificate { nullptr };
    SSL_CTX* server { nullptr };
    SSL_CTX* client { nullptr };
};

/// Makes a new key with its certificate and contexts; false when one cannot be made.
extern "C" bool orv_peer_key_make(OrvPeerKey& made);
/// The key kept as PEM, with its certificate and contexts; false when it does not read.
extern "C" bool orv_peer_key_read(const std::uint8_t* pem, std::size_t size, OrvPeerKey& read);
/// The private key as PEM, to be kept; false when it cannot be written.
extern "C" bool orv_peer_key_pem(const OrvPeerKey& key, std::string& pem);
/// The SHA-256 of the key's public half in DER; false when it cannot be computed.
extern "C" bool orv_peer_key_fingerprint(const OrvPeerKey& key, std::uint8_t (&digest)[32]);
/// Frees what the key holds, and empties it.
extern "C" void orv_peer_key_free(OrvPeerKey& key);

/// A TLS session over a connected socket the caller keeps.
struct OrvPeerSession;

/// What a step of a session came to.
enum class OrvPeerStep : int { done = 0, wantRead = 1, wantWrite = 2, ended = 3, failed = 4 };

/// Starts OpenSSL, so that its own clean-up at exit runs after whatever is set up from here on has ended.
extern "C" void orv_peer_security_start();
/// A session on the socket under the key's context for the side (`dialer` connects, else it accepts); null when it
/// cannot start.
extern "C" OrvPeerSession* orv_peer_session_new(const OrvPeerKey& key, int fd, bool dialer);
extern "C" OrvPeerStep orv_peer_session_handshake(OrvPeerSession* session);
/// Reads up to `size` bytes into `into`; `count` those read when done.
extern "C" OrvPeerStep orv_peer_session_read(OrvPeerSession* session, void* into, int size, int& count);
/// Writes up to `size` bytes of `from`; `count` those written when done.
extern "C" OrvPeerStep orv_peer_session_write(OrvPeerSession* session, const void* from, int size, int& count);
/// The SHA-256 of the public half of the key the other side proved in the handshake; false when it showed none.
extern "C" bool orv_peer_session_fingerprint(OrvPeerSession* session, std::uint8_t (&digest)[32]);
/// Tells the other side the session ends.
extern "C" void orv_peer_session_shutdown(OrvPeerSession* session);
extern "C" void orv_peer_session_free(OrvPeerSession* session);
/// Frees what OpenSSL holds for the calling thread, as it ends.
extern "C" void orv_peer_thread_end();

/// Fills the bytes from the system's secure source; false when it cannot.
extern "C" bool orv_random_bytes(std::uint8_t* bytes, std::size_t count);
/// The SHA-256 of the parts, one after the other; false when it cannot be computed.
extern "C" bool orv_sha256(const std::span<const std::uint8_t>* parts, std::size_t count, std::uint8_t (&digest)[32]);

namespace net {

/// The module's function `name`, loaded with the module on first use; null (said once) when it cannot be.
void* securitySymbol(const char* name);

template <typename Function> Function* securityCall(const char* name)
{
    return reinterpret_cast<Function*>(securitySymbol(name));
}

}
