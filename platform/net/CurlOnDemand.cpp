// libcurl loaded when the program first reaches a web service, never at start-up: with its protocols and
// authentication (LDAP, Kerberos, SSH, RTMP, HTTP/2) it brings some twenty libraries the loader would otherwise map
// and bind before the program's first line. The functions the program calls are defined here with libcurl's own
// signatures (its header checks each one) and call the loaded library's; hidden, so libcurl never binds to them.

#include "platform/core/LoadedLibrary.h"

#pragma GCC visibility push(hidden)
#include <curl/curl.h>
#pragma GCC visibility pop

#include <cstdarg>

namespace {

// The soname of libcurl built with OpenSSL, whose version the symbols carry (CURL_OPENSSL_4).
constexpr const char* curlLibrary = "libcurl.so.4";
constexpr const char* withoutCurl = "no web service can be reached";

template <typename Function> Function* curlFunction(const char* name)
{
    return reinterpret_cast<Function*>(pf::loadedSymbol(curlLibrary, name, withoutCurl));
}

}

#define ORV_CURL_CALL(result, name, parameters, arguments, otherwise)                                                  \
    ORV_LOADED_CALL(curlLibrary, withoutCurl, result, name, parameters, arguments, otherwise)

ORV_CURL_CALL(CURLcode, curl_global_init, (long flags), (flags), return CURLE_FAILED_INIT)
ORV_CURL_CALL(CURL*, curl_easy_init, (void), (), return nullptr)
ORV_CURL_CALL(void, curl_easy_cleanup, (CURL * handle), (handle), return )
ORV_CURL_CALL(CURLcode, curl_easy_perform, (CURL * handle), (handle), return CURLE_FAILED_INIT)
ORV_CURL_CALL(const char*, curl_easy_strerror, (CURLcode code), (code), return "the network library is not there")
ORV_CURL_CALL(curl_slist*, curl_slist_append, (curl_slist * list, const char* text), (list, text), return nullptr)
ORV_CURL_CALL(void, curl_slist_free_all, (curl_slist * list), (list), return )

// libcurl's declarations end their named parameters with enumerations, which clang takes for types a variadic call
// promotes; theirs are int-sized, so nothing is.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The option's argument is passed on as libcurl reads it: the option's number says its type.
extern "C" CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    static auto* const real = curlFunction<CURLcode(CURL*, CURLoption, ...)>("curl_easy_setopt");
    if (!real)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = real(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = real(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = real(handle, option, va_arg(arguments, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = real(handle, option, va_arg(arguments, curl_off_t));
    else
        result = real(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

// Every item's argument is a pointer to where libcurl writes it.
extern "C" CURLcode curl_easy_getinfo(CURL* handle, CURLINFO item, ...)
{
    static auto* const real = curlFunction<CURLcode(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    if (!real)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, item);
    void* into = va_arg(arguments, void*);
    va_end(arguments);
    return real(handle, item, into);
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
