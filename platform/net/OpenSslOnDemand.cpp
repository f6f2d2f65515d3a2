// OpenSSL loaded when a peer connection, a peer key or a web sign-in first needs it, never at start-up, where the
// loader would map libssl and libcrypto and bind some four thousand of their symbols before the program's first
// line, though no launch reaches a nearby device or signs in before its first picture. The functions this library
// calls are defined here with OpenSSL's own signatures (its headers check each one) and call the loaded library's;
// hidden, so neither OpenSSL nor a program that links it binds to them. Where the library cannot be loaded, each
// call fails as OpenSSL's own calls fail (a null object, a zero or negative result), which the callers report.

#include "platform/core/LoadedLibrary.h"

#include <cstdarg>
#include <string_view>

#pragma GCC visibility push(hidden)
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {

constexpr const char* cryptoLibrary = "libcrypto.so.3";
constexpr const char* tlsLibrary = "libssl.so.3";
constexpr const char* withoutOpenSsl = "nearby devices cannot be paired or reached, and web sign-in cannot start";

}

#define ORV_CRYPTO_CALL(result, name, parameters, arguments, otherwise)                                                \
    ORV_LOADED_CALL(cryptoLibrary, withoutOpenSsl, result, name, parameters, arguments, otherwise)
#define ORV_TLS_CALL(result, name, parameters, arguments, otherwise)                                                   \
    ORV_LOADED_CALL(tlsLibrary, withoutOpenSsl, result, name, parameters, arguments, otherwise)

// Memory, errors, randomness and threads.
ORV_CRYPTO_CALL(void, CRYPTO_free, (void* ptr, const char* file, int line), (ptr, file, line), return )
ORV_CRYPTO_CALL(void, OPENSSL_cleanse, (void* ptr, size_t len), (ptr, len), return )
ORV_CRYPTO_CALL(void, OPENSSL_thread_stop, (void), (), return )
ORV_CRYPTO_CALL(void, ERR_clear_error, (void), (), return )
ORV_CRYPTO_CALL(int, RAND_bytes, (unsigned char* buf, int num), (buf, num), return 0)

// Digests.
ORV_CRYPTO_CALL(const EVP_MD*, EVP_sha256, (void), (), return nullptr)
ORV_CRYPTO_CALL(EVP_MD_CTX*, EVP_MD_CTX_new, (void), (), return nullptr)
ORV_CRYPTO_CALL(void, EVP_MD_CTX_free, (EVP_MD_CTX * ctx), (ctx), return )
ORV_CRYPTO_CALL(
    int, EVP_DigestInit_ex, (EVP_MD_CTX * ctx, const EVP_MD* type, ENGINE* impl), (ctx, type, impl), return 0)
ORV_CRYPTO_CALL(int, EVP_DigestUpdate, (EVP_MD_CTX * ctx, const void* d, size_t cnt), (ctx, d, cnt), return 0)
ORV_CRYPTO_CALL(int, EVP_DigestFinal_ex, (EVP_MD_CTX * ctx, unsigned char* md, unsigned int* s), (ctx, md, s), return 0)
ORV_CRYPTO_CALL(int, EVP_Digest,
    (const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type, ENGINE* impl),
    (data, count, md, size, type, impl), return 0)

// Keys, their files and the self-signed certificates made for them.
ORV_CRYPTO_CALL(void, EVP_PKEY_free, (EVP_PKEY * pkey), (pkey), return )
ORV_CRYPTO_CALL(int, i2d_PUBKEY, (const EVP_PKEY* a, unsigned char** pp), (a, pp), return -1)
ORV_CRYPTO_CALL(const BIO_METHOD*, BIO_s_mem, (void), (), return nullptr)
ORV_CRYPTO_CALL(BIO*, BIO_new, (const BIO_METHOD* type), (type), return nullptr)
ORV_CRYPTO_CALL(BIO*, BIO_new_mem_buf, (const void* buf, int len), (buf, len), return nullptr)
ORV_CRYPTO_CALL(int, BIO_free, (BIO * a), (a), return 0)
ORV_CRYPTO_CALL(long, BIO_ctrl, (BIO * bp, int cmd, long larg, void* parg), (bp, cmd, larg, parg), return 0)
ORV_CRYPTO_CALL(EVP_PKEY*, PEM_read_bio_PrivateKey, (BIO * out, EVP_PKEY** x, pem_password_cb* cb, void* u),
    (out, x, cb, u), return nullptr)
ORV_CRYPTO_CALL(int, PEM_write_bio_PrivateKey,
    (BIO * out, const EVP_PKEY* x, const EVP_CIPHER* enc, const unsigned char* kstr, int klen, pem_password_cb* cb,
        void* u),
    (out, x, enc, kstr, klen, cb, u), return 0)
ORV_CRYPTO_CALL(X509*, X509_new, (void), (), return nullptr)
ORV_CRYPTO_CALL(void, X509_free, (X509 * a), (a), return )
ORV_CRYPTO_CALL(ASN1_INTEGER*, X509_get_serialNumber, (X509 * x), (x), return nullptr)
ORV_CRYPTO_CALL(int, ASN1_INTEGER_set, (ASN1_INTEGER * a, long v), (a, v), return 0)
ORV_CRYPTO_CALL(ASN1_TIME*, X509_getm_notBefore, (const X509* x), (x), return nullptr)
ORV_CRYPTO_CALL(ASN1_TIME*, X509_getm_notAfter, (const X509* x), (x), return nullptr)
ORV_CRYPTO_CALL(ASN1_TIME*, X509_gmtime_adj, (ASN1_TIME * s, long adj), (s, adj), return nullptr)
ORV_CRYPTO_CALL(int, X509_set_pubkey, (X509 * x, EVP_PKEY* pkey), (x, pkey), return 0)
ORV_CRYPTO_CALL(EVP_PKEY*, X509_get0_pubkey, (const X509* x), (x), return nullptr)
ORV_CRYPTO_CALL(X509_NAME*, X509_get_subject_name, (const X509* a), (a), return nullptr)
ORV_CRYPTO_CALL(int, X509_NAME_add_entry_by_txt,
    (X509_NAME * name, const char* field, int type, const unsigned char* bytes, int len, int loc, int set),
    (name, field, type, bytes, len, loc, set), return 0)
ORV_CRYPTO_CALL(int, X509_set_issuer_name, (X509 * x, const X509_NAME* name), (x, name), return 0)
ORV_CRYPTO_CALL(int, X509_sign, (X509 * x, EVP_PKEY* pkey, const EVP_MD* md), (x, pkey, md), return 0)

// A key is only ever made on a named elliptic curve (`EVP_EC_gen`), whose one further argument is the curve's name:
// that form is passed on, any other refused with no key.
extern "C" EVP_PKEY* EVP_PKEY_Q_keygen(OSSL_LIB_CTX* libctx, const char* propq, const char* type, ...)
{
    using Keygen = EVP_PKEY* (*)(OSSL_LIB_CTX*, const char*, const char*, ...);
    static auto* const real
        = reinterpret_cast<Keygen>(pf::loadedSymbol(cryptoLibrary, "EVP_PKEY_Q_keygen", withoutOpenSsl));
    if (!real || !type || std::string_view(type) != "EC")
        return nullptr;
    va_list rest;
    va_start(rest, type);
    const char* curve = va_arg(rest, const char*);
    va_end(rest);
    return real(libctx, propq, type, curve);
}

// TLS.
ORV_TLS_CALL(int, OPENSSL_init_ssl, (uint64_t opts, const OPENSSL_INIT_SETTINGS* settings), (opts, settings), return 0)
ORV_TLS_CALL(const SSL_METHOD*, TLS_server_method, (void), (), return nullptr)
ORV_TLS_CALL(const SSL_METHOD*, TLS_client_method, (void), (), return nullptr)
ORV_TLS_CALL(SSL_CTX*, SSL_CTX_new, (const SSL_METHOD* meth), (meth), return nullptr)
ORV_TLS_CALL(void, SSL_CTX_free, (SSL_CTX * ctx), (ctx), return )
ORV_TLS_CALL(long, SSL_CTX_ctrl, (SSL_CTX * ctx, int cmd, long larg, void* parg), (ctx, cmd, larg, parg), return 0)
ORV_TLS_CALL(int, SSL_CTX_use_certificate, (SSL_CTX * ctx, X509* x), (ctx, x), return 0)
ORV_TLS_CALL(int, SSL_CTX_use_PrivateKey, (SSL_CTX * ctx, EVP_PKEY* pkey), (ctx, pkey), return 0)
ORV_TLS_CALL(
    void, SSL_CTX_set_verify, (SSL_CTX * ctx, int mode, SSL_verify_cb callback), (ctx, mode, callback), return )
ORV_TLS_CALL(SSL*, SSL_new, (SSL_CTX * ctx), (ctx), return nullptr)
ORV_TLS_CALL(void, SSL_free, (SSL * ssl), (ssl), return )
ORV_TLS_CALL(int, SSL_set_fd, (SSL * s, int fd), (s, fd), return 0)
ORV_TLS_CALL(void, SSL_set_accept_state, (SSL * s), (s), return )
ORV_TLS_CALL(void, SSL_set_connect_state, (SSL * s), (s), return )
ORV_TLS_CALL(int, SSL_do_handshake, (SSL * s), (s), return -1)
ORV_TLS_CALL(int, SSL_read, (SSL * ssl, void* buf, int num), (ssl, buf, num), return -1)
ORV_TLS_CALL(int, SSL_write, (SSL * ssl, const void* buf, int num), (ssl, buf, num), return -1)
ORV_TLS_CALL(int, SSL_shutdown, (SSL * s), (s), return -1)
ORV_TLS_CALL(int, SSL_get_error, (const SSL* s, int ret_code), (s, ret_code), return SSL_ERROR_SSL)
ORV_TLS_CALL(X509*, SSL_get1_peer_certificate, (const SSL* s), (s), return nullptr)

#pragma GCC visibility pop
