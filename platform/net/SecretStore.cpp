// The module that keeps the keychain's entries in the desktop's Secret Service, linked against libsecret, which only
// a desktop session's bus ever leads to: loaded beside platform_net by the keychain's first question to the service,
// so start-up never maps it nor binds its six hundred symbols.

#include "platform/net/SecretStoreInternal.h"

#include <libsecret/secret.h>

namespace {

const SecretSchema* schema()
{
    static const SecretSchema made = {
        "org.orvane.Credential",
        SECRET_SCHEMA_NONE,
        {
            { "home", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "name", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SecretSchemaAttributeType(0) },
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &made;
}

// The attributes an entry is known by: the home folder it belongs to and its name, borrowed while it lives.
struct Attributes {
    Attributes(const char* home, const char* name)
        : table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        g_hash_table_insert(table, const_cast<char*>("home"), const_cast<char*>(home));
        g_hash_table_insert(table, const_cast<char*>("name"), const_cast<char*>(name));
    }
    ~Attributes() { g_hash_table_unref(table); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    GHashTable* table;
};

// Takes the error's message into `why` and frees it; false when there was none.
bool failed(GError* error, std::string& why)
{
    if (!error)
        return false;
    why = error->message ? error->message : "the secret store refused";
    g_error_free(error);
    return true;
}

}

extern "C" bool orv_secret_service_answers()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    std::string why;
    if (failed(error, why) || !service)
        return false;
    // A lookup of nothing proves the service is there and answering.
    gchar* probe = secret_password_lookupv_sync(schema(), Attributes("", "").table, nullptr, &error);
    secret_password_free(probe);
    g_object_unref(service);
    return !failed(error, why);
}

extern "C" OrvSecretLookup orv_secret_lookup(const char* home, const char* name, std::string& value, std::string& why)
{
    GError* error = nullptr;
    gchar* found = secret_password_lookupv_sync(schema(), Attributes(home, name).table, nullptr, &error);
    if (failed(error, why)) {
        secret_password_free(found);
        return OrvSecretLookup::failed;
    }
    if (!found)
        return OrvSecretLookup::none;
    value = found;
    secret_password_free(found);
    return OrvSecretLookup::found;
}

extern "C" bool orv_secret_store(
    const char* home, const char* name, const char* label, const char* value, std::string& why)
{
    GError* error = nullptr;
    bool stored = secret_password_storev_sync(
        schema(), Attributes(home, name).table, SECRET_COLLECTION_DEFAULT, label, value, nullptr, &error);
    if (failed(error, why))
        return false;
    if (!stored)
        why = "the secret store refused";
    return stored;
}

extern "C" bool orv_secret_clear(const char* home, const char* name, std::string& why)
{
    GError* error = nullptr;
    // discard: whether an entry was there to remove; only a failure, in the error, matters
    (void)secret_password_clearv_sync(schema(), Attributes(home, name).table, nullptr, &error);
    return !failed(error, why);
}
