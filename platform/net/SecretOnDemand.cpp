// libsecret loaded when the keychain first asks the desktop's Secret Service, never at start-up, where the loader
// would map it and bind its some six hundred symbols before the program's first line, though only a desktop
// session's bus ever leads to it. The functions the keychain calls are defined here with libsecret's own signatures
// (its header checks each one) and call the loaded library's; hidden, so libsecret never binds to them.

#include "platform/core/LoadedLibrary.h"

#pragma GCC visibility push(hidden)
#include <libsecret/secret.h>
#pragma GCC visibility pop

namespace {

constexpr const char* secretLibrary = "libsecret-1.so.0";
constexpr const char* withoutSecret = "credentials are kept in the program's own file";

}

#define ORV_SECRET_CALL(result, name, parameters, arguments, otherwise)                                                \
    ORV_LOADED_CALL(secretLibrary, withoutSecret, result, name, parameters, arguments, otherwise)

ORV_SECRET_CALL(SecretService*, secret_service_get_sync,
    (SecretServiceFlags flags, GCancellable* cancellable, GError** error), (flags, cancellable, error), return nullptr)
ORV_SECRET_CALL(gchar*, secret_password_lookupv_sync,
    (const SecretSchema* schema, GHashTable* attributes, GCancellable* cancellable, GError** error),
    (schema, attributes, cancellable, error), return nullptr)
ORV_SECRET_CALL(gboolean, secret_password_storev_sync,
    (const SecretSchema* schema, GHashTable* attributes, const gchar* collection, const gchar* label,
        const gchar* password, GCancellable* cancellable, GError** error),
    (schema, attributes, collection, label, password, cancellable, error), return FALSE)
ORV_SECRET_CALL(gboolean, secret_password_clearv_sync,
    (const SecretSchema* schema, GHashTable* attributes, GCancellable* cancellable, GError** error),
    (schema, attributes, cancellable, error), return FALSE)
ORV_SECRET_CALL(void, secret_password_free, (gchar * password), (password), return )
