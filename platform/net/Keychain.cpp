#include "platform/net/Keychain.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/Mutex.h"
#include "platform/core/PropertyList.h"

#include <libsecret/secret.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace net {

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

// Stores the secret under the entry's attributes, labelled with its name as the desktop lists it.
bool storeInService(const Attributes& attributes, const std::string& name, const std::string& value, GError** error)
{
    return secret_password_storev_sync(schema(), attributes.table, SECRET_COLLECTION_DEFAULT,
        ("Orvane: " + name).c_str(), value.c_str(), nullptr, error);
}

// A Secret Service answers only on a session bus; without one libsecret is not even asked (nor loaded).
bool secretServiceAnswers()
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return false;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error) {
        g_error_free(error);
        return false;
    }
    if (!service)
        return false;
    // A lookup of nothing proves the service is there and answering.
    gchar* probe = secret_password_lookupv_sync(schema(), Attributes("", "").table, nullptr, &error);
    secret_password_free(probe);
    g_object_unref(service);
    if (error) {
        g_error_free(error);
        return false;
    }
    return true;
}

// The whole dictionary, or an empty one when there is no file yet. A damaged file is an error, so that a write
// never replaces credentials it could not read.
pf::Result<pf::PropertyList::Dictionary> readAll(const std::filesystem::path& file)
{
    if (!pf::fileExists(file))
        return pf::PropertyList::Dictionary {};
    auto bytes = pf::readFile(file);
    if (bytes.isError())
        return bytes.error();
    auto parsed = pf::PropertyList::parse(bytes.value());
    if (parsed.isError() || !parsed.value().asDictionary())
        return pf::Error { pf::ErrorCode::malformed, "the keychain file is damaged" };
    return *parsed.value().asDictionary();
}

}

std::shared_ptr<Keychain> Keychain::standard()
{
    static pf::Mutex mutex;
    static std::shared_ptr<Keychain> current;
    std::filesystem::path folder = pf::libraryFolder() / "Keychain";
    pf::MutexLocker lock(mutex);
    if (!current || current->folder() != folder)
        current = create(std::move(folder));
    return current;
}

std::shared_ptr<Keychain> Keychain::create(std::filesystem::path folder, Store store)
{
    if (store == Store::automatic)
        store = secretServiceAnswers() ? Store::secretService : Store::ownerOnlyFile;
    return std::shared_ptr<Keychain>(new Keychain(std::move(folder), store));
}

Keychain::Keychain(std::filesystem::path folder, Store store)
    : m_folder(std::move(folder))
    , m_store(store)
{
}

Keychain::~Keychain() = default;

std::optional<std::string> Keychain::password(const std::string& name) const
{
    pf::MutexLocker lock(m_mutex);
    if (m_store == Store::secretService) {
        GError* error = nullptr;
        Attributes attributes(m_folder.c_str(), name.c_str());
        gchar* found = secret_password_lookupv_sync(schema(), attributes.table, nullptr, &error);
        if (error)
            g_error_free(error);
        else if (found) {
            std::string value(found);
            secret_password_free(found);
            return value;
        }
        // An entry from before the service was used moves into it.
        auto old = filePassword(name);
        if (old && !error) {
            GError* storing = nullptr;
            if (storeInService(attributes, name, *old, &storing))
                // discard: the copy in the file is only a leftover; the service holds the password now
                (void)const_cast<Keychain*>(this)->setFilePassword(name, std::nullopt);
            if (storing)
                g_error_free(storing);
        }
        return old;
    }
    return filePassword(name);
}

std::optional<std::string> Keychain::filePassword(const std::string& name) const
{
    auto values = readAll(file());
    if (values.isError())
        return std::nullopt;
    auto found = values.value().find(name);
    if (found == values.value().end() || !found->second.asString())
        return std::nullopt;
    return *found->second.asString();
}

pf::Result<void> Keychain::setPassword(const std::string& name, std::optional<std::string> value)
{
    pf::MutexLocker lock(m_mutex);
    if (m_store == Store::secretService) {
        GError* error = nullptr;
        Attributes attributes(m_folder.c_str(), name.c_str());
        bool done = value ? storeInService(attributes, name, *value, &error)
                          : (secret_password_clearv_sync(schema(), attributes.table, nullptr, &error), !error);
        if (error) {
            // The message names the service's failure, never the value.
            std::string why = error->message ? error->message : "the secret store refused";
            g_error_free(error);
            return pf::Error { pf::ErrorCode::unavailable,
                "the desktop's secret store cannot keep the credential: " + why };
        }
        if (!done)
            return pf::Error { pf::ErrorCode::unavailable, "the desktop's secret store cannot keep the credential" };
        // Nothing stays behind in the file.
        return setFilePassword(name, std::nullopt);
    }
    return setFilePassword(name, std::move(value));
}

pf::Result<void> Keychain::setFilePassword(const std::string& name, std::optional<std::string> value)
{
    auto values = readAll(file());
    if (values.isError())
        return values.error();
    if (value)
        values.value()[name] = std::move(*value);
    else if (values.value().erase(name) == 0)
        return {};
    if (auto made = pf::createDirectories(m_folder); made.isError())
        return made;
    // Only the user may list or open the folder, and the file is the user's alone from its first byte.
    if (::chmod(m_folder.c_str(), S_IRWXU) != 0)
        return pf::Error { pf::ErrorCode::permissionDenied, "the keychain folder cannot be made private" };
    auto bytes = pf::PropertyList(std::move(values.value())).serialize(pf::PropertyList::Format::binary);
    if (bytes.isError())
        return bytes.error();
    return pf::writeFileAtomically(file(), bytes.value(), pf::FileAccess::ownerOnly);
}

}
