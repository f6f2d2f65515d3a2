#include "platform/net/Keychain.h"

#include "platform/net/SecretStoreInternal.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/LoadedLibrary.h"
#include "platform/core/Mutex.h"
#include "platform/core/PropertyList.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace net {

namespace {

// The module lies beside this library, in the build as where it is installed.
const char inThisLibrary = 0;

// A call into the module that speaks to the Secret Service; null, said once, when the module cannot be loaded.
template <typename Function> Function* secretStore(const char* name)
{
    return reinterpret_cast<Function*>(
        pf::loadedSymbol(pf::moduleBeside(&inThisLibrary, ORV_SECRET_STORE_MODULE).c_str(), name,
            "credentials are kept in the program's own file"));
}

// Keeps the secret under the entry's attributes, labelled with its name as the desktop lists it.
bool storeInService(
    const std::filesystem::path& home, const std::string& name, const std::string& value, std::string& why)
{
    static auto* const store = secretStore<decltype(orv_secret_store)>("orv_secret_store");
    if (!store) {
        why = "the secret store's module is not there";
        return false;
    }
    return store(home.c_str(), name.c_str(), ("Orvane: " + name).c_str(), value.c_str(), why);
}

// A Secret Service answers only on a session bus; without one the module is not even loaded.
bool secretServiceAnswers()
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        return false;
    static auto* const answers = secretStore<decltype(orv_secret_service_answers)>("orv_secret_service_answers");
    return answers && answers();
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
        static auto* const lookup = secretStore<decltype(orv_secret_lookup)>("orv_secret_lookup");
        std::string value;
        std::string why;
        auto found = lookup ? lookup(m_folder.c_str(), name.c_str(), value, why) : OrvSecretLookup::failed;
        if (found == OrvSecretLookup::found)
            return value;
        // An entry from before the service was used moves into it.
        auto old = filePassword(name);
        if (old && found == OrvSecretLookup::none && storeInService(m_folder, name, *old, why))
            // discard: the copy in the file is only a leftover; the service holds the password now
            (void)const_cast<Keychain*>(this)->setFilePassword(name, std::nullopt);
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
        static auto* const clear = secretStore<decltype(orv_secret_clear)>("orv_secret_clear");
        std::string why = "the secret store's module is not there";
        bool done
            = value ? storeInService(m_folder, name, *value, why) : clear && clear(m_folder.c_str(), name.c_str(), why);
        // The message names the service's failure, never the value.
        if (!done)
            return pf::Error { pf::ErrorCode::unavailable,
                "the desktop's secret store cannot keep the credential: " + why };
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
