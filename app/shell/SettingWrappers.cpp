/*
 * Carries the reads and writes of the setting wrappers. A wrapper's get takes its store from
 * settingsStore and passes the object found to SettingValue's read; its set converts the value and
 * ends in writeSetting. A pair of installed stores behind one mutex takes precedence over the
 * platform's own. When a read gives none, a wrapper with a default returns that default.
 */
#include "app/shell/SettingWrappers.h"

#include "platform/core/Console.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Mutex.h"
#include "platform/core/UserDefaults.h"

#include <cmath>
#include <limits>

namespace shell {

namespace {

// A null pointer means that no store is installed for that kind, and each of the two may be null
// independently.
struct InstalledStores {
    pf::Mutex mutex;
    std::shared_ptr<pf::PropertyListStore> device ORV_GUARDED_BY(mutex);
    std::shared_ptr<pf::PropertyListStore> synced ORV_GUARDED_BY(mutex);
};

InstalledStores& installedStores()
{
    // Built on first use, so a setting read during static initialisation finds it ready.
    static InstalledStores s_stores;
    return s_stores;
}

}

std::shared_ptr<pf::PropertyListStore> settingsStore(SettingsStoreKind kind)
{
    {
        // The lock covers only the look at the installed pointers. It is released before the
        // platform is asked for its store, so that call never runs under this mutex.
        auto& installed = installedStores();
        pf::MutexLocker lock(installed.mutex);
        auto& chosen = kind == SettingsStoreKind::device ? installed.device : installed.synced;
        if (chosen)
            return chosen;
    }
    if (kind == SettingsStoreKind::device)
        return pf::UserDefaults::standard();
    return pf::KeyValueStore::defaultStore();
}

void setSettingsStoresForTesting(
    std::shared_ptr<pf::PropertyListStore> device, std::shared_ptr<pf::PropertyListStore> synced)
{
    auto& installed = installedStores();
    pf::MutexLocker lock(installed.mutex);
    installed.device = std::move(device);
    installed.synced = std::move(synced);
}

// No value means removal: OptionalSetting passes nullopt here to delete its key. The store is
// fetched once, so the change and the synchronisation reach the same object.
void writeSetting(SettingsStoreKind kind, const std::string& key, std::optional<pf::PropertyList> value)
{
    auto store = settingsStore(kind);
    if (value)
        store->set(key, std::move(*value));
    else
        store->remove(key);
    // A value that cannot be written yet stays pending in the store, which says so and writes it once it can.
    if (auto synced = store->synchronize(); synced.isError())
        pf::console("Settings could not be saved: " + synced.error().message);
}

std::optional<float> SettingValue<float>::read(const pf::PropertyList& object)
{
    auto value = object.asReal();
    if (!value)
        return std::nullopt;
    // Converting a finite double beyond float's range is undefined, so 1e39 reads as none.
    // Infinities and NaN pass through, and BoundedSetting turns those into its default. Rounding
    // is accepted: 0.1 becomes the nearest float.
    if (std::isfinite(*value) && std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<std::string> SettingValue<std::string>::read(const pf::PropertyList& object)
{
    if (const auto* text = object.asString())
        return *text;
    return std::nullopt;
}

// All or nothing: a list of "a" and the number 3 reads as none rather than as just "a". An empty
// array is a valid empty list, not a missing value.
std::optional<std::vector<std::string>> SettingValue<std::vector<std::string>>::read(const pf::PropertyList& object)
{
    const auto* array = object.asArray();
    if (!array)
        return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(array->size());
    for (const auto& element : *array) {
        const auto* text = element.asString();
        if (!text)
            return std::nullopt;
        texts.push_back(*text);
    }
    return texts;
}

pf::PropertyList SettingValue<std::vector<std::string>>::write(const std::vector<std::string>& value)
{
    pf::PropertyList::Array array;
    array.reserve(value.size());
    for (const auto& text : value)
        array.emplace_back(text);
    return array;
}

// Only an object that holds a date is accepted; a text that spells one reads as none.
std::optional<pf::Date> SettingValue<pf::Date>::read(const pf::PropertyList& object)
{
    if (const auto* date = object.getIf<pf::Date>())
        return *date;
    return std::nullopt;
}

}
