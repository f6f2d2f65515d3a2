#pragma once
// The four setting wrappers: one named setting bound to one key of the device's user defaults or of the synced
// key-value store, read from the store on every use and written through at once.

#include "app/shell/RawValue.h"
#include "platform/core/Date.h"
#include "platform/core/PropertyList.h"
#include "platform/core/PropertyListStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace shell {

enum class SettingsStoreKind {
    /// The device's own user defaults.
    device,
    /// The key-value store that follows the user between devices.
    synced,
};

/// The store a kind of setting reads and writes: the current home's user defaults or synced store, unless a test
/// installed others. Thread-safe.
std::shared_ptr<pf::PropertyListStore> settingsStore(SettingsStoreKind);
/// Replaces both stores (tests open new store objects over the same files to see what a restart reads); null
/// restores the current home's own. Returns nothing; not for use while other threads read settings.
void setSettingsStoresForTesting(
    std::shared_ptr<pf::PropertyListStore> device, std::shared_ptr<pf::PropertyListStore> synced);
/// Stores the object under the key and synchronises the store at once; a store that cannot be written is reported
/// on the console and keeps the value pending.
void writeSetting(SettingsStoreKind, const std::string& key, std::optional<pf::PropertyList> value);

/// How a value type is kept as a property-list object. A read gives nothing when the object is of another kind or
/// its value does not fit the type without loss.
template <class T> struct SettingValue;

template <> struct SettingValue<bool> {
    static std::optional<bool> read(const pf::PropertyList& object) { return object.asBool(); }
    static pf::PropertyList write(bool value) { return value; }
};

template <> struct SettingValue<int64_t> {
    static std::optional<int64_t> read(const pf::PropertyList& object) { return object.asInteger(); }
    static pf::PropertyList write(int64_t value) { return value; }
};

template <> struct SettingValue<double> {
    static std::optional<double> read(const pf::PropertyList& object) { return object.asReal(); }
    static pf::PropertyList write(double value) { return value; }
};

template <> struct SettingValue<float> {
    static std::optional<float> read(const pf::PropertyList& object);
    static pf::PropertyList write(float value) { return static_cast<double>(value); }
};

template <> struct SettingValue<std::string> {
    static std::optional<std::string> read(const pf::PropertyList& object);
    static pf::PropertyList write(std::string value) { return pf::PropertyList(std::move(value)); }
};

template <> struct SettingValue<std::vector<std::string>> {
    static std::optional<std::vector<std::string>> read(const pf::PropertyList& object);
    static pf::PropertyList write(const std::vector<std::string>& value);
};

template <> struct SettingValue<pf::Date> {
    static std::optional<pf::Date> read(const pf::PropertyList& object);
    static pf::PropertyList write(pf::Date value) { return value; }
};

/// A setting with a default. The default is only returned, never written: the store stays without the key until a
/// value is written. Immutable after construction, so thread-safe.
template <class T, SettingsStoreKind Kind> class SettingWithDefault {
public:
    SettingWithDefault(std::string key, T defaultValue)
        : m_key(std::move(key))
        , m_defaultValue(std::move(defaultValue))
    {
    }

    const std::string& key() const { return m_key; }
    const T& defaultValue() const { return m_defaultValue; }

    T get() const
    {
        if (auto object = settingsStore(Kind)->object(m_key)) {
            if (auto value = SettingValue<T>::read(*object))
                return *value;
        }
        return m_defaultValue;
    }
    void set(T value) const { writeSetting(Kind, m_key, SettingValue<T>::write(std::move(value))); }
    /// Reads, lets the caller change the value, then writes it back (also when the caller changed nothing).
    template <class Change> void modify(Change&& change) const
    {
        T value = get();
        std::forward<Change>(change)(value);
        set(std::move(value));
    }

private:
    std::string m_key;
    T m_defaultValue;
};

/// A setting without a default: no value until one is written; writing no value removes the key. Immutable after
/// construction, so thread-safe.
template <class T, SettingsStoreKind Kind> class OptionalSetting {
public:
    explicit OptionalSetting(std::string key)
        : m_key(std::move(key))
    {
    }

    const std::string& key() const { return m_key; }

    std::optional<T> get() const
    {
        if (auto object = settingsStore(Kind)->object(m_key))
            return SettingValue<T>::read(*object);
        return std::nullopt;
    }
    void set(std::optional<T> value) const
    {
        writeSetting(Kind, m_key,
            value ? std::optional(SettingValue<T>::write(std::move(*value))) : std::optional<pf::PropertyList>());
    }
    template <class Change> void modify(Change&& change) const
    {
        std::optional<T> value = get();
        std::forward<Change>(change)(value);
        set(std::move(value));
    }

private:
    std::string m_key;
};

/// A number setting with a documented range. Another device may store any number, so every read gives a value
/// within the range: one outside it is clamped, one that is not finite reads as the default. Thread-safe.
template <class T, SettingsStoreKind Kind> class BoundedSetting {
public:
    BoundedSetting(std::string key, T defaultValue, T minimum, T maximum)
        : m_stored(std::move(key), defaultValue)
        , m_minimum(minimum)
        , m_maximum(maximum)
    {
    }

    const std::string& key() const { return m_stored.key(); }
    const T& defaultValue() const { return m_stored.defaultValue(); }
    T minimum() const { return m_minimum; }
    T maximum() const { return m_maximum; }

    T get() const
    {
        T value = m_stored.get();
        if (!std::isfinite(value))
            return m_stored.defaultValue();
        return std::clamp(value, m_minimum, m_maximum);
    }
    void set(T value) const { m_stored.set(value); }
    template <class Change> void modify(Change&& change) const
    {
        T value = get();
        std::forward<Change>(change)(value);
        set(value);
    }

private:
    SettingWithDefault<T, Kind> m_stored;
    T m_minimum;
    T m_maximum;
};

template <class T> using UserDefault = SettingWithDefault<T, SettingsStoreKind::device>;
template <class T> using UserDefaultOptional = OptionalSetting<T, SettingsStoreKind::device>;
template <class T> using UserDefaultiCloudWithDefault = SettingWithDefault<T, SettingsStoreKind::synced>;
template <class T> using UserDefaultiCloud = OptionalSetting<T, SettingsStoreKind::synced>;

/// The enumeration view of an integer setting. A stored integer that names no case (another device or version may
/// have written any integer) reads as the setting's default case, and nothing is written back. Thread-safe.
template <class E, SettingsStoreKind Kind> class EnumeratedSetting {
public:
    explicit EnumeratedSetting(const SettingWithDefault<int64_t, Kind>& raw)
        : m_raw(raw)
    {
    }

    E get() const
    {
        int64_t stored = m_raw.get();
        if (stored >= 0 && stored < RawValueRange<E>::count)
            return static_cast<E>(stored);
        return static_cast<E>(m_raw.defaultValue());
    }
    void set(E value) const { m_raw.set(static_cast<int64_t>(value)); }

private:
    const SettingWithDefault<int64_t, Kind>& m_raw;
};

/// Defines the accessor `Class::name()` of a settings store: the one wrapper of that setting, made on first use.
#define ORV_DEFINE_SETTING(Class, Type, name, ...)                                                                     \
    const Type& Class::name()                                                                                          \
    {                                                                                                                  \
        static const Type s_setting(__VA_ARGS__);                                                                      \
        return s_setting;                                                                                              \
    }

}
