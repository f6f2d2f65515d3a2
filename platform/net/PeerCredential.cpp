// Peer keys: P-256 key pairs kept as owner-only PEM files, self-signed certificates, the TLS contexts built on them.

#include "platform/net/PeerCredential.h"

#include "platform/net/PeerTransportInternal.h"

#include "platform/core/FileSystem.h"

#include <fmt/core.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>

#include <ctime>
#include <string_view>

namespace net {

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

std::unique_ptr<PeerCredential::Impl> credentialFor(EVP_PKEY* key)
{
    auto impl = std::make_unique<PeerCredential::Impl>();
    impl->key = key;
    impl->certificate = selfSignedCertificate(key);
    if (!impl->certificate)
        return nullptr;
    impl->server = SSL_CTX_new(TLS_server_method());
    impl->client = SSL_CTX_new(TLS_client_method());
    if (!impl->server || !impl->client)
        return nullptr;
    for (SSL_CTX* context : { impl->server, impl->client }) {
        SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION);
        SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        // Both sides show their certificate and both ask for the other's: each proves its key.
        SSL_CTX_use_certificate(context, impl->certificate);
        SSL_CTX_use_PrivateKey(context, impl->key);
    }
    SSL_CTX_set_verify(impl->server, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, acceptAnySignedCertificate);
    SSL_CTX_set_verify(impl->client, SSL_VERIFY_PEER, acceptAnySignedCertificate);
    return impl;
}

}

PeerCredential::Impl::~Impl()
{
    if (server)
        SSL_CTX_free(server);
    if (client)
        SSL_CTX_free(client);
    if (certificate)
        X509_free(certificate);
    if (key)
        EVP_PKEY_free(key);
}

bool isKeyFingerprint(const std::string& text)
{
    return text.size() == 2 * 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

std::string publicKeyFingerprint(EVP_PKEY* key)
{
    unsigned char* der = nullptr;
    int length = i2d_PUBKEY(key, &der);
    if (length <= 0)
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    bool ok = EVP_Digest(der, size_t(length), digest, &digestLength, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    if (!ok)
        return {};
    std::string text;
    for (unsigned int i = 0; i < digestLength; ++i)
        text += fmt::format("{:02x}", digest[i]);
    return text;
}

PeerCredential::PeerCredential(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
    , m_fingerprint(publicKeyFingerprint(m_impl->key))
{
}

PeerCredential::~PeerCredential() = default;

std::shared_ptr<const PeerCredential> PeerCredential::generate()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        return nullptr;
    auto impl = credentialFor(key);
    if (!impl)
        return nullptr;
    return std::shared_ptr<const PeerCredential>(new PeerCredential(std::move(impl)));
}

pf::Result<std::shared_ptr<const PeerCredential>> PeerCredential::loadOrCreate(const std::filesystem::path& path)
{
    // Only a key of this user's alone is taken: one another user could have planted or read is replaced by a new one.
    if (auto stored = pf::readPlainFile(path, pf::ownFileRules); !stored.isError()) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(
            BIO_new_mem_buf(stored.value().data(), int(stored.value().size())), BIO_free);
        EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
        if (key) {
            if (auto impl = credentialFor(key))
                return std::shared_ptr<const PeerCredential>(new PeerCredential(std::move(impl)));
        }
    }
    auto made = generate();
    if (!made)
        return pf::Error { pf::ErrorCode::unavailable, "could not make a key for nearby devices" };
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), made->impl().key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return pf::Error { pf::ErrorCode::unavailable, "could not keep the key for nearby devices" };
    char* data = nullptr;
    long length = BIO_get_mem_data(bio.get(), &data);
    // discard: a folder that cannot be made fails the write below, which is returned
    (void)pf::createDirectories(path.parent_path());
    auto written = pf::writeFileAtomically(path,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), size_t(length)), pf::FileAccess::ownerOnly);
    if (written.isError())
        return written.error();
    return made;
}

std::vector<uint8_t> pairingValue()
{
    std::vector<uint8_t> value(pairingValueLength);
    if (RAND_bytes(value.data(), int(value.size())) != 1)
        return {};
    return value;
}

namespace {
std::vector<uint8_t> sha256(std::initializer_list<std::span<const uint8_t>> parts)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    for (auto part : parts) {
        // Each part is preceded by its length, so no two different lists of parts hash alike.
        uint8_t prefix[4] = { uint8_t(part.size() >> 24), uint8_t(part.size() >> 16), uint8_t(part.size() >> 8),
            uint8_t(part.size()) };
        ok = ok && EVP_DigestUpdate(context.get(), prefix, sizeof prefix) == 1
            && EVP_DigestUpdate(context.get(), part.data(), part.size()) == 1;
    }
    ok = ok && EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1;
    digest.resize(ok ? length : 0);
    return digest;
}

std::span<const uint8_t> bytesOf(std::string_view text)
{
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}
}

std::vector<uint8_t> pairingCommitment(
    const std::string& initiatorFingerprint, const std::string& responderFingerprint, std::span<const uint8_t> value)
{
    return sha256(
        { bytesOf("pairing commitment"), bytesOf(initiatorFingerprint), bytesOf(responderFingerprint), value });
}

std::string pairingCode(const std::string& initiatorFingerprint, const std::string& responderFingerprint,
    std::span<const uint8_t> initiatorValue, std::span<const uint8_t> responderValue)
{
    auto digest = sha256({ bytesOf("pairing code"), bytesOf(initiatorFingerprint), bytesOf(responderFingerprint),
        initiatorValue, responderValue });
    if (digest.size() < 8)
        return {};
    // 64 bits taken modulo a million: every code is as likely as any other to within one part in 10^13.
    uint64_t number = 0;
    for (int i = 0; i < 8; ++i)
        number = (number << 8) | digest[size_t(i)];
    number %= 1000000;
    return fmt::format("{:03} {:03}", number / 1000, number % 1000);
}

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
