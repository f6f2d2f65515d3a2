// The module that does the program's cryptography, linked against OpenSSL: loaded beside platform_net by the first
// peer connection, peer key or web sign-in, so start-up never maps libssl and libcrypto nor binds their four
// thousand symbols (about 5 ms of one processor), though no launch reaches a nearby device or signs in before its
// first picture.

#include "platform/net/SecurityInternal.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <climits>
#include <ctime>
#include <memory>

namespace {

// The peer's certificate is self-signed and carries no trust of its own: which key is acceptable is decided by
// its fingerprint after the handshake (pinned devices, or the one a discovery announcement named).
int acceptAnySignedCertificate(int, X509_STORE_CTX*)
{
    return 1;
}

X509* selfSignedCertificate(EVP_PKEY* key)
{
    X509* certificate = X509_new();
    if (!certificate)
        return nullptr;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), static_cast<long>(time(nullptr)));
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3650L * 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("peer"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    if (X509_sign(certificate, key, EVP_sha256()) == 0) {
        X509_free(certificate);
        return nullptr;
    }
    return certificate;
}

// The key, taken over, with its certificate and contexts; false (the key freed) when they cannot be made.
bool completed(EVP_PKEY* key, OrvPeerKey& made)
{
    made.key = key;
    made.certificate = selfSignedCertificate(key);
    made.server = made.certificate ? SSL_CTX_new(TLS_server_method()) : nullptr;
    made.client = made.certificate ? SSL_CTX_new(TLS_client_method()) : nullptr;
    if (!made.server || !made.client) {
        orv_peer_key_free(made);
        return false;
    }
    for (SSL_CTX* context : { made.server, made.client }) {
        SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION);
        SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        // Both sides show their certificate and both ask for the other's: each proves its key.
        SSL_CTX_use_certificate(context, made.certificate);
        SSL_CTX_use_PrivateKey(context, made.key);
    }
    SSL_CTX_set_verify(made.server, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, acceptAnySignedCertificate);
    SSL_CTX_set_verify(made.client, SSL_VERIFY_PEER, acceptAnySignedCertificate);
    return true;
}

bool fingerprintOf(const EVP_PKEY* key, std::uint8_t (&digest)[32])
{
    unsigned char* der = nullptr;
    int length = key ? i2d_PUBKEY(key, &der) : 0;
    if (length <= 0)
        return false;
    unsigned int digestLength = 0;
    bool ok = EVP_Digest(der, size_t(length), digest, &digestLength, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    return ok && digestLength == sizeof digest;
}

}

extern "C" bool orv_peer_key_make(OrvPeerKey& made)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    return key && completed(key, made);
}

extern "C" bool orv_peer_key_read(const std::uint8_t* pem, std::size_t size, OrvPeerKey& read)
{
    if (size > INT_MAX)
        return false;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem, int(size)), BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!key) {
        ERR_clear_error();
        return false;
    }
    return completed(key, read);
}

extern "C" bool orv_peer_key_pem(const OrvPeerKey& key, std::string& pem)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return false;
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    if (length <= 0 || !data)
        return false;
    pem.assign(data, size_t(length));
    return true;
}

extern "C" bool orv_peer_key_fingerprint(const OrvPeerKey& key, std::uint8_t (&digest)[32])
{
    return fingerprintOf(key.key, digest);
}

extern "C" void orv_peer_key_free(OrvPeerKey& key)
{
    SSL_CTX_free(key.server);
    SSL_CTX_free(key.client);
    X509_free(key.certificate);
    EVP_PKEY_free(key.key);
    key = {};
}

struct OrvPeerSession {
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl { nullptr, SSL_free };
};

namespace {

// What a failed call of the session came to; the error queue emptied when it failed.
OrvPeerStep stepAfter(OrvPeerSession* session, int result)
{
    switch (SSL_get_error(session->ssl.get(), result)) {
    case SSL_ERROR_WANT_READ:
        return OrvPeerStep::wantRead;
    case SSL_ERROR_WANT_WRITE:
        return OrvPeerStep::wantWrite;
    case SSL_ERROR_ZERO_RETURN:
        return OrvPeerStep::ended;
    default:
        ERR_clear_error();
        return OrvPeerStep::failed;
    }
}

}

extern "C" void orv_peer_security_start()
{
    // discard: a library that does not start fails each session, which says so
    (void)OPENSSL_init_ssl(0, nullptr);
}

extern "C" OrvPeerSession* orv_peer_session_new(const OrvPeerKey& key, int fd, bool dialer)
{
    auto session = std::make_unique<OrvPeerSession>();
    session->ssl.reset(SSL_new(dialer ? key.client : key.server));
    if (!session->ssl || SSL_set_fd(session->ssl.get(), fd) != 1)
        return nullptr;
    if (dialer)
        SSL_set_connect_state(session->ssl.get());
    else
        SSL_set_accept_state(session->ssl.get());
    return session.release();
}

extern "C" OrvPeerStep orv_peer_session_handshake(OrvPeerSession* session)
{
    int result = SSL_do_handshake(session->ssl.get());
    return result == 1 ? OrvPeerStep::done : stepAfter(session, result);
}

extern "C" OrvPeerStep orv_peer_session_read(OrvPeerSession* session, void* into, int size, int& count)
{
    count = SSL_read(session->ssl.get(), into, size);
    return count > 0 ? OrvPeerStep::done : stepAfter(session, count);
}

extern "C" OrvPeerStep orv_peer_session_write(OrvPeerSession* session, const void* from, int size, int& count)
{
    count = SSL_write(session->ssl.get(), from, size);
    return count > 0 ? OrvPeerStep::done : stepAfter(session, count);
}

extern "C" bool orv_peer_session_fingerprint(OrvPeerSession* session, std::uint8_t (&digest)[32])
{
    X509* certificate = SSL_get1_peer_certificate(session->ssl.get());
    if (!certificate)
        return false;
    bool ok = fingerprintOf(X509_get0_pubkey(certificate), digest);
    X509_free(certificate);
    return ok;
}

extern "C" void orv_peer_session_shutdown(OrvPeerSession* session)
{
    // discard: the other side hears the end, or finds the connection gone; either way it ends
    (void)SSL_shutdown(session->ssl.get());
}

extern "C" void orv_peer_session_free(OrvPeerSession* session)
{
    delete session;
}

extern "C" void orv_peer_thread_end()
{
    OPENSSL_thread_stop();
}

extern "C" bool orv_random_bytes(std::uint8_t* bytes, std::size_t count)
{
    return count <= INT_MAX && RAND_bytes(bytes, int(count)) == 1;
}

extern "C" bool orv_sha256(const std::span<const std::uint8_t>* parts, std::size_t count, std::uint8_t (&digest)[32])
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned int length = 0;
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    for (std::size_t index = 0; ok && index < count; ++index)
        ok = EVP_DigestUpdate(context.get(), parts[index].data(), parts[index].size()) == 1;
    return ok && EVP_DigestFinal_ex(context.get(), digest, &length) == 1 && length == sizeof digest;
}
