#include "platform/core/PropertyListStore.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"

namespace pf {

std::shared_ptr<PropertyListStore> PropertyListStore::create(std::filesystem::path file, FileAccess access)
{
    return std::shared_ptr<PropertyListStore>(new PropertyListStore(std::move(file), access));
}

PropertyListStore::PropertyListStore(std::filesystem::path file, FileAccess access)
    : m_file(std::move(file))
    , m_access(access)
{
    std::lock_guard lock(m_mutex);
    loadLocked();
}

PropertyListStore::~PropertyListStore()
{
    std::lock_guard lock(m_mutex);
    if (m_dirty) {
        if (auto written = writeLocked(); written.isError())
            console("Settings were not saved: " + written.error().message);
    }
}

void PropertyListStore::loadLocked()
{
    m_values.clear();
    if (!fileExists(m_file))
        return;
    auto bytes = readFile(m_file);
    if (bytes.isError()) {
        console("Settings could not be read: " + bytes.error().message);
        return;
    }
    auto parsed = PropertyList::parse(bytes.value());
    if (!parsed.isError() && parsed.value().asDictionary()) {
        m_values = *parsed.value().asDictionary();
        return;
    }
    std::filesystem::path aside = m_file;
    aside += ".damaged";
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    auto moved = moveItem(m_file, aside);
    console("Settings file " + m_file.string() + " is damaged"
        + (parsed.isError() ? " (" + parsed.error().message + ")" : std::string(" (no dictionary)"))
        + (moved.isError() ? "; it could not be moved aside" : "; kept as " + aside.string()));
}

Result<void> PropertyListStore::writeLocked()
{
    auto bytes = PropertyList(m_values).serialize(PropertyList::Format::xml);
    if (bytes.isError())
        return bytes.error();
    if (auto made = createDirectories(m_file.parent_path()); made.isError())
        return made;
    if (auto written = writeFileAtomically(m_file, bytes.value(), m_access); written.isError())
        return written;
    m_dirty = false;
    return {};
}

bool PropertyListStore::contains(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

std::optional<PropertyList> PropertyListStore::object(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::optional<bool> PropertyListStore::boolean(const std::string& key) const
{
    auto value = object(key);
    return value ? value->asBool() : std::nullopt;
}

std::optional<int64_t> PropertyListStore::integer(const std::string& key) const
{
    auto value = object(key);
    return value ? value->asInteger() : std::nullopt;
}

std::optional<double> PropertyListStore::real(const std::string& key) const
{
    auto value = object(key);
    return value ? value->asReal() : std::nullopt;
}

namespace {

template<class T>
std::optional<T> stored(const std::optional<PropertyList>& value)
{
    if (!value)
        return std::nullopt;
    if (auto typed = value->getIf<T>())
        return *typed;
    return std::nullopt;
}

}

std::optional<std::string> PropertyListStore::string(const std::string& key) const { return stored<std::string>(object(key)); }
std::optional<PropertyList::Data> PropertyListStore::data(const std::string& key) const { return stored<PropertyList::Data>(object(key)); }
std::optional<PropertyList::Array> PropertyListStore::array(const std::string& key) const { return stored<PropertyList::Array>(object(key)); }
std::optional<PropertyList::Dictionary> PropertyListStore::dictionary(const std::string& key) const { return stored<PropertyList::Dictionary>(object(key)); }
std::optional<Date> PropertyListStore::date(const std::string& key) const { return stored<Date>(object(key)); }

PropertyList::Dictionary PropertyListStore::dictionaryRepresentation() const
{
    std::lock_guard lock(m_mutex);
    return m_values;
}

void PropertyListStore::set(const std::string& key, PropertyList value)
{
    std::lock_guard lock(m_mutex);
    m_values.insert_or_assign(key, std::move(value));
    m_dirty = true;
}

void PropertyListStore::remove(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    if (m_values.erase(key))
        m_dirty = true;
}

Result<void> PropertyListStore::synchronize()
{
    std::lock_guard lock(m_mutex);
    if (m_dirty)
        return writeLocked();
    loadLocked();
    return {};
}

}
